/*
 * The engine's fallback hooks: loading and pre-init always succeed, closing releases the font
 * cache, a resize refits the screen manager to the new size, and the other window events do
 * nothing.
 */
#include "engine/core/Behavior.h"

#include "engine/render/ScreenManager.h"
#include "engine/text/FontCache.h"

DefaultBehavior& DefaultBehavior::GetInstance() {
    static DefaultBehavior instance;
    return instance;
}

bool DefaultBehavior::OnLoad() {
    return true;
}

void DefaultBehavior::OnClose() {
    CloseFontCache();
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
