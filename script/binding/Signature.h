#pragma once
// The result and parameter types of a native callable: a function pointer,
// a member function pointer, or an object with one call operator (a
// lambda, a std::function).
#include <tuple>
#include <type_traits>

namespace tarn::script {

template <typename R, typename... A>
struct SignatureOf {
    using Result = R;
    using Params = std::tuple<std::decay_t<A>...>;
    static constexpr int kCount = static_cast<int>(sizeof...(A));
};

template <typename F>
struct Signature : Signature<decltype(&std::decay_t<F>::operator())> {};
template <typename R, typename... A>
struct Signature<R (*)(A...)> : SignatureOf<R, A...> {};
template <typename R, typename... A>
struct Signature<R(A...)> : SignatureOf<R, A...> {};
// For call operators and member functions alike, the object is not a parameter.
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...)> : SignatureOf<R, A...> {
    using Class = C;
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const> : SignatureOf<R, A...> {
    using Class = C;
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) noexcept> : SignatureOf<R, A...> {
    using Class = C;
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const noexcept> : SignatureOf<R, A...> {
    using Class = C;
};

// A tuple without its first type: the parameters of a callable that takes
// its object first.
template <typename Tuple>
struct DropFirst;
template <>
struct DropFirst<std::tuple<>> {
    using Type = std::tuple<>;
};
template <typename First, typename... Rest>
struct DropFirst<std::tuple<First, Rest...>> {
    using Type = std::tuple<Rest...>;
    using Head = First;
};

}  // namespace tarn::script
