#pragma once
// The pieces of the Lua-start registration, each in the file of its topic;
// RegisterLuaObjectBindings runs them in their order.
#include <string>

// LuaObject: constructor, methods and fields.
void RegisterLuaObjectClass();
// LuaGameState: constructor, Setup and the field canClose.
void RegisterLuaGameStateClass();
// The GameObject class table with its constructor, then its methods and fields.
void RegisterGameObjectConstructor();
void RegisterGameObjectMethods();
// A new g_state with Signal and GetTicks.
void RegisterStateTable();
// The plain globals Typeof and Typename.
void RegisterTypeNames();
// GetObjectFromPool into g_state.
void RegisterStateObjectQuery();

namespace tarn::api {
// A script asked the running state for something while no state is on the
// stack: "[<function>] [Warning]No state is running; <outcome>".
void WarnNoState(const char* function, const std::string& outcome);
}  // namespace tarn::api
