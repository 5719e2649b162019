/*
 * Keeps the texts in one function-local map built on first use; lookup falls back to the key, and
 * registering a key again replaces its text.
 */
#include "game/flow/Locale.h"

#include <unordered_map>

namespace {
std::unordered_map<std::string, std::string>& LocaleTable() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}
}  // namespace

std::string GetLocaleText(const std::string& key) {
    const auto found = LocaleTable().find(key);
    return found == LocaleTable().end() ? key : found->second;
}

void RegisterLocale(const std::string& key, const std::string& text) {
    LocaleTable()[key] = text;
}

void ClearLocale() {
    LocaleTable().clear();
}
