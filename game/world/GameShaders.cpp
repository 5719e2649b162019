/*
 * Defines the blink shader; mainColorShader is only another name for the engine's
 * CurrentPaletteShader.
 */
#include "game/world/GameShaders.h"

#include "engine/render/PaletteProgram.h"

Shader mobBlinkShader;
Shader& mainColorShader = CurrentPaletteShader;
