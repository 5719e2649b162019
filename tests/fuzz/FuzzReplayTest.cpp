// Every fuzz harness replays its saved inputs: the inputs that once broke a
// reader and a few ordinary files of each kind. A harness ends the process
// when a reader breaks one of its promises; under the sanitizer build a
// memory fault ends it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"

namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = TARN_FUZZ_FIXTURES;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> HarnessNames() {
    std::vector<std::string> names;
    for (const auto& harness : tarn::fuzz::Harnesses())
        names.push_back(harness.name);
    std::sort(names.begin(), names.end());
    return names;
}

const tarn::fuzz::HarnessEntry* Find(const std::string& name) {
    for (const auto& harness : tarn::fuzz::Harnesses()) {
        if (harness.name == name)
            return &harness;
    }
    return nullptr;
}
}  // namespace

TEST(FuzzReplay, EveryHarnessHasSavedInputsAndEveryFolderAHarness) {
    const std::vector<std::string> names = HarnessNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "harness names repeat";
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kFixtures))
        folders.insert(entry.path().filename().string());
    EXPECT_EQ(folders, std::set<std::string>(names.begin(), names.end()));
}

class FuzzReplay : public testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SavedInputsPassTheHarness) {
    const tarn::fuzz::HarnessEntry* entry = Find(GetParam());
    ASSERT_NE(entry, nullptr);
    const tarn::fuzz::Harness harness = entry->run;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(kFixtures / GetParam()))
        inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::vector<uint8_t> bytes = ReadBytes(input);
        // libFuzzer never hands over a null pointer, even for no bytes.
        const uint8_t none = 0;
        EXPECT_EQ(harness(bytes.empty() ? &none : bytes.data(), bytes.size()), 0);
    }
    if (entry->finish)
        entry->finish();
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, testing::ValuesIn(HarnessNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
