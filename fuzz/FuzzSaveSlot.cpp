// The save slot reader over any file: only a whole save loads, and what it
// loads writes back as a save of the same size.
#include <filesystem>

#include "engine/io/BasePath.h"
#include "fuzz/FuzzHarness.h"
#include "game/world/GameWideState.h"
#include "game/flow/SaveSlot.h"

int FuzzSaveSlot(const uint8_t* data, size_t size) {
    std::error_code error;
    std::filesystem::create_directories(GetBasePath(SaveSlot::kFolder), error);
    tarn::fuzz::WriteInput(SaveSlot::PathOf(0), data, size);
    const bool valid = SaveSlot::IsValid(0);
    tarn::fuzz::Check(!valid || size >= SaveSlot::kFileSize, "a short file is no save");
    const bool loaded = SaveSlot::Load(0);
    tarn::fuzz::Check(loaded == valid, "exactly the valid saves load");
    if (loaded)
        tarn::fuzz::Check(SaveSlot::Encode(GameWide()).size() == SaveSlot::kFileSize, "a loaded save writes back whole");
    return 0;
}

TARN_FUZZ_HARNESS("saveslot", FuzzSaveSlot)
