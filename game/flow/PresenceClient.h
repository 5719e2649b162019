#pragma once
// The chat service's rich presence: what the game tells a running chat
// client about itself (playing, where, since when). This machine has no
// presence service, so the installed client is one that no chat client
// answers: what it is told has no effect. Another client (a real one, or a
// test's recorder) can be installed in its place.
#include <cstdint>
#include <memory>
#include <string>

// The record a client publishes; fields the game leaves alone stay empty.
struct PresenceRecord {
    std::string state;
    std::string details;
    int64_t startTimestamp = 0;  // calendar time in seconds
    std::string largeImageKey;
    std::string largeImageText;
    std::string smallImageKey;
    int8_t instance = 0;

    bool operator==(const PresenceRecord&) const = default;
};

class PresenceClient {
public:
    // The client's answer once it reaches the chat service.
    using ReadyHandler = void (*)();

    virtual ~PresenceClient() = default;
    // Starts the client under the game's application and store ids.
    virtual void Initialize(const std::string& applicationId, const std::string& storeApplicationId,
                            ReadyHandler ready) = 0;
    // Publishes the record; it replaces the one before.
    virtual void UpdatePresence(const PresenceRecord& record) = 0;
};

// No chat client is running: starting and publishing do nothing, and
// nothing is logged (a normal run without one is no fault).
class OfflinePresenceClient final : public PresenceClient {
public:
    void Initialize(const std::string&, const std::string&, ReadyHandler) override {}
    void UpdatePresence(const PresenceRecord&) override {}
};

// The installed client, or the offline one; never null.
PresenceClient& GetPresenceClient();
// Null goes back to the offline client. The client must outlive its use.
void SetPresenceClient(PresenceClient* client);
