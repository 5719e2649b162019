#pragma once
// Progress in numbered save slots: one 90-byte file per slot under "saves/"
// holding the progress part of the game-wide state (player id, lives, the
// sixteen saved values, difficulty, the ten level flags), and the marker
// file that says the game has been finished once.
//
// Every file is replaced whole (ReplacingFileWriter): a kill in the middle of
// a save leaves the previous slot as it was.
#include <cstdint>
#include <string>
#include <vector>

struct GameWideState;

class SaveSlot {
public:
    static constexpr const char* kMarker = "tarns<3";
    static constexpr const char* kFolder = "saves";
    static constexpr const char* kFinishedFile = "saves/owo.sv";
    static constexpr size_t kFileSize = 90;
    static constexpr int32_t kNoSlot = -1;

    // "saves/" + slot + ".sv".
    static std::string PathOf(int32_t slot);

    // The slot's file opens (a plain file), holds at least its 90 bytes and
    // starts with the marker. No more than those 90 bytes is ever read of it.
    static bool IsValid(int32_t slot);
    // Reads the slot into the game-wide values; false (and nothing changed)
    // when there is no valid save. A hard game lost with 0 lives kills its
    // slot but still loads it.
    static bool Load(int32_t slot);
    // Writes the game-wide values to the slot and makes it the current
    // slot. Slot -1 writes nothing; false when nothing was written.
    static bool Write(int32_t slot);
    // Overwrites the slot so that it no longer counts as a save.
    static void Kill(int32_t slot);
    // A new game's progress; no file is touched.
    static void ResetProgress();
    // Writes the finished-game marker unless it exists; true only when this
    // call wrote it.
    static bool MarkGameFinished();
    static bool HasFinishedGame();
    // The level's progress save: its completion flag, then the current slot.
    static void SaveProgress(int32_t progressIndex, bool completed);

    // The slot file's bytes for these values.
    static std::vector<uint8_t> Encode(const GameWideState& state);
};
