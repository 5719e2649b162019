#pragma once
// The wrappers that make native functions and members callable from Lua:
// one generic path that reads each parameter by its C++ type, calls the
// native code and pushes the result.
//
// A call's arguments are read at fixed stack slots, as a reader working
// down from the top of the stack would take them. With more arguments than
// parameters the last ones are used (the leading surplus is ignored, so a
// table function called with a colon reads like one called with a dot).
// With fewer than the required parameters, the arguments given fill the
// last required parameters and the leading ones read as nil, taking their
// reader's default: g_render.FormatRGBA(1, 2, 3) is FormatRGBA(nil, 1, 2, 3).
// A call never reads below its own arguments. Optional trailing parameters
// take their registered default when the script did not pass them.
// Argument-count mismatches are logged and the call goes on; only the
// methods of the game's objects end a call missing a required argument
// (MissingArguments::EndCall).
#include <lua.hpp>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/binding/ErrorAfterCall.h"
#include "script/binding/GenericLuaReturner.h"
#include "script/binding/LuaBase.h"
#include "script/binding/ScriptHandles.h"
#include "script/binding/Signature.h"
#include "script/runtime/Protected.h"
#include "script/runtime/ScriptRecords.h"

namespace tarn::script {

enum class WrapperKind {
    Global,  // "[LUA][6]": a plain global function
    // "[LUA][4]", "[LUA][5]", "[LUA][4.1]": a function in a global table of
    // the game's API; one without a result reports with the "[LUA][5]"
    // texts, also when it has optional parameters. Without optional
    // parameters two surplus values pass unreported (a call with a colon
    // adds the table); with them the count is at least their number, so
    // leaving them all out never counts as too few.
    TableFunction,
    // The same for a function of the engine's API, except that every
    // surplus value counts, and fewer arguments than its required
    // parameters is too few.
    EngineTableFunction,
};

// What a method call with fewer arguments than its required parameters
// does after the count warning.
enum class MissingArguments {
    // The arguments given fill the last parameters and the leading ones
    // read as nil: the engine's methods.
    ReadAsNil,
    // The call ends in a Lua error without calling the member, so nothing
    // is filled in for a value the script left out: the methods of game
    // objects and of the script classes registered with them.
    EndCall,
};

// What the collector is owed, in kilobytes, for memory that objects took
// during a call beyond what Lua sees of them (told through
// TellCollectorOfNewObject and TellCollectorOfGrowth, Registration.h).
namespace detail {
inline int collectorDebtKilobytes = 0;
}

// The end of every call from Lua into native code: steps the collector by
// what it is owed (PayCollectorDebt), then raises the error the native code
// left to raise (RaiseAfterCall), else answers `results`.
int FinishNativeCall(lua_State* L, int results);

// Runs a bound callable. An exception it lets out never crosses into Lua,
// whose errors are no C++ exceptions: the call answers nothing and raises
// "[LUA]<function> failed: <why>" when it returns.
int RunCallable(LuaCallable& callable, lua_State* L);

// The count warnings of a free function's kind, logged under its tag.
void WarnArgumentCount(WrapperKind kind, bool hasResult, int given, int expected, int optional);
// The count warnings of a method, logged under the tag cut from `wrapper`,
// the qualified name of its wrapper (MemberWrapperName).
void WarnMemberArgumentCount(const std::string& wrapper, bool hasResult, int given, int expected, int optional);

// The qualified name a method's wrapper goes by in the log, as the
// registrar that makes it spells it: the result, the class and the
// parameters it binds, then the wrapper itself,
// "internal_register<void,class Timer,float>::LambdaRegisterStackOpt::<lambda_1>::operator ()".
template <typename R, typename T, typename Params>
struct MemberWrapperName;
template <typename R, typename T, typename... P>
struct MemberWrapperName<R, T, std::tuple<P...>> {
    static const std::string& Get() {
        static const std::string name = "internal_register<" + TypeName<R>() + "," + TypeName<T>() +
                                        ((std::string(",") + TypeName<P>()) + ... + std::string()) +
                                        ">::LambdaRegisterStackOpt::<lambda_1>::operator ()";
        return name;
    }
};

// Leaves the Lua error of a call that lacks required arguments to be
// raised once the bound function has returned.
void RaiseMissingArguments(int required, int given);

// Results pushed as plain values: nothing is made in Lua for them.
template <typename R>
struct IsPlainResult : std::bool_constant<std::is_arithmetic_v<R> || std::is_enum_v<R>> {};
template <typename R>
struct IsPlainResult<std::optional<R>> : IsPlainResult<R> {};

// A returner that can often push its value without making anything in Lua
// (an object whose table is booked already) has TryPushPlain, which
// answers whether it did.
template <typename R, typename = void>
struct HasPlainTry : std::false_type {};
template <typename R>
struct HasPlainTry<R, std::void_t<decltype(GenericLuaReturner<R>::TryPushPlain(nullptr, std::declval<const R&>()))>>
    : std::true_type {};

// Pushes a call's result. One that is made in Lua (a text, a table, an
// object's table) is made inside a protected call, as this frame holds the
// call's values meanwhile (see script/runtime/Protected.h); an error there
// (a finalizer's) pushes nil and is raised once the call has returned. The
// returner finds the call's first value (the receiver, or the class) at
// stack index 1.
template <typename R>
void PushResult(lua_State* L, const R& value) {
    if constexpr (IsPlainResult<R>::value) {
        GenericLuaReturner<R>::Ret(L, value);
    } else {
        if constexpr (HasPlainTry<R>::value) {
            if (GenericLuaReturner<R>::TryPushPlain(L, value))
                return;
        }
        lua_pushvalue(L, 1);
        auto push = [&value](lua_State* L) { GenericLuaReturner<R>::Ret(L, value); };
        PushForCall(L, push, 1);
    }
}

// Where a call's arguments lie: the slot of the first argument and how many
// the script gave. Parameter p (from 1) takes argument p + shift: a
// positive shift skips leading surplus arguments, a negative one leaves
// the leading required parameters without an argument.
struct CallFrame {
    int first;
    int given;
    int shift;
};

template <typename Params, typename Defaults>
struct ArgumentReader {
    static constexpr int kParams = static_cast<int>(std::tuple_size_v<Params>);
    static constexpr int kOptional = static_cast<int>(std::tuple_size_v<Defaults>);
    static_assert(kOptional <= kParams, "more defaults than parameters");

