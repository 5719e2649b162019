#pragma once
// Registering native functions, members, classes and constants in Lua.
// Each registration wraps the native callable once, hands the wrapper to
// the closure list (freed when Lua closes) and stores a Lua closure over a
// userdata holding the wrapper's address:
//
//   CreateGlobalTable("g_level");
//   RegisterTableFunction("g_level", "random", [](int a, int b) { return Random::Int(a, b); });
//   RegisterTableFunction("g_level", "SetDeadTimer", [](float t) { ... }, 30.0f);  // optional parameter
//   RegisterTableConstant("g_controls", "TE_KEY_B", 8);
//   RegisterClass<Timer>("Timer", factory);
//   RegisterMethod<Timer>("Timer", "SetDuration", &Timer::SetDuration);
//
// Defaults of optional trailing parameters follow the body in parameter
// order: the first default belongs to the first optional parameter.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/binding/BoundFunction.h"
#include "script/binding/ObjectTables.h"
#include "script/runtime/LuaCaller.h"
#include "script/runtime/ScriptRecords.h"

namespace tarn::script {
// What a registration makes in Lua is made in a protected call: the game's
// API is registered after the entry script has run, and a finalizer of its
// may fail at any allocation (see script/runtime/Protected.h). An attempt
// that fails is logged and made again.
//
// The callable goes to the closure list, which frees it when Lua closes;
// answers its place there.
size_t KeepCallable(std::unique_ptr<LuaCallable> callable);
// Pushes a closure of the dispatcher over a new userdata holding the
// callable's place. Only inside a registration's protected call.
void PushClosureAt(lua_State* L, size_t slot, lua_CFunction dispatcher);
// Stores the closure of the callable at `slot` in the table at stack index
// `table` under `name`.
void StoreClosure(lua_State* L, int table, const std::string& name, size_t slot, lua_CFunction dispatcher);
// The same in the global table `tableName`; logs "No table <name>" when
// that global is no table.
void StoreClosureInGlobalTable(const std::string& tableName, const std::string& name, size_t slot,
                               lua_CFunction dispatcher);
// The same as the global `name`.
void StoreGlobalClosure(const std::string& name, size_t slot, lua_CFunction dispatcher);
// The same in the class table `className`; logs "No table <name>" when the
// class has none.
void StoreMemberClosure(const std::string& className, const std::string& name, size_t slot);
}  // namespace tarn::script

// A new empty table as the global `name`, replacing any earlier value.
void CreateGlobalTable(const std::string& name);

// An integer constant in an existing global table.
void RegisterTableConstant(const std::string& table, const std::string& name, int32_t value);

// Stores a free function in the table at `tableIndex` (of the stack as it
// is before the call) under `name`. `Kind` picks how argument counts are
// reported (the game's table functions or the engine's).
template <tarn::script::WrapperKind Kind = tarn::script::WrapperKind::TableFunction, typename F, typename... Defaults>
void LambdaClassRegister(lua_State* L, int tableIndex, const std::string& name, F body, Defaults... defaults) {
    const int table = tableIndex < 0 ? lua_gettop(L) + tableIndex + 1 : tableIndex;
    using Binding = tarn::script::FreeBinding<Kind, F, Defaults...>;
    const size_t slot = tarn::script::KeepCallable(
        std::make_unique<LuaCallable>(Binding(name, std::move(body), std::move(defaults)...)));
    tarn::script::StoreClosure(L, table, name, slot, LuaCaller::BaseEmpty);
}

// A function in the existing global table `table`.
template <tarn::script::WrapperKind Kind = tarn::script::WrapperKind::TableFunction, typename F, typename... Defaults>
void RegisterTableFunction(const std::string& table, const std::string& name, F body, Defaults... defaults) {
    using Binding = tarn::script::FreeBinding<Kind, F, Defaults...>;
    const size_t slot = tarn::script::KeepCallable(
        std::make_unique<LuaCallable>(Binding(name, std::move(body), std::move(defaults)...)));
    tarn::script::StoreClosureInGlobalTable(table, name, slot, LuaCaller::BaseEmpty);
}

