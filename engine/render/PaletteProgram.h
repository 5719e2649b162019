#pragma once
// The palette program that recolours the picture and its four colours, for
// the whole process; read by Game::Render every frame.
#include "engine/render/Shader.h"

// Program 0 until start-up installs the palette program.
extern Shader CurrentPaletteShader;
// The values of the program's uniforms "C1" to "C4": r, g, b, a in 0..1.
extern float ShaderColors[4][4];

// A copy of the palette program's record, as the screen manager takes it.
Shader GetCurrentShader();
