#pragma once

// Degrees as scripts give them to radians. A negative angle d becomes
// 360 - d degrees (so -90 points the same way as +90); shots and bosses are
// tuned to that.
double DegreesToRadians(double degrees);
