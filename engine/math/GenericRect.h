#pragma once

// A box (top-left corner, width, height); also used as a four-float tuple
// such as an RGBA colour.
template <typename T>
struct GenericRect {
    GenericRect() = default;
    GenericRect(T x, T y, T w, T h) : x(x), y(y), w(w), h(h) {}
    GenericRect(const GenericRect&) = default;

    GenericRect operator=(const GenericRect& other) {
        x = other.x;
        y = other.y;
        w = other.w;
        h = other.h;
        return *this;
    }

    // Divides this rectangle in place and answers a copy: a colour in
    // 0..255 divided by 255 gives GL colour components.
    GenericRect operator/(T s) {
        x /= s;
        y /= s;
        w /= s;
        h /= s;
        return *this;
    }

    T x{};
    T y{};
    T w{};
    T h{};
};
