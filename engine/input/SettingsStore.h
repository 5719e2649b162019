#pragma once
// Where the controls keep their bindings. The game installs its settings
// file here at start-up; until it does, bindings live in memory only.
#include <cstdint>
#include <string>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A missing name reads the default.
    virtual int32_t GetInt(const std::string& name, int32_t defaultValue) = 0;
    virtual bool SetInt(const std::string& name, int32_t value) = 0;
    virtual std::string GetString(const std::string& name, const std::string& defaultValue) = 0;
    virtual bool SetString(const std::string& name, const std::string& text) = 0;
    // Makes what was set last.
    virtual bool Save() = 0;
};

// The installed store, or the in-memory one; never null.
SettingsStore& GetSettingsStore();
// Null goes back to the in-memory store. The store must outlive its use.
void SetSettingsStore(SettingsStore* store);
