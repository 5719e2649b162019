#pragma once
#include "engine/core/GenericState.h"

// The first screen of the demo until the title screen exists: a test card
// in the palette's four grey levels with a square moving across it.
class DemoState : public State {
public:
    void Update(float dt) override;
    void Render() override;
    // Installs the demo palette unless a palette program is in place.
    void Begin() override;
    void Finish() override {}

private:
    float position = 0.0f;
};

// Until the game's start-up hook installs its palette, the demo's own
// palette program from the engine package recolours the picture. False (and
// the picture stays grey) when the program cannot be built.
bool InstallDemoPalette();
