#pragma once
// What the display itself shows: the X server's whole screen, read from
// the server rather than from the program's own idea of its window.
#include "engine/render/ScreenCapture.h"

namespace tarn::test {

// The screen of the X server named by DISPLAY, top row first (alpha 255);
// an empty picture when there is no X server to ask.
Picture ReadDisplayScreen();

}  // namespace tarn::test
