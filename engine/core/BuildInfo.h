#pragma once

// The compiler's date and time texts of this build.
const char* BuildDate();
const char* BuildTime();
