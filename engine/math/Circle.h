#pragma once

// A centre and a radius; a default circle has radius 1.
class Circle {
public:
    Circle() = default;
    Circle(float x, float y, float r) : x(x), y(y), r(r) {}
    Circle(const Circle&) = default;
    Circle& operator=(const Circle&) = default;
    virtual ~Circle() = default;

    float x = 0.0f;
    float y = 0.0f;
    float r = 1.0f;
};
