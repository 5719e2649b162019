#pragma once
// The player's settings: one game-wide table of numbers and one of texts,
// keyed by name, loaded once from "conf.dat" and written back whole.
#include <cstdint>
#include <map>
#include <string>

class GameSettings {
public:
    // False when "conf.dat" cannot be opened; the tables are then untouched.
    static bool Load();
    // Writes every number and every non-empty text. The file is replaced
    // only once the new one is complete on disk: a failed or interrupted
    // save leaves the previous file as it was.
    static bool Save();
    static bool Clear();

    // A missing name is entered with the default, so it reaches the file at
    // the next save.
    static int32_t GetInt(std::string name, int32_t defaultValue);
    static bool SetInt(std::string name, int32_t value);
    // The default is entered only for a name that is in neither table; a
    // name without a text reads (and is entered as) the empty text.
    static std::string GetString(std::string name, std::string defaultValue);
    static bool SetString(std::string name, std::string text);
    static bool Exists(std::string name);

    // Ordered by name, so that the same settings always give the same file.
    using IntTable = std::map<std::string, int32_t>;
    using TextTable = std::map<std::string, std::string>;
    static const IntTable& Ints();
    static const TextTable& Texts();
};

namespace tarn::settings {
constexpr const char* kFileName = "conf.dat";
constexpr uint8_t kIntRecord = 1;
constexpr uint8_t kTextRecord = 2;
// The reader skips a name of this length or more, so no such name is
// written; a text has one length byte.
constexpr size_t kMaxNameLength = 99;
constexpr size_t kMaxTextLength = 255;
}  // namespace tarn::settings
