#include "game/flow/PresenceClient.h"

namespace {
PresenceClient* installedClient = nullptr;
}  // namespace

PresenceClient& GetPresenceClient() {
    // Never destroyed: presence may still change while the process ends.
    static OfflinePresenceClient* const offline = new OfflinePresenceClient();
    return installedClient ? *installedClient : *offline;
}

void SetPresenceClient(PresenceClient* client) {
    installedClient = client;
}
