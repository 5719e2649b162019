/*
 * Storage for the palette program and its four colours; GetCurrentShader returns a copy.
 */
#include "engine/render/PaletteProgram.h"

Shader CurrentPaletteShader;
float ShaderColors[4][4] = {};

Shader GetCurrentShader() {
    return CurrentPaletteShader;
}
