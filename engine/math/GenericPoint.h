#pragma once

// A 2-D point over float or int: sizes, grid cells, scales, script points.
template <typename T>
class GenericPoint {
public:
    GenericPoint() = default;
    GenericPoint(T x, T y) : x(x), y(y) {}
    GenericPoint(const GenericPoint&) = default;
    GenericPoint& operator=(const GenericPoint&) = default;
    virtual ~GenericPoint() = default;

    bool operator==(const GenericPoint& other) const { return x == other.x && y == other.y; }

    T x{};
    T y{};
};

// A 3-D point: sound positions, map cells (x, y, layer).
template <typename T>
class GenericPoint3 {
public:
    GenericPoint3() = default;
    GenericPoint3(T x, T y, T z) : x(x), y(y), z(z) {}
    GenericPoint3(const GenericPoint3&) = default;
    GenericPoint3& operator=(const GenericPoint3&) = default;
    virtual ~GenericPoint3() = default;

    bool operator==(const GenericPoint3& other) const { return x == other.x && y == other.y && z == other.z; }

    T x{};
    T y{};
    T z{};
};