    static constexpr int kRequired = kParams - kOptional;

    static CallFrame Frame(int first, int given) {
        if (given > kParams)
            return CallFrame{first, given, given - kParams};
        if (given < kRequired)
            return CallFrame{first, given, given - kRequired};
        return CallFrame{first, given, 0};
    }

    // The values in reverse parameter order: the last parameter is read
    // first, so warnings come in the order a top-down reader gives them
    // (a braced list is evaluated left to right).
    template <typename Seq = std::make_index_sequence<kParams>>
    struct ReversedOf;
    template <size_t... I>
    struct ReversedOf<std::index_sequence<I...>> {
        using Type = std::tuple<std::tuple_element_t<kParams - 1 - I, Params>...>;
    };
    using Values = typename ReversedOf<>::Type;

    static Values Read(lua_State* L, const CallFrame& frame, const Defaults& defaults) {
        return ReadAll(L, frame, defaults, std::make_index_sequence<kParams>{});
    }

    // Calls fn with the values in parameter order.
    template <typename Fn>
    static decltype(auto) Apply(Fn&& fn, Values& values) {
        return ApplyAll(std::forward<Fn>(fn), values, std::make_index_sequence<kParams>{});
    }

private:
    template <size_t... I>
    static Values ReadAll([[maybe_unused]] lua_State* L, [[maybe_unused]] const CallFrame& frame,
                          [[maybe_unused]] const Defaults& defaults, std::index_sequence<I...>) {
        return Values{ReadOne<kParams - 1 - I>(L, frame, defaults)...};
    }

    template <typename Fn, size_t... I>
    static decltype(auto) ApplyAll(Fn&& fn, [[maybe_unused]] Values& values, std::index_sequence<I...>) {
        return std::invoke(std::forward<Fn>(fn), std::get<kParams - 1 - I>(values)...);
    }

