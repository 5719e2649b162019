/*
 * Defines the blink shader and aliases the main colour shader to the palette program.
 */
#include "game/flow/GameShaders.h"

#include "engine/render/PaletteProgram.h"

Shader mobBlinkShader;
Shader& mainColorShader = CurrentPaletteShader;
