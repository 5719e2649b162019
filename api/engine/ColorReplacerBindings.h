#pragma once
// Colour maps handed to scripts by native code (the level's current
// palette swap, for one).
#include <lua.hpp>

#include "engine/image/ColorReplacer.h"

// Pushes the table of a new copy of the colours. The copy is the script
// side's alone: its table is its one reference, so it is deleted when that
// table is destroyed or collected, and a call per frame leaves nothing
// behind. Pushes nil when no table can be made (the copy goes at once).
void PushScriptColorReplacer(lua_State* L, const ColorReplacer& colors);
