/*
 * Keeps one registrar per RegistrarSlot in a fixed array and runs the non-empty ones in slot
 * order.
 */
#include "script/runtime/ScriptRegistrars.h"

#include <array>

namespace {
std::array<std::function<void()>, static_cast<size_t>(RegistrarSlot::Count)>& Registrars() {
    static std::array<std::function<void()>, static_cast<size_t>(RegistrarSlot::Count)> registrars;
    return registrars;
}
}  // namespace

void AddScriptRegistrar(RegistrarSlot slot, std::function<void()> registrar) {
    const auto index = static_cast<size_t>(slot);
    // An index out of range, such as Count, is silently ignored.
    if (index < Registrars().size())
        Registrars()[index] = std::move(registrar);
}

void RunScriptRegistrars() {
    for (const auto& registrar : Registrars())
        if (registrar)
            registrar();
}
