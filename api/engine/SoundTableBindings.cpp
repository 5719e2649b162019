#include "api/engine/ClassBindings.h"
#include "script/binding/Registration.h"

void RegisterSoundTable() {
    CreateGlobalTable("g_sound");
}
