/*
 * Keeps the one installed script host; null until SetScriptHost installs one.
 */
#include "engine/core/ScriptHost.h"

namespace {
ScriptHost* installedHost = nullptr;
}  // namespace

ScriptHost* GetScriptHost() {
    return installedHost;
}

void SetScriptHost(ScriptHost* host) {
    installedHost = host;
}
