#pragma once
// The handles through which sprites and sounds reach what an asset manager
// loaded. Holders share the slot; the manager alone puts a record in it and
// takes it out again when it erases its assets, so a holder that outlives
// the erase finds an empty slot and draws or plays nothing, instead of
// reaching freed memory.
#include <memory>

struct TarnTexture;
struct SoundBuffer;

template <typename Record>
struct AssetSlot {
    explicit AssetSlot(Record* made) : record(made) {}
    // Null once the manager erased its assets.
    std::unique_ptr<Record> record;
};

template <typename Record>
using AssetHandle = std::shared_ptr<AssetSlot<Record>>;

using TextureHandle = AssetHandle<TarnTexture>;
using SoundHandle = AssetHandle<SoundBuffer>;

// The record a handle leads to, or none.
template <typename Record>
Record* RecordOf(const AssetHandle<Record>& handle) {
    return handle ? handle->record.get() : nullptr;
}
