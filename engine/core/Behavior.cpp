#include "engine/core/Behavior.h"

#include "engine/render/ScreenManager.h"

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

bool DefaultBehavior::OnResize(int32_t width, int32_t height) {
    ScreenManager::GetInstance().Resize(width, height, false);
    return true;
}

void DefaultBehavior::OnFocus(bool) {}

void DefaultBehavior::OnRestore() {}

void DefaultBehavior::OnPostRender() {}

bool DefaultBehavior::OnPreInit() {
    return true;
}
