#pragma once
// Reading pictures back from GL: what a framebuffer holds, and the screen
// target written out as a PNG (test runs compare it with what they expect).
#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarn {

// An RGBA picture, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // The four bytes of the pixel at (x, y), counted from the top-left.
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads a rectangle of a framebuffer (GL coordinates: (x, y) is its
// lower-left corner) and turns it top row first. The framebuffer binding is
// restored afterwards.
Picture ReadFramebuffer(GLuint framebuffer, int x, int y, int width, int height);
// The whole screen target at its current size.
Picture ReadScreenTarget();
// Writes the screen target as a PNG file; false when there is no target or
// the file cannot be written.
bool WriteScreenTargetPng(const std::string& path);

}  // namespace tarn
