#include "game/flow/DemoState.h"

#include <GL/glew.h>

#include "engine/core/ConfigManager.h"

namespace {
void FillRect(float x, float y, float w, float h, float grey) {
    glColor4f(grey, grey, grey, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}
}  // namespace

void DemoState::Update(float dt) {
    // dt is in tenths of a second: 40 logical pixels per second.
    position += dt * 4.0f;
    const float width = static_cast<float>(ConfigManager::GetInstance().GetLogicalSize().x);
    if (position > width)
        position -= width + 16.0f;
}

void DemoState::Render() {
    const GenericPoint<int> size = ConfigManager::GetInstance().GetLogicalSize();
    const float band = static_cast<float>(size.x) / 4.0f;
    const float greys[4] = {1.0f, 2.0f / 3.0f, 1.0f / 3.0f, 0.0f};
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    for (int i = 0; i < 4; ++i)
        FillRect(band * static_cast<float>(i), 0.0f, band, static_cast<float>(size.y), greys[i]);
    FillRect(position, static_cast<float>(size.y) / 2.0f - 8.0f, 16.0f, 16.0f, 1.0f);
}
