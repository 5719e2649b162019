#include "game/flow/SaveSlot.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/log/Console.h"
#include "game/world/GameWideState.h"
#include "game/flow/ReplacingFileWriter.h"

namespace {

constexpr size_t kMarkerLength = 7;
// Field offsets in the slot file.
constexpr size_t kPlayerAt = 8;
constexpr size_t kLivesAt = 12;
constexpr size_t kStorageAt = 14;
constexpr size_t kDifficultyAt = 78;
constexpr size_t kFlagsAt = 80;

void Log(const std::string& text) {
    ConsoleWriteText(text.c_str());
}

// The file's first bytes, at most `most` of them, whatever its length.
// False when it does not open (only a plain file opens: never a pipe or a
// device).
bool ReadStart(const std::string& path, size_t most, std::vector<uint8_t>& bytes) {
    FileReader reader;
    if (!reader.Open(path, false))
        return false;
    bytes.resize(static_cast<size_t>(std::min<uint64_t>(reader.GetSize(), most)));
    bytes.resize(static_cast<size_t>(reader.ReadBytes(bytes.data(), bytes.size())));
    return true;
}

// The file's text up to its first 0 byte (or its end) is the marker.
bool StartsWithMarker(const std::vector<uint8_t>& bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), end) == SaveSlot::kMarker;
}

// A save starts with the marker and holds at least its 90 bytes; what a
// longer file holds after them is not read. A shorter one is no save: its
// missing values would be made up.
bool IsSave(const std::vector<uint8_t>& bytes) {
    return bytes.size() == SaveSlot::kFileSize && StartsWithMarker(bytes);
}

uint32_t ReadLE(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

void PutLE(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The temporaries of earlier writes that were killed before they were
// renamed over their files: nothing else would ever remove them.
void RemoveLeftoverTemporaries() {
    std::error_code error;
    const std::string suffix = ReplacingFileWriter::TemporaryOf(".sv");
    for (std::filesystem::directory_iterator it(GetBasePath(SaveSlot::kFolder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            it->is_regular_file(kind))
            std::filesystem::remove(it->path(), kind);
    }
}

// Replaces the file with these bytes, making the folder first when missing.
// Only one write runs at a time: every temporary found first is a leftover.
bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(GetBasePath(SaveSlot::kFolder), error);
    RemoveLeftoverTemporaries();
    ReplacingFileWriter file;
    if (!file.Open(path))
        return false;
    for (const uint8_t byte : bytes)
        file.Out().WriteU8(byte);
    return file.Commit();
}

std::vector<uint8_t> Bytes(const char* text, size_t count) {
    return std::vector<uint8_t>(text, text + count);
}

}  // namespace

std::string SaveSlot::PathOf(int32_t slot) {
    return std::string(kFolder) + "/" + std::to_string(slot) + ".sv";
}

std::vector<uint8_t> SaveSlot::Encode(const GameWideState& state) {
    std::vector<uint8_t> bytes(kFileSize, 0);
    std::memcpy(bytes.data(), kMarker, kMarkerLength);
    PutLE(bytes, kPlayerAt, static_cast<uint32_t>(state.playerId), 4);
    // The field holds 0 to 65535 lives.
    PutLE(bytes, kLivesAt, static_cast<uint32_t>(std::clamp(state.lives, 0, 0xFFFF)), 2);
    for (int32_t i = 0; i < GameWideState::kSavedValues; ++i)
        PutLE(bytes, kStorageAt + 4 * i, static_cast<uint32_t>(state.savedStorage[i]), 4);
    PutLE(bytes, kDifficultyAt, static_cast<uint32_t>(state.difficulty), 2);
    for (int32_t i = 0; i < GameWideState::kLevelCount; ++i)
        bytes[kFlagsAt + i] = state.completionStatus[i] ? 1 : 0;
    return bytes;
}

bool SaveSlot::IsValid(int32_t slot) {
    std::vector<uint8_t> bytes;
    return slot != kNoSlot && ReadStart(PathOf(slot), kFileSize, bytes) && IsSave(bytes);
}

bool SaveSlot::Load(int32_t slot) {
    if (slot == kNoSlot)
        return false;
    const std::string path = PathOf(slot);
    std::vector<uint8_t> bytes;
    if (!ReadStart(path, kFileSize, bytes)) {
        Log("The save " + path + " cannot be loaded\n");
        return false;
    }
    if (!IsSave(bytes)) {
        Log("Invalid save\n");
        return false;
    }
    Log("Loading save: " + path + "\n");
    GameWideState& state = GameWide();
    state.playerId = static_cast<int32_t>(ReadLE(bytes, kPlayerAt, 4));
    const int32_t lives = static_cast<int32_t>(ReadLE(bytes, kLivesAt, 2));
    for (int32_t i = 0; i < GameWideState::kSavedValues; ++i)
        state.savedStorage[i] = static_cast<int32_t>(ReadLE(bytes, kStorageAt + 4 * i, 4));
    state.difficulty = static_cast<int16_t>(ReadLE(bytes, kDifficultyAt, 2));
    for (int32_t i = 0; i < GameWideState::kLevelCount; ++i)
        state.completionStatus[i] = bytes[kFlagsAt + i] != 0;
    // A hard game with no lives left is lost for good.
    if (lives == 0 && state.difficulty == 2)
        Kill(slot);
    state.lives = lives;
    state.levelTimer = 0.0f;
    return true;
}

bool SaveSlot::Write(int32_t slot) {
    if (slot == kNoSlot)
        return false;
    const std::string path = PathOf(slot);
    if (slot < 0) {
        Log("The save " + path + " cannot be saved (max limit)\n");
        return false;
    }
    GameWideState& state = GameWide();
    if (!ReplaceFile(path, Encode(state))) {
        Log("The save " + path + " cannot be saved :C\n");
        return false;
    }
    Log("Saving save: " + path + "\n");
    if (state.lives <= 0)
        state.lives = 0;
    state.saveSlot = slot;
    return true;
}

void SaveSlot::Kill(int32_t slot) {
    if (slot >= 0)
        ReplaceFile(PathOf(slot), Bytes("dead", 4));
}

void SaveSlot::ResetProgress() {
    GameWide().NewGame();
}

bool SaveSlot::MarkGameFinished() {
    FileReader existing;
    if (existing.Open(kFinishedFile, false))
        return false;
    Log("Mark game finished.\n");
    if (ReplaceFile(kFinishedFile, Bytes(kMarker, kMarkerLength + 1)))
        return true;
    Log(std::string("The finished-game marker ") + kFinishedFile + " cannot be saved\n");
    return false;
}

bool SaveSlot::HasFinishedGame() {
    std::vector<uint8_t> bytes;
    // The marker and its terminator tell it.
    return ReadStart(kFinishedFile, kMarkerLength + 1, bytes) && StartsWithMarker(bytes);
}

void SaveSlot::SaveProgress(int32_t progressIndex, bool completed) {
    GameWideState& state = GameWide();
    Log("Saved progress on " + std::to_string(progressIndex) + " and slot " + std::to_string(state.saveSlot) + "\n");
    if (progressIndex < 0 || state.saveSlot < 0)
        return;
    // An index past the ten flags is refused (and logged) there.
    state.SetCompletionStatus(progressIndex, completed);
    Write(state.saveSlot);
}
