// The native functions behind every bound closure.
#include <exception>

#include "engine/log/Console.h"
#include "script/binding/BoundFunction.h"
#include "script/binding/FieldCache.h"
#include "script/binding/ObjectTables.h"
#include "script/binding/Registration.h"
#include "script/runtime/LuaCaller.h"

namespace {

// The wrapper whose place in the closure list the closure's userdata holds;
// null when there is none (the list was let go when Lua closed).
inline LuaCallable* ClosureCallable(lua_State* L) {
    const void* cell = lua_touserdata(L, lua_upvalueindex(1));
    if (!cell)
        return nullptr;
    const size_t slot = *static_cast<const size_t*>(cell);
    const auto& list = ClosureList();
    return slot < list.size() ? list[slot].get() : nullptr;
}

// Kept out of line: every bound call passes the test, none should carry this.
[[gnu::noinline]] int RaiseNullClosure(lua_State* L, const char* tag) {
    // Lua's own close runs the collectors after the callables are gone:
    // there is nothing to call and nobody to tell.
    if (!SharedLuaState())
        return 0;
    PrintTaggedF(tag, "[LuaCaller][LUA]could not call closure %lld because null reference",
                 static_cast<long long>(reinterpret_cast<intptr_t>(lua_touserdata(L, lua_upvalueindex(1)))));
    tarn::script::RaiseAfterCall("[LUA]could not call closure %d because null reference");
    return tarn::script::RaiseErrorAfterCall(L);
}

}  // namespace

int LuaCaller::BaseEmpty(lua_State* L) {
    LuaCallable* callable = ClosureCallable(L);
    if (__builtin_expect(!callable, 0))
        return RaiseNullClosure(L, "LuaCaller::BaseEmpty");
    const int results = tarn::script::RunCallable(*callable, L);
    // The native code may have changed any object scripts read fields of.
    tarn::script::InvalidateFieldCaches(L);
    return tarn::script::FinishNativeCall(L, results);
}

int LuaCaller::Base(lua_State* L) {
    LuaCallable* callable = ClosureCallable(L);
    if (__builtin_expect(!callable, 0))
        return RaiseNullClosure(L, "LuaCaller::Base");
    // Stays on the stack while the wrapper runs: the wrapper takes the
    // object from it.
    lua_getfield(L, 1, "__self");
    const bool hasSelf = lua_type(L, -1) == LUA_TUSERDATA;
    const int results = tarn::script::RunCallable(*callable, L);
    tarn::script::InvalidateFieldCaches(L);
    // A call that ends in an error (a method without a result, which has
    // nothing to answer without an object) reports only that error.
    if (!hasSelf && !tarn::script::HasErrorAfterCall())
        PrintTaggedF("LuaCaller::Base", "[LuaCaller][LUA]could not call function because of an deleted reference[addr %lld] %d -> %s",
                     static_cast<long long>(reinterpret_cast<intptr_t>(lua_touserdata(L, lua_upvalueindex(1)))), 1,
                     CurrentFunctionName());
    return tarn::script::FinishNativeCall(L, results);
}

