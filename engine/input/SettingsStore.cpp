/*
 * Provides the settings store reached through GetSettingsStore: the store installed with
 * SetSettingsStore when one is set, otherwise a fallback that keeps ints and texts in two maps for
 * the life of the process.
 */
#include "engine/input/SettingsStore.h"

#include <map>

namespace {

// Keeps settings for as long as the process runs; nothing reaches a file.
class MemorySettingsStore final : public SettingsStore {
public:
    int32_t GetInt(const std::string& name, int32_t defaultValue) override {
        const auto it = ints.find(name);
        return it == ints.end() ? defaultValue : it->second;
    }
    bool SetInt(const std::string& name, int32_t value) override {
        ints[name] = value;
        return true;
    }
    std::string GetString(const std::string& name, const std::string& defaultValue) override {
        const auto it = texts.find(name);
        return it == texts.end() ? defaultValue : it->second;
    }
    bool SetString(const std::string& name, const std::string& text) override {
        texts[name] = text;
        return true;
    }
    // There is nothing to write, so saving always succeeds.
    bool Save() override { return true; }

private:
    std::map<std::string, int32_t> ints;
    std::map<std::string, std::string> texts;
};

// Not owned: whoever installs a store keeps it alive.
SettingsStore* installedStore = nullptr;

}  // namespace

SettingsStore& GetSettingsStore() {
    // Built on the first call and kept until exit, so the fallback's values survive switching to
    // another store and back.
    static MemorySettingsStore memory;
    return installedStore ? *installedStore : memory;
}

void SetSettingsStore(SettingsStore* store) {
    installedStore = store;
}
