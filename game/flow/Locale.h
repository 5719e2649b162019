#pragma once
// The texts the menus and the pause screen show, looked up by key. Scripts
// fill the table; it lives for the whole run.
#include <string>

// The text registered for the key, or the key itself.
std::string GetLocaleText(const std::string& key);
void RegisterLocale(const std::string& key, const std::string& text);
void ClearLocale();
