// The presence the game publishes, through a client that records it.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <thread>

#include "game/flow/PresenceClient.h"
#include "game/flow/RichPresence.h"
#include "tests/support/TestFiles.h"

namespace {
// Keeps the ids and ready handler it is initialized with, and appends every record it is sent, so
// tests can read exactly what was published.
class RecordingPresenceClient final : public PresenceClient {
public:
    void Initialize(const std::string& app, const std::string& store, ReadyHandler handler) override {
        applicationId = app;
        storeApplicationId = store;
        ready = handler;
    }
    void UpdatePresence(const PresenceRecord& record) override { sent.push_back(record); }

    // The "unset" values stay until Initialize overwrites them.
    std::string applicationId = "unset";
    std::string storeApplicationId = "unset";
    ReadyHandler ready = nullptr;
    std::vector<PresenceRecord> sent;
};

// Installs the recording client for its own lifetime and detaches it on destruction, so no later
// code publishes to a destroyed client.
struct ClientScope {
    ClientScope() { SetPresenceClient(&client); }
    ~ClientScope() { SetPresenceClient(nullptr); }
    RecordingPresenceClient client;
};

}  // namespace

TEST(RichPresence, StartsWithTheBuildsIds) {
    ClientScope scope;
    StartPresence();
    EXPECT_EQ(scope.client.applicationId, GetPresenceSettings().applicationId);
    EXPECT_EQ(scope.client.storeApplicationId, GetPresenceSettings().storeApplicationId);
    ASSERT_NE(scope.client.ready, nullptr);
    // Calling the stored handler prints the ready line.
    EXPECT_NE(tarn::test::CapturedStdout(scope.client.ready).find("discord ready? :D"), std::string::npos);
    // Starting only initializes the client and publishes nothing.
    EXPECT_TRUE(scope.client.sent.empty());
}

TEST(RichPresence, TheMenuPresence) {
    ClientScope scope;
    // The start time must fall between two clock reads taken around the call.
    const int64_t before = std::time(nullptr);
    UpdateMenuPresence();
    const int64_t after = std::time(nullptr);
    ASSERT_EQ(scope.client.sent.size(), 1u);
    const PresenceRecord& record = scope.client.sent[0];
    EXPECT_EQ(record.state, "Slashing robots");
    EXPECT_EQ(record.details, "On menu");
    EXPECT_GE(record.startTimestamp, before);
    EXPECT_LE(record.startTimestamp, after);
    EXPECT_EQ(record.largeImageKey, "kestrun_splash2");
    EXPECT_EQ(record.largeImageText, GetPresenceSettings().largeImageText);
    EXPECT_EQ(record.smallImageKey, "badge_6");
    EXPECT_EQ(record.instance, 1);
    EXPECT_EQ(GetPresenceRecord(), record);
}

// A level changes only the details; back on the menu the start time is the
// first menu presence's.
TEST(RichPresence, LevelDetailsUpTo255BytesAndBackToTheMenu) {
    ClientScope scope;
    UpdateMenuPresence();
    scope.client.sent.clear();
    const int64_t start = GetPresenceRecord().startTimestamp;
    // The clock moves on past the menu presence's second.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));

    const std::string longest(255, 'x');
    SetPresenceDetails(longest);
    ASSERT_EQ(scope.client.sent.size(), 1u);
    EXPECT_EQ(scope.client.sent[0].details, longest);
    EXPECT_EQ(scope.client.sent[0].state, "Slashing robots");
    EXPECT_EQ(scope.client.sent[0].startTimestamp, start);

    // A 256-byte details text is refused: nothing is sent and the stored record keeps the 255-byte
    // details.
    SetPresenceDetails(std::string(256, 'y'));
    EXPECT_EQ(scope.client.sent.size(), 1u);
    EXPECT_EQ(GetPresenceRecord().details, longest);

    SetPresenceDetails("Forest of gears");
    // Returning to "On menu" details keeps the start time and image key of the first menu
    // presence.
    SetPresenceDetails("On menu");
    ASSERT_EQ(scope.client.sent.size(), 3u);
    EXPECT_EQ(scope.client.sent[2].details, "On menu");
    EXPECT_EQ(scope.client.sent[2].startTimestamp, start);
    EXPECT_EQ(scope.client.sent[2].largeImageKey, "kestrun_splash2");
}