// A function of the engine's API in the existing global table `table`: its
// argument counts are reported by the engine's rules (see WrapperKind).
template <typename F, typename... Defaults>
void RegisterEngineTableFunction(const std::string& table, const std::string& name, F body, Defaults... defaults) {
    RegisterTableFunction<tarn::script::WrapperKind::EngineTableFunction>(table, name, std::move(body),
                                                                          std::move(defaults)...);
}

// A plain global function.
template <typename F>
void LambdaRegister(const std::string& name, F body) {
    using Binding = tarn::script::FreeBinding<tarn::script::WrapperKind::Global, F>;
    const size_t slot = tarn::script::KeepCallable(std::make_unique<LuaCallable>(Binding(name, std::move(body))));
    tarn::script::StoreGlobalClosure(name, slot, LuaCaller::BaseEmpty);
}

namespace tarn::script {
// Stores a member closure in the class table `className` under `name`.
template <MissingArguments Missing, typename T, typename M, typename... Defaults>
void RegisterMember(const std::string& className, const std::string& name, M member, Defaults... defaults) {
    using Binding = MemberBinding<T, Missing, M, Defaults...>;
    const size_t slot = KeepCallable(std::make_unique<LuaCallable>(Binding(name, member, std::move(defaults)...)));
    StoreMemberClosure(className, name, slot);
}
}  // namespace tarn::script

// A method of the class table `className`, called as object:name(...).
// `member` is a member function of T (a virtual one calls the object's own
// override) or a callable taking T* first; the userdata of the object
// table holds a T*. A call with too few arguments goes on, the missing
// leading ones read as nil.
template <typename T, typename M, typename... Defaults>
void RegisterMethod(const std::string& className, const std::string& name, M member, Defaults... defaults) {
    tarn::script::RegisterMember<tarn::script::MissingArguments::ReadAsNil, T>(className, name, member,
                                                                                std::move(defaults)...);
}

// A method of a game object's class (or of a script class of the game's
// API), registered as RegisterMethod does, except that a call missing a
// required argument ends in a Lua error after its warning: the member is
// not called with a value the script never gave.
template <typename T, typename M, typename... Defaults>
void RegisterGameMethod(const std::string& className, const std::string& name, M member, Defaults... defaults) {
    tarn::script::RegisterMember<tarn::script::MissingArguments::EndCall, T>(className, name, member,
                                                                              std::move(defaults)...);
}

// The game API's member registrar under the name the script API uses for
// it.
template <typename R, typename T, typename... Args>
struct internal_register {
    template <typename M, typename... Defaults>
    static void LambdaRegisterStackOpt(const std::string& className, const std::string& name, M member,
                                       Defaults... defaults) {
        RegisterGameMethod<T>(className, name, member, std::move(defaults)...);
    }
};