    template <size_t I>
    static std::tuple_element_t<I, Params> ReadOne(lua_State* L, const CallFrame& frame, const Defaults& defaults) {
        using P = std::tuple_element_t<I, Params>;
        const int position = static_cast<int>(I) + 1;
        if constexpr (static_cast<int>(I) >= kParams - kOptional) {
            // The first default belongs to the first optional parameter.
            if (frame.given < position)
                return LuaBase::CheckDefaultType<P>(std::get<I - (kParams - kOptional)>(defaults));
        }
        const int index = position + frame.shift;
        if (index < 1) {
            // No argument reaches this parameter: it reads as nil, and its
            // warning names the parameter's own place in a full call.
            return LuaReader<P>::Read(L, frame.first - 1 + position, false);
        }
        return LuaReader<P>::Read(L, frame.first - 1 + index, index <= frame.given);
    }
};

// A free function: a global, or a function in a global table.
template <WrapperKind Kind, typename F, typename... Defaults>
class FreeBinding {
    using Sig = Signature<F>;
    using R = std::decay_t<typename Sig::Result>;
    using Params = typename Sig::Params;
    using Reader = ArgumentReader<Params, std::tuple<Defaults...>>;

public:
    FreeBinding(std::string name, F body, Defaults... defaults)
        : name(std::move(name)), body(std::move(body)), defaults(std::move(defaults)...) {}

    int operator()(lua_State* L) {
        PointCurrentFunctionName(name);
        const int given = lua_gettop(L);
        if (given != Reader::kParams)
            WarnArgumentCount(Kind, !std::is_void_v<R>, given, Reader::kParams, Reader::kOptional);
        const CallFrame frame = Reader::Frame(1, given);
        typename Reader::Values values = Reader::Read(L, frame, defaults);
        if constexpr (std::is_void_v<R>) {
            Reader::Apply(body, values);
            // A body without a result may push its own; otherwise Lua gets nil.
            if (lua_gettop(L) <= given)
                lua_pushnil(L);
        } else {
            PushResult<R>(L, Reader::Apply(body, values));
        }
        return 1;
    }

private:
    std::string name;
    F body;
    std::tuple<Defaults...> defaults;
};

// The callable of a member binding: a member function of T (or of a base
// of T), or a callable that takes a T* first.
template <typename T, typename M>
struct MemberSignature {
    using Sig = Signature<M>;
    using Result = std::decay_t<typename Sig::Result>;
    using Params = std::conditional_t<std::is_member_function_pointer_v<M>, typename Sig::Params,
                                      typename DropFirst<typename Sig::Params>::Type>;
};

// A method called on an object table: the object is the pointer in the
// "__self" of argument 1, which LuaCaller::Base pushed on top.
template <typename T, MissingArguments Missing, typename M, typename... Defaults>
class MemberBinding {
    using R = typename MemberSignature<T, M>::Result;
    using Params = typename MemberSignature<T, M>::Params;
    using Reader = ArgumentReader<Params, std::tuple<Defaults...>>;

public:
    MemberBinding(std::string name, M member, Defaults... defaults)
        : name(std::move(name)), member(member), defaults(std::move(defaults)...) {}

    int operator()(lua_State* L) {
        PointCurrentFunctionName(name);
        return Call(L);
    }

private:
    int Call(lua_State* L) {
        const int top = lua_gettop(L);
        const int given = top >= 2 ? top - 2 : 0;
        if (given != Reader::kParams)
            WarnMemberArgumentCount(MemberWrapperName<R, T, Params>::Get(), !std::is_void_v<R>, given, Reader::kParams,
                                    Reader::kOptional);
        if constexpr (Missing == MissingArguments::EndCall) {
            if (given < Reader::kRequired) {
                RaiseMissingArguments(Reader::kRequired, given);
                return 0;
            }
        }
        typename Reader::Values values = Reader::Read(L, Reader::Frame(2, given), defaults);
        // Taken after the arguments, right before it is used.
        T* object = SelfObject(L, top);
        if (!object) {
            if constexpr (std::is_void_v<R>) {
                RaiseAfterCall("[LUA]Could not call function because self reference is a nullpointer.");
                return 0;
            } else {
                PushResult<R>(L, R{});
                return 1;
            }
        }
        auto invoke = [&](auto&... args) -> decltype(auto) { return std::invoke(member, object, args...); };
        if constexpr (std::is_void_v<R>) {
            Reader::Apply(invoke, values);
            lua_pushnil(L);
        } else {
            PushResult<R>(L, Reader::Apply(invoke, values));
        }
        return 1;
    }

    // A handle cleared because its object is gone holds null. Objects are
    // taken only from handles of their class family, and only when they are
    // of class T: another class's table, a forged "__self" or a plain
    // userdata never reaches a member.
    static T* SelfObject(lua_State* L, int index) { return ObjectAt<T>(L, index); }

    std::string name;
    M member;
    std::tuple<Defaults...> defaults;
};

}  // namespace tarn::script