namespace tarn::script {

int RunCallable(LuaCallable& callable, lua_State* L) {
    try {
        return callable(L);
    } catch (const std::exception& failure) {
        RaiseAfterCall("[LUA]" + CurrentFunctionName() + " failed: " + failure.what());
    } catch (...) {
        RaiseAfterCall("[LUA]" + CurrentFunctionName() + " failed");
    }
    return 0;
}

int FinishNativeCall(lua_State* L, int results) {
    if (__builtin_expect(detail::collectorDebtKilobytes > 0, 0))
        PayCollectorDebt(L);
    if (__builtin_expect(HasErrorAfterCall(), 0))
        return RaiseErrorAfterCall(L);
    return results;
}

void RaiseMissingArguments(int required, int given) {
    RaiseAfterCall(Format("[LUA]Too few arguments on function %s. Needs %d got %d", CurrentFunctionName(), required, given));
}

namespace {

// The qualified name of the wrapper every table function runs, as its
// registrar spells it.
constexpr const char* kTableFunctionTag = "LambdaClassRegister::<lambda_1>::operator ()";

// The count lines of a table function without optional parameters: too few
// below its parameters, too much past them and the `surplus` values it
// takes without a word, printing what the script gave less those.
void WarnPlainTableCount(bool hasResult, const std::string& name, int given, int expected, int surplus) {
    if (given < expected)
        PrintTaggedF(kTableFunctionTag, hasResult ? "[LUA][4]Too few arguments on function %s. Expected %d got %d"
                                                  : "[LUA][5]Too few arguments on function %s. Expected %d got %d",
                     name, expected, given);
    if (given - surplus > expected)
        PrintTaggedF(kTableFunctionTag, hasResult ? "[LUA][4]Too much arguments on function %s. Expected %d got %d"
                                                  : "[LUA][5]Too much arguments on function %s. Expected %d got %d",
                     name, expected, given - surplus);
}

// The count lines of a table function with optional parameters: "[LUA][4.1]"
// with a result, "[LUA][5]" without (whose too-few line has no "and opt").
void WarnOptionalTooMuch(bool hasResult, const std::string& name, int given, int expected) {
    PrintTaggedF(kTableFunctionTag, hasResult ? "[LUA][4.1]Too much arguments on function %s. Expected %d got %d"
                                              : "[LUA][5]Too much arguments on function %s. Expected %d got %d",
                 name, expected, given);
}
void WarnOptionalTooFew(bool hasResult, const std::string& name, int got, int expected, int optional) {
    if (hasResult)
        PrintTaggedF(kTableFunctionTag, "[LUA][4.1]Too few arguments on function %s. Expected %d got %d and opt %d", name,
                     expected, got, optional);
    else
        PrintTaggedF(kTableFunctionTag, "[LUA][5]Too few arguments on function %s. Expected %d got %d", name, expected,
                     got);
}

// A table function of the game's API takes two surplus values: a call with
// a colon adds the table in front, and a getter may be handed a value or
// two it does not read.
constexpr int kGameTableSurplus = 2;

}  // namespace

// Counts only reported; the call always goes on. `given` is what the
// script passed (for members, the values after the object table).
void WarnArgumentCount(WrapperKind kind, bool hasResult, int given, int expected, int optional) {
    const std::string& name = CurrentFunctionName();
    // With optional parameters the count used is at least their number.
    const int counted = optional > 0 && given < optional ? optional : given;
    switch (kind) {
    case WrapperKind::Global:
        if (given < expected)
            PrintTaggedF("LambdaRegister", "[LUA][6]Too few arguments on function %s. Expected %d got %d", name, expected, given);
        else if (given > expected)
            PrintTaggedF("LambdaRegister", "[LUA][6]Too much arguments on function %s. Expected %d got %d", name, expected, given);
        return;
    case WrapperKind::EngineTableFunction:
        if (optional == 0)
            WarnPlainTableCount(hasResult, name, given, expected, 0);
        else if (given > expected)
            WarnOptionalTooMuch(hasResult, name, given, expected);
        else if (given < expected - optional)
            WarnOptionalTooFew(hasResult, name, hasResult ? counted : given, expected, optional);
        return;
    case WrapperKind::TableFunction:
        // Leaving out only optional values is never too few.
        if (optional == 0)
            WarnPlainTableCount(hasResult, name, given, expected, kGameTableSurplus);
        else if (counted + optional < expected)
            WarnOptionalTooFew(hasResult, name, counted, expected, optional);
        else if (given > expected)
            WarnOptionalTooMuch(hasResult, name, given, expected);
        return;
    }
}

void WarnMemberArgumentCount(const std::string& wrapper, bool hasResult, int given, int expected, int optional) {
    const std::string& name = CurrentFunctionName();
    const int counted = optional > 0 && given < optional ? optional : given;
    const char* tag = wrapper.c_str();
    const bool tooFew = counted < expected && given + optional < expected;
    if (hasResult) {
        if (tooFew)
            PrintTaggedF(tag, "[LUA][2]Too few arguments on function %s. Expected %d got %d", name, expected, counted);
        else if (counted > expected)
            PrintTaggedF(tag, "[LUA][2]Too much arguments on function %s. Expected %d got %d and of those only %d are optional",
                         name, expected, counted, optional);
    } else {
        if (tooFew)
            PrintTaggedF(tag, "[LUA][1.1]Too few arguments on function %s. Expected %d got %d and opt %d", name, expected,
                         counted, optional);
        else if (counted > expected)
            PrintTaggedF(tag, "[LUA][1.1]Too much arguments on function %s. Expected %d got %d", name, expected, counted);
    }
}

}  // namespace tarn::script
