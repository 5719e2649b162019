/*
 * Brackets a hit-flash drawing: the caller draws between a Begin that returned true and End.
 */
#include "game/actors/HitFlash.h"

#include "engine/render/DrawBatch.h"
#include "game/world/GameShaders.h"
#include "game/world/Palette.h"

namespace hitflash {

bool Begin() {
    if (mobBlinkShader.program == 0)
        return false;
    tarn::DrawBatch::Get().UseProgram(mobBlinkShader.program);
    const uint8_t* light = CurrentPalette().lightColor;
    // Palette bytes from 0 to 255 are scaled into 0 to 1 for the shader, so 255 becomes 1.0.
    mobBlinkShader.SetUniform4f("ToColor", light[0] / 255.0f, light[1] / 255.0f, light[2] / 255.0f, 1.0f);
    return true;
}

void End() {
    Shader::Unbind();
}

}  // namespace hitflash
