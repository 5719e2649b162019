/*
 * Holds the palette shader and colour table; GetCurrentShader returns that shader.
 */
#include "game/flow/Palette.h"

Shader CurrentPaletteShader;
float ShaderColors[4][4] = {};

Shader GetCurrentShader() {
    return CurrentPaletteShader;
}
