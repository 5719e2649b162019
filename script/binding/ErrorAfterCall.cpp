#include "script/binding/ErrorAfterCall.h"

#include "script/runtime/LuaManager.h"
#include "script/runtime/Protected.h"
#include "script/runtime/RegistrySlots.h"

namespace tarn::script {

namespace {

enum class Waiting { Nothing, Literal, OwnText, Value };

struct ErrorAfterCall {
    Waiting waiting = Waiting::Nothing;
    const char* literal = nullptr;
    std::string text;
};

ErrorAfterCall& Pending() {
    static ErrorAfterCall pending;
    return pending;
}

// Tries a few times: each failure is a finalizer that has run (and gone).
constexpr int kMostTries = 16;

// Pushes the text as a Lua string, in a protected call: the collector may
// run a finalizer while it is made.
void PushText(lua_State* L, const std::string& text) {
    auto push = [&text](lua_State* L) { lua_pushlstring(L, text.data(), text.size()); };
    for (int tries = 1;; ++tries) {
        if (Protect(L, push))
            return;
        // After the last try the finalizer's error is raised in its place.
        if (tries == kMostTries)
            return;
        LuaManager::ReportErrorValue(L, -1);
        lua_pop(L, 1);
    }
}

// Pushes the waiting text, taken out first: what is raised is this copy,
// gone before the error leaves.
void PushWaitingText(lua_State* L, Waiting waiting) {
    ErrorAfterCall& pending = Pending();
    const std::string text = waiting == Waiting::OwnText ? std::move(pending.text) : std::string(pending.literal);
    PushText(L, text);
}

}  // namespace

void RaiseAfterCall(const char* message) {
    ErrorAfterCall& pending = Pending();
    pending.waiting = Waiting::Literal;
    pending.literal = message;
    detail::errorWaitsAfterCall = true;
}

void RaiseAfterCall(const std::string& message) {
    ErrorAfterCall& pending = Pending();
    pending.waiting = Waiting::OwnText;
    pending.text = message;
    detail::errorWaitsAfterCall = true;
}

void KeepErrorForCallEnd(lua_State* L) {
    lua_rawseti(L, LUA_REGISTRYINDEX, slots::kErrorAfterCall);
    Pending().waiting = Waiting::Value;
    detail::errorWaitsAfterCall = true;
}

void PushForCall(lua_State* L, const ProtectedBody& body, int nargs) {
    if (Protect(L, body, nargs))
        return;
    KeepErrorForCallEnd(L);
    lua_pushnil(L);
}

void DropErrorAfterCall(lua_State* L) {
    if (!detail::errorWaitsAfterCall)
        return;
    detail::errorWaitsAfterCall = false;
    ErrorAfterCall& pending = Pending();
    if (pending.waiting == Waiting::Value) {
        lua_pushnil(L);
        lua_rawseti(L, LUA_REGISTRYINDEX, slots::kErrorAfterCall);
    }
    pending.waiting = Waiting::Nothing;
}

int RaiseErrorAfterCall(lua_State* L) {
    ErrorAfterCall& pending = Pending();
    const Waiting waiting = pending.waiting;
    pending.waiting = Waiting::Nothing;
    detail::errorWaitsAfterCall = false;
    if (waiting == Waiting::Value) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, slots::kErrorAfterCall);
        lua_pushnil(L);
        lua_rawseti(L, LUA_REGISTRYINDEX, slots::kErrorAfterCall);
    } else {
        PushWaitingText(L, waiting);
    }
    return lua_error(L);
}

}  // namespace tarn::script
