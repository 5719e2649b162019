/*
 * Keeps the two-way map between type numbers and cleaned class names. TypeId fills it the first
 * time each class asks, and the counter hands out 0, 1, 2 and so on.
 */
#include "objects/TypeRegistry.h"

namespace tarn::detail {
int32_t& TypeCounter() {
    static int32_t counter = 0;
    return counter;
}
}  // namespace tarn::detail

TypeRegistry& TypeRegistry::GetInstance() {
    static TypeRegistry registry;
    return registry;
}

bool TypeRegistry::Register(int32_t number, std::string name) {
    name = CleanTypeName(std::move(name));
    auto it = numberToName.find(number);
    // A number already holding a non-empty name keeps it and leaves nameToNumber untouched; an
    // empty name may still be replaced.
    if (it != numberToName.end() && !it->second.empty())
        return true;
    numberToName[number] = name;
    nameToNumber[name] = number;
    return false;
}

std::string TypeRegistry::NameOf(int32_t number) {
    // operator[] inserts an empty entry for an unknown number, so asking adds it.
    return numberToName[number];
}

int32_t TypeRegistry::NumberOf(const std::string& name) {
    return nameToNumber[CleanTypeName(name)];
}

std::string CleanTypeName(std::string name) {
    if (name.empty())
        return name;
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
        ++digits;
    name.erase(0, digits);
    // Leading digits go first, so "12class Foo" becomes "class Foo" and then "Foo".
    if (name.size() >= 6 && name[0] == 'c' && name[5] == ' ')
        name.erase(0, 6);
    return name;
}
