#include "engine/render/Primitives.h"

#include <GL/glew.h>

#include <cmath>

void DrawSquareColor(GenericRect<float> rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool outline,
                     float angle) {
    glLoadIdentity();
    glTranslatef(rect.x, rect.y, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glColor4ub(r, g, b, a);
    glBegin(outline ? GL_LINE_LOOP : GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(rect.w, 0.0f);
    glVertex2f(rect.w, rect.h);
    glVertex2f(0.0f, rect.h);
    glEnd();
}

void DrawLineColor(GenericPoint<float> from, GenericPoint<float> to, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                   float width) {
    glLoadIdentity();
    glLineWidth(width);
    glColor4ub(r, g, b, a);
    glBegin(GL_LINES);
    glVertex2f(from.x, from.y);
    glVertex2f(to.x, to.y);
    glEnd();
    glLineWidth(1.0f);
}

void DrawCircleColor(GenericPoint<float> centre, float radius, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                     bool outline, int segments) {
    // The angle step divides by the segment count: without a segment there
    // is no circle to draw.
    if (segments <= 0)
        return;
    glLoadIdentity();
    glTranslatef(centre.x, centre.y, 0.0f);
    glColor4ub(r, g, b, a);
    glBegin(outline ? GL_LINE_LOOP : GL_TRIANGLE_FAN);
    if (!outline)
        glVertex2f(0.0f, 0.0f);
    for (int i = 0; i <= segments; ++i) {
        const double angle = 2.0 * i * 3.14159265 / segments;
        glVertex2f(static_cast<float>(std::cos(angle) * radius), static_cast<float>(std::sin(angle) * radius));
    }
    glEnd();
}

void DrawUprightTargetQuad(float width, float height) {
    const float halfW = width / 2.0f;
    const float halfH = height / 2.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-halfW, -halfH);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(halfW, -halfH);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(halfW, halfH);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-halfW, halfH);
    glEnd();
}

uint8_t GetR(uint32_t color) {
    return static_cast<uint8_t>(color & 0xFF);
}

uint8_t GetG(uint32_t color) {
    return static_cast<uint8_t>((color >> 8) & 0xFF);
}

uint8_t GetB(uint32_t color) {
    return static_cast<uint8_t>((color >> 16) & 0xFF);
}

uint8_t GetA(uint32_t color) {
    return static_cast<uint8_t>((color >> 24) & 0xFF);
}

uint32_t FormatRGBA(int p1, int p2, int p3, int p4) {
    // Unsigned arithmetic: the packing wraps in 32 bits for any input.
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    return ((u(p4) * 256u + u(p3)) * 256u + u(p2)) * 256u + u(p1);
}

uint32_t FormatARGB(int p1, int p2, int p3, int p4) {
    const auto u = [](int v) { return static_cast<uint32_t>(v); };
    return ((u(p3) * 256u + u(p4)) * 256u + u(p2)) * 256u + u(p1);
}
