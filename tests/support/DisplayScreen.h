#pragma once
// What the display itself shows: the X server's whole screen, read from
// the server rather than from the program's own idea of its window, on a
// private X server that no other program draws on.
#include <sys/types.h>

#include <string>

#include "engine/render/ScreenCapture.h"

namespace tarn::test {

// Starts an X server of its own (Xvfb, without a window manager, its
// screen black) and points DISPLAY at it for as long as it lives; the
// server ends with it. Made before SDL starts.
class PrivateDisplay {
public:
    PrivateDisplay(int width, int height);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    // False when no server could be started.
    bool Started() const { return started; }

private:
    pid_t server = -1;
    bool started = false;
    bool hadDisplay = false;
    std::string previousDisplay;
};

// The screen of the X server named by DISPLAY, top row first (alpha 255);
// an empty picture when there is no X server to ask.
Picture ReadDisplayScreen();

}  // namespace tarn::test
