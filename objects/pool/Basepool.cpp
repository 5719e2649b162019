/*
 * Holds the error messages every Basepool prints and the draw key used when collecting visible
 * objects. The messages go to the console in one fixed shape each, such as the full pool's type
 * name with its top slot and capacity.
 */
#include "objects/pool/Basepool.h"

#include <cstdint>

namespace tarn::detail {

void LogPoolFull(int32_t typeId, int32_t top, int32_t capacity) {
    ConsoleWriteText("[ERROR] Maximum pool reached - ");
    ConsoleWriteText(TypeRegistry::GetInstance().NameOf(typeId).c_str());
    ConsoleWriteText(" [");
    ConsoleWriteInt(top);
    ConsoleWriteText(":");
    ConsoleWriteInt(capacity);
    ConsoleWriteText("]\n");
}

void LogPoolIndex(int32_t index, int32_t capacity) {
    ConsoleWriteText("[ERROR] Required more than alloc. ");
    ConsoleWriteInt(index);
    ConsoleWriteText(" / ");
    ConsoleWriteInt(capacity);
    ConsoleWriteText("\n");
}

void LogPoolType(const char* name, int32_t number, int32_t typeId) {
    ConsoleWriteText("[Basepool:create] There is something wrong about the type ");
    ConsoleWriteText(name);
    ConsoleWriteText(". You forgot to set OBJ_REGISTER() in creator ");
    ConsoleWriteInt(number);
    ConsoleWriteText("x ");
    ConsoleWriteInt(typeId);
    ConsoleWriteText("?\n");
}

void LogPoolAlloc(int32_t capacity) {
    ConsoleWriteText("[Basepool:create] Error. Could not alloc ");
    ConsoleWriteInt(capacity);
    ConsoleWriteText(" objects.\n");
}

// A nonzero perspective answer wins, so a Particle at depth 10000 is keyed 10000 wherever it is;
// an answer of 0 falls back to the box's y.
int32_t DepthKey(GameObject& object) {
    const int32_t perspective = object.hasPerspective();
    if (perspective != 0)
        return perspective;
    // Truncated toward zero; a y beyond any key (or not a number) is clamped.
    const float y = object.box.y;
    // Example: y 123.9 gives 123; a NaN y fails both tests, is not below zero, and gives key 0.
    if (!(y > -2147483520.0f))
        return y < 0 ? INT32_MIN : 0;
    if (!(y < 2147483520.0f))
        return INT32_MAX;
    return static_cast<int32_t>(y);
}

}  // namespace tarn::detail
