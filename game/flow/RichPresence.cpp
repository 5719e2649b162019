/*
 * Builds the game's presence record and sends it through the installed presence client. A single
 * shared record is kept, so later detail changes go out with the same state, images and start
 * time.
 */
#include "game/flow/RichPresence.h"

#include <ctime>

#include "engine/log/Console.h"

using namespace tarn::presence;

namespace {
// Function-local static, so one record lives for the whole run.
PresenceRecord& Record() {
    static PresenceRecord record;
    return record;
}
}  // namespace

const PresenceSettings& GetPresenceSettings() {
    // The build sets these (cmake -D KESTRUN_PRESENCE_...).
    static const PresenceSettings settings{KESTRUN_PRESENCE_APP_ID, KESTRUN_PRESENCE_STORE_ID,
                                           KESTRUN_PRESENCE_CAPTION};
    return settings;
}

void StartPresence() {
    const PresenceSettings& settings = GetPresenceSettings();
    GetPresenceClient().Initialize(settings.applicationId, settings.storeApplicationId, OnPresenceReady);
}

void UpdateMenuPresence() {
    PresenceRecord& record = Record();
    // Starting from a blank record drops details from any earlier level before the menu fields are
    // set.
    record = PresenceRecord();
    record.state = kState;
    record.details = kMenuDetails;
    // Calendar seconds from now. SetPresenceDetails never touches this, so the start time lasts
    // until the next menu update.
    record.startTimestamp = static_cast<int64_t>(std::time(nullptr));
    record.largeImageKey = kLargeImageKey;
    record.largeImageText = GetPresenceSettings().largeImageText;
    record.smallImageKey = kSmallImageKey;
    record.instance = 1;
    GetPresenceClient().UpdatePresence(record);
}

void SetPresenceDetails(std::string text) {
    // A length of 255 is still sent. At 256 the call returns without changing or resending the
    // record.
    if (text.size() > kMaxDetailsLength)
        return;
    Record().details = std::move(text);
    // The whole shared record is sent again, not just the new details.
    GetPresenceClient().UpdatePresence(Record());
}

void OnPresenceReady() {
    Console::GetInstance(true).PrintLine("discord ready? :D");
}

const PresenceRecord& GetPresenceRecord() {
    return Record();
}
