#include "engine/core/ScriptTracked.h"

namespace {
// A plain pointer: still readable while other statics are torn down at exit.
ScriptTracked::DeletedHook deletedHook = nullptr;
}  // namespace

void ScriptTracked::SetDeletedHook(DeletedHook hook) {
    deletedHook = hook;
}

void ScriptTracked::NotifyDeleted(const void* address) {
    if (deletedHook)
        deletedHook(address);
}
