#include "script/binding/FieldAccess.h"

namespace tarn::script {

void WarnNullField(const std::string& tag, const char* pattern, const std::string& name) {
    Console::Printf("[%s] %s", tag, Format(pattern, name));
}

}  // namespace tarn::script
