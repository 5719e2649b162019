// A resource package made of any bytes, mounted and read: the index is
// taken or refused whole, and every entry it lists that lies inside the
// file opens as a stream of exactly its recorded size.
#include <SDL.h>

#include <algorithm>

#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "fuzz/FuzzHarness.h"

namespace {
constexpr const char* kAlias = "fuzzed";
// Enough entries to reach every kind of index record; reading all of up to
// 65535 copies of the same bytes would only slow the fuzzer down.
constexpr size_t kEntriesRead = 64;
}  // namespace

int FuzzPackages(const uint8_t* data, size_t size) {
    ResourceManager& resources = ResourceManager::GetInstance();
    resources.CloseAll();
    const std::string path = tarn::fuzz::WriteInput("fuzzed.kelp", data, size);
    if (!resources.Load(path, kAlias))
        return 0;
    ResourceFile* package = resources.GetPackage(kAlias);
    tarn::fuzz::Check(package != nullptr, "a mounted package is found under its alias");
    const std::vector<std::string> names = package->ListFiles();
    tarn::fuzz::Check(names.size() <= package->GetCount(), "no more entries than the index counts");
    tarn::fuzz::Check(package->GetIndexLength() <= size, "the index lies inside the file");
    for (size_t i = 0; i < std::min(names.size(), kEntriesRead); ++i) {
        const ResourceFile::Entry* entry = package->Find(names[i]);
        tarn::fuzz::Check(entry != nullptr, "every listed entry is found");
        SDL_RWops* stream = resources.GetFile(std::string(kAlias) + ":" + names[i]);
        const uint64_t end = package->GetIndexLength() + entry->offset + uint64_t{entry->size};
        if (entry->size == 0 || end > size) {
            tarn::fuzz::Check(stream == nullptr, "an empty entry or one past the end opens no stream");
            continue;
        }
        tarn::fuzz::Check(stream != nullptr, "a listed entry inside the file opens");
        uint64_t length = 0;
        const auto bytes = ReadAllFromRW(stream, length);
        tarn::fuzz::Check(bytes && length == uint64_t{entry->size} + 1, "an entry reads as its recorded size");
        SDL_RWclose(stream);
    }
    resources.CloseAll();
    return 0;
}

TARN_FUZZ_HARNESS("packages", FuzzPackages)
