#pragma once
// Every pooled class has a small type number, handed out in the order the
// classes are first asked for theirs, and a class name kept beside it so
// messages and scripts can name classes.
#include <cstdint>
#include <map>
#include <string>

class TypeRegistry {
public:
    static TypeRegistry& GetInstance();

    // False when the pair was recorded; true when the number already had a
    // name, which then stays.
    bool Register(int32_t number, std::string name);
    // The class name of a number; empty when it was never registered.
    std::string NameOf(int32_t number);
    // The number of a (cleaned) class name; 0 when it was never registered.
    int32_t NumberOf(const std::string& name);

private:
    TypeRegistry() = default;
    std::map<int32_t, std::string> numberToName;
    std::map<std::string, int32_t> nameToNumber;
};

// Reduces a reported class name to the plain one: leading digits (a length
// prefix) and a "class " prefix go.
std::string CleanTypeName(std::string name);

namespace tarn::detail {
int32_t& TypeCounter();
}

// The class name a pooled class declares as `static constexpr const char*
// kTypeName`; written out by hand so it is the same on every compiler.
template <typename T>
concept NamedType = requires {
    { T::kTypeName } -> std::convertible_to<const char*>;
};

template <NamedType T>
int32_t TypeId() {
    static const int32_t number = tarn::detail::TypeCounter()++;
    static bool registered = false;
    if (!registered) {
        // Set first, so a registration that asks again does not recurse.
        registered = true;
        TypeRegistry::GetInstance().Register(number, T::kTypeName);
    }
    return number;
}
