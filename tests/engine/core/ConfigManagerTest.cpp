/*
 * Checks the configuration singleton: its defaults, how arguments are gathered, printed and
 * searched for a seed, and how SetWindowIcon loads icons. Each icon failure must log its own
 * reason rather than an earlier one. Icons come from package files built with the package writer,
 * either mounted under a name beforehand or mounted on demand from an address.
 */
#include <gtest/gtest.h>


#include "engine/core/ConfigManager.h"
#include "engine/io/ResourceManager.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

TEST(ConfigManager, DefaultsAndArgumentLines) {
    ConfigManager& config = ConfigManager::GetInstance();
    EXPECT_EQ(config.GetLogicalSize(), GenericPoint<int>(160, 144));
    EXPECT_EQ(config.GetWindowMode(), 1);
    EXPECT_FALSE(config.IsSoundAvailable());
    testing::internal::CaptureStdout();
    // With no arguments the print gives a notice and an empty line; after the three arguments are
    // added, each one prints with its index.
    config.PrintArgs();
    config.AddArg("kestrun");
    config.AddArg("-s");
    config.AddArg("7");
    config.PrintArgs();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "There are no args\n\nArgument [0]: kestrun\nArgument [1]: -s\nArgument [2]: 7\n");
}

TEST(ConfigManager, SeedFromArguments) {
    using Args = std::vector<std::string>;
    // Each case pairs an argument list with the seed expected when 99 is passed as the fallback.
    const std::pair<Args, int64_t> cases[] = {
        {{"k", "-s", "1234"}, 1234},
        {{"k", "-s"}, 99},                        // "-s" last: the clock
        {{"k", "-s", "5", "-s", "6"}, 5},         // the first pair wins
        {{"k", "-s", "abc"}, 0},                  // no number gives 0
        {{"k"}, 99},
    };
    for (const auto& [args, seed] : cases)
        EXPECT_EQ(SeedFromArguments(args, 99), seed);
}

TEST(ConfigManager, WindowIconFailuresAreLogged) {
    kelp::PackageWriter writer;
    // Three bytes that are not a PNG, so the entry is found but decoding fails.
    writer.Add("bad.png", {'n', 'o', 't'});
    tarn::test::WriteFile("icons.kelp", writer.Build());
    // Mounted under the name icons, so addresses of the form icons:name resolve into this package.
    ASSERT_TRUE(ResourceManager::GetInstance().Load("icons.kelp", "icons"));
    struct Case {
        std::string address;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"icons:missing.png",
         {"[ConfigManager::SetWindowIcon] Cannot open the rw file icons:missing.png",
          "[ConfigManager::SetWindowIcon] The surface icons:missing.png cannot be loaded because no entry of that "
          "name was found"}},
        {"icons:bad.png",
         {"[ConfigManager::SetWindowIcon] The surface icons:bad.png cannot be loaded because the picture cannot be "
          "decoded"}},
        {"ui:icon.png", {"[ConfigManager::SetWindowIcon] Cannot preload sprite [ui:icon.png] because: Couldn't open "}},
    };
    // Each line gives its own failure's reason, not an earlier call's.
    constexpr const char* kStale = "That operation is not supported";
    for (const Case& c : cases) {
        // A stale SDL error is set before each call, so a log line that merely echoed SDL's last
        // error would contain kStale.
        SDL_SetError("%s", kStale);
        testing::internal::CaptureStdout();
        ConfigManager::GetInstance().SetWindowIcon(c.address);
        const std::string out = testing::internal::GetCapturedStdout();
        for (const std::string& line : c.lines)
            EXPECT_NE(out.find(line), std::string::npos) << c.address << ": " << out;
        EXPECT_EQ(out.find(kStale), std::string::npos) << c.address << ": " << out;
    }
}

TEST(ConfigManager, WindowIconFromAPackageDecodes) {
    kelp::PackageWriter writer;
    // A 2x2 checkerboard of two colours, small but a real picture to decode.
    writer.Add("icone16.png", tarn::test::MakePng(2, 2, [](int x, int y) { return (x + y) % 2 ? 0xFF0000FFu : 0xFF00FF00u; }));
    tarn::test::WriteFile("kestrun", writer.Build());
    testing::internal::CaptureStdout();
    ConfigManager::GetInstance().SetWindowIcon("kestrun:icone16.png");  // mounted on demand
    // Empty output means the mount and the decode both succeeded.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
