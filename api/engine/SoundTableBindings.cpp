#include "api/engine/ClassBindings.h"
#include "engine/audio/Sound.h"
#include "script/binding/Registration.h"

namespace {
constexpr int kFullVolume = 128;
constexpr int kDefaultChannel = 0;
}  // namespace

// g_sound: sounds played once, to their end, from the current state's
// buffers; each call answers the sound's buffer name, or -1 when nothing
// plays.
void RegisterSoundTable() {
    CreateGlobalTable("g_sound");
    RegisterEngineTableFunction("g_sound", "PlayOnce", [](const std::string& name) {
        return Sound::PlayOnce(name, false, kFullVolume, kDefaultChannel, {});
    });
    RegisterEngineTableFunction(
        "g_sound", "PlayOncePitched",
        [](const std::string& name, float pitch) {
            return Sound::PlayOncePitched(name, pitch, kFullVolume, kDefaultChannel, {});
        },
        1.0f);
}
