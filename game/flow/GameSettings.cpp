/*
 * Keeps the settings in two function-local maps and stores them as a flat file of records. Each
 * record is a type byte (1 number, 2 text), a name-length byte and the name. A number record then
 * holds four bytes, low byte first; a text record holds a length byte and the text. Load merges
 * records into the tables, and a later record overwrites an earlier one of the same name. Save
 * writes every number, then every non-empty text, in name order.
 */
#include "game/flow/GameSettings.h"

#include "engine/io/FileReader.h"
#include "engine/io/FileWriter.h"
#include "engine/log/Console.h"
#include "game/flow/ReplacingFileWriter.h"

using namespace tarn::settings;

namespace {

// Built on first use and kept to the end of the process: every state reads
// and writes the same settings.
GameSettings::IntTable& IntSettings() {
    static GameSettings::IntTable table;
    return table;
}

GameSettings::TextTable& TextSettings() {
    static GameSettings::TextTable table;
    return table;
}

// Bytes past the end of the file read as 0, so a cut record is completed
// with zeros.
std::string ReadText(FileReader& reader, uint8_t length) {
    // Reads exactly `length` bytes; a length of 0 gives the empty text.
    std::string text(length, '\0');
    for (char& c : text)
        c = static_cast<char>(reader.ReadU8());
    return text;
}

// Low byte first: bytes 01 02 00 00 read as 513.
int32_t ReadInt32(FileReader& reader) {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8)
        value |= static_cast<uint32_t>(reader.ReadU8()) << shift;
    return static_cast<int32_t>(value);
}

// A record whose lengths do not fit their length bytes would be read back
// as something else; it is left out of the file.
bool FitsRecord(const std::string& name, const std::string* text) {
    // Number records pass a null text, so only their name is checked.
    if (name.size() <= kMaxNameLength && (!text || text->size() <= kMaxTextLength))
        return true;
    PrintTaggedF("GameSettings::Save", "Setting %s is too long to be saved", name);
    return false;
}

void WriteName(FileWriter& writer, uint8_t type, const std::string& name) {
    writer.WriteU8(type);
    writer.WriteU8(static_cast<uint8_t>(name.size()));
    writer.WriteString(name);
}

}  // namespace

bool GameSettings::Load() {
    FileReader reader;
    if (!reader.Open(kFileName, false) || !reader.LoadToMemory())
        return false;
    Console::GetInstance(true).PrintLine("Loading");
    // A record of unknown type has only its name consumed, so the bytes after it are read as the
    // next record's type and name length.
    while (reader.GetPosition() < reader.GetSize()) {
        const uint8_t type = reader.ReadU8();
        const uint8_t nameLength = reader.ReadU8();
        // Only the type and length bytes have been consumed, so reading resumes at the byte after
        // the length.
        if (nameLength > kMaxNameLength)
            continue;
        const std::string name = ReadText(reader, nameLength);
        if (type == kIntRecord) {
            IntSettings()[name] = ReadInt32(reader);
        } else if (type == kTextRecord) {
            const uint8_t textLength = reader.ReadU8();
            TextSettings()[name] = ReadText(reader, textLength);
        }
    }
    Console::GetInstance(true).PrintLine("[GameSettings]Loaded sucefully!");
    return true;
}

bool GameSettings::Save() {
    ReplacingFileWriter file;
    if (!file.Open(kFileName))
        return false;
    FileWriter& writer = file.Out();
    for (const auto& [name, value] : IntSettings()) {
        if (!FitsRecord(name, nullptr))
            continue;
        WriteName(writer, kIntRecord, name);
        writer.WriteU32(static_cast<uint32_t>(value));
    }
    for (const auto& [name, text] : TextSettings()) {
        // An empty text is left out, so after the next load its name is absent.
        if (text.empty() || !FitsRecord(name, &text))
            continue;
        WriteName(writer, kTextRecord, name);
        writer.WriteU8(static_cast<uint8_t>(text.size()));
        writer.WriteString(text);
    }
    // A failed commit leaves the previous file in place.
    if (!file.Commit()) {
        PrintTaggedF("GameSettings::Save", "Could not write %s; the previous settings are kept", kFileName);
        return false;
    }
    return true;
}

bool GameSettings::Clear() {
    IntSettings().clear();
    TextSettings().clear();
    return true;
}

int32_t GameSettings::GetInt(std::string name, int32_t defaultValue) {
    // try_emplace keeps an existing value and inserts the default only for a missing name. For
    // example, GetInt("vsync", 0) on empty tables stores 0 and returns it.
    return IntSettings().try_emplace(std::move(name), defaultValue).first->second;
}

bool GameSettings::SetInt(std::string name, int32_t value) {
    IntSettings()[std::move(name)] = value;
    return true;
}

std::string GameSettings::GetString(std::string name, std::string defaultValue) {
    // Exists checks both tables, so a number of the same name blocks the default and the name is
    // entered with the empty text.
    if (!defaultValue.empty() && !Exists(name))
        return TextSettings().emplace(std::move(name), std::move(defaultValue)).first->second;
    return TextSettings()[name];
}

bool GameSettings::SetString(std::string name, std::string text) {
    TextSettings()[std::move(name)] = std::move(text);
    return true;
}

bool GameSettings::Exists(std::string name) {
    return IntSettings().contains(name) || TextSettings().contains(name);
}

const GameSettings::IntTable& GameSettings::Ints() {
    return IntSettings();
}

const GameSettings::TextTable& GameSettings::Texts() {
    return TextSettings();
}
