#pragma once
// The integer keys of the Lua registry under which native code keeps its
// own values, far above those luaL_ref hands out: reading one back
// (lua_rawgeti) runs no collector.
namespace tarn::script::slots {

inline constexpr int kBase = 0x7461726E;
// The hook calls' message handler, their dispatchers (0 to 4 extra
// arguments, and more) and the answer a dispatcher gives when there is no
// function to call.
inline constexpr int kHookHandler = kBase;
inline constexpr int kHookDispatchers = kBase + 1;
inline constexpr int kHookMostFixed = 4;
inline constexpr int kHookMissing = kHookDispatchers + kHookMostFixed + 2;
// The runner of Protect, and that of the calls native code makes into Lua.
inline constexpr int kProtectedRunner = kBase + 16;
inline constexpr int kCallRunner = kBase + 17;
// The message handler of the calls native code makes into Lua.
inline constexpr int kCallHandler = kBase + 18;
// The error value a bound call raises once it has returned.
inline constexpr int kErrorAfterCall = kBase + 19;
// The strings of Key, in its order.
inline constexpr int kKeys = kBase + 32;
// The hook names kept for calls that make nothing before they enter Lua.
inline constexpr int kHookNames = kBase + 64;

}  // namespace tarn::script::slots
