#include "objects/pool/Basepool.h"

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

int32_t DepthKey(GameObject& object) {
    const int32_t perspective = object.hasPerspective();
    return perspective != 0 ? perspective : static_cast<int32_t>(object.box.y);
}

}  // namespace tarn::detail
