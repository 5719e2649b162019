#include "engine/core/Behavior.h"

DefaultBehavior& DefaultBehavior::GetInstance() {
    static DefaultBehavior instance;
    return instance;
}

bool DefaultBehavior::OnLoad() {
    return true;
}

void DefaultBehavior::OnClose() {
    // Closes the fonts of the text module's cache once text rendering exists.
}

bool DefaultBehavior::OnResize(int32_t, int32_t) {
    // Fits the screen to the new window size once the screen manager exists.
    return true;
}

void DefaultBehavior::OnFocus(bool) {}

void DefaultBehavior::OnRestore() {}

void DefaultBehavior::OnPostRender() {}

bool DefaultBehavior::OnPreInit() {
    return true;
}
