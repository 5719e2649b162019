/*
 * Converts script degrees to radians, turning a negative d into 360 - d degrees.
 */
#include "engine/math/Angles.h"

double DegreesToRadians(double degrees) {
    constexpr double kPi = 3.14159265;
    if (degrees < 0)
        return (360.0 - degrees) * kPi / 180.0;
    return degrees * kPi / 180.0;
}
