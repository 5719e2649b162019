#include "game/flow/PresenceClient.h"

#include "engine/log/Console.h"

namespace {
PresenceClient* installedClient = nullptr;
}  // namespace

void LoggingPresenceClient::Initialize(const std::string&, const std::string&, ReadyHandler) {}

void LoggingPresenceClient::UpdatePresence(const PresenceRecord& record) {
    const std::string line = record.state + ": " + record.details;
    if (line == lastLogged)
        return;
    lastLogged = line;
    PrintTagged("PresenceClient::UpdatePresence", line);
}

PresenceClient& GetPresenceClient() {
    // Never destroyed: presence may still change while the process ends.
    static LoggingPresenceClient* const logging = new LoggingPresenceClient();
    return installedClient ? *installedClient : *logging;
}

void SetPresenceClient(PresenceClient* client) {
    installedClient = client;
}
