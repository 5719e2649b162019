#pragma once
// The game's two shader programs, loaded by the start-up: the flash that
// enemies and bosses are drawn with when hit (uniform "ToColor"), and the
// palette program that recolours the whole picture. The palette program is
// the engine's palette record, whose colours the frame sets every render.
#include "engine/render/Shader.h"

extern Shader mobBlinkShader;
extern Shader& mainColorShader;

namespace shaders {
constexpr const char* kVertex = "kestrun:vertex.glvs";
constexpr const char* kMobBlink = "kestrun:mob blink.glfs";
constexpr const char* kMainColor = "kestrun:main color.glfs";
}  // namespace shaders