namespace tarn::script {
// The classes registered so far, in their order: how many objects of each
// scripts hold counted tables of (test runs read it), and whether it has a
// clean-up at close (the classes whose objects belong to the engine have
// none).
struct RegisteredClass {
    std::string name;
    size_t (*liveCount)();
    size_t (*recordCount)();
    bool swept;
};
std::vector<RegisteredClass>& RegisteredClasses();

// Makes the global class table `className`: calling it runs `constructor`
// (kept alive by the caller); a registry metatable of that name has
// "__metatable" and "__index" set to it. With `gc`, the class table's
// "__gc" is the closure of the callable at `collectorSlot` when there is
// one (kNoSlot: none), else `gc`; with `destroy`, its "destroy" is that.
inline constexpr size_t kNoSlot = static_cast<size_t>(-1);
void MakeClassTable(const std::string& className, LuaCallable* constructor, lua_CFunction gc = nullptr,
                    size_t collectorSlot = kNoSlot, lua_CFunction destroy = nullptr);

// A factory whose object holds far more than Lua sees of it (a text's
// texture) tells the collector so, in kilobytes: the constructor steps the
// collector by that much once the object's table holds the object.
void TellCollectorOfNewObject(int kilobytes);
// A method that made its object hold more than before (a text rendered
// anew into a larger picture) tells the collector of the growth, in
// kilobytes: the call steps the collector by that much once the method
// has returned (FinishNativeCall), while the object's table is still on
// the stack.
void TellCollectorOfGrowth(int kilobytes);
// Steps the collector by what it was told of, in a protected call; an
// error there is raised when the constructor or the call returns.
void PayCollectorDebt(lua_State* L);

// The constructor of a class table: runs the factory (a default
// constructed object without one) and gives the new object's table, or
// nil when the factory made nothing. Until its table holds the object
// nothing else does: the table is made in a protected call, and when none
// could be made (a Lua error, a finalizer's, is raised once the call has
// returned) an object made for scripts goes.
template <typename T>
LuaCallable ClassConstructor(const std::string& className, std::function<T*(lua_State*)> factory) {
    return [className, factory](lua_State* L) -> int {
        T* object = nullptr;
        if (factory)
            object = factory(L);
        else if constexpr (std::is_default_constructible_v<T>)
            object = new T();
        if (!object) {
            TellCollectorOfNewObject(0);
            lua_pushnil(L);
            return 1;
        }
        // The class, or the script table derived from it, at index 1.
        lua_pushvalue(L, 1);
        auto make = [object, &className](lua_State* L) { RegisterObject<T>(L, object, className, false); };
        PushForCall(L, make, 1);
        // The collector is stepped for a new object once the call returns
        // (FinishNativeCall), with its table on the stack.
        if (lua_isnil(L, -1)) {
            MasterGC<T>::DropUnmade(object);
            TellCollectorOfNewObject(0);
        }
        return 1;
    };
}
}  // namespace tarn::script

// The class table `className`: calling it runs the factory (a default
// constructed object without one) and gives the new object's table; its
// "__gc" is the collector when one is given, else the reference counting
// of MasterGC, and "destroy" releases the object from script. The objects
// scripts still own are deleted when Lua closes.
template <typename T>
void RegisterClass(const std::string& className, std::function<T*(lua_State*)> factory = nullptr,
                   const LuaCallable* collector = nullptr) {
    // One constructor per class, alive to the end of the process.
    static LuaCallable constructor = tarn::script::ClassConstructor<T>(className, factory);
    ClassCleanupList().push_back([] { MasterGC<T>::Sweep(); });
    tarn::script::RegisteredClasses().push_back({className, MasterGC<T>::LiveCount, MasterGC<T>::RecordCount, true});
    const size_t collectorSlot = collector && *collector
                                     ? tarn::script::KeepCallable(std::make_unique<LuaCallable>(*collector))
                                     : tarn::script::kNoSlot;
    tarn::script::MakeClassTable(className, &constructor, MasterGC<T>::GC, collectorSlot, MasterGC<T>::Destroy);
}

// A class whose objects belong to the engine: its constructor gives tables
// of objects that exist already (the factory finds them; when it finds
// none the call raises the null-reference error), and nothing is released
// or deleted from the script side (no "__gc", no "destroy", no clean-up at
// close).
template <typename T>
void RegisterBorrowedClass(const std::string& className, std::function<T*(lua_State*)> factory) {
    static LuaCallable constructor = [className, factory](lua_State* L) -> int {
        T* object = factory(L);
        lua_pushvalue(L, 1);
        auto push = [object, &className](lua_State* L) { RegisterObject<T>(L, object, className, false); };
        tarn::script::PushForCall(L, push, 1);
        return 1;
    };
    tarn::script::MakeClassTable(className, &constructor);
    tarn::script::RegisteredClasses().push_back({className, MasterGC<T>::LiveCount, MasterGC<T>::RecordCount, false});
}
