#pragma once
// What the game publishes as its rich presence: "Slashing robots", on the
// menu or in a level (the level's presence text), since the first menu
// presence of the run.
#include <string>

#include "game/flow/PresenceClient.h"

// The game's presence settings, chosen when the program is built.
struct PresenceSettings {
    std::string applicationId;
    std::string storeApplicationId;
    std::string largeImageText;
};
const PresenceSettings& GetPresenceSettings();

// Starts the client with the settings' ids.
void StartPresence();
// A fresh record "On menu", starting now.
void UpdateMenuPresence();
// Sends the record again with new details; the start time stays. A text of
// 256 bytes or more is ignored.
void SetPresenceDetails(std::string text);
// The client's ready handler.
void OnPresenceReady();
// The record sent last.
const PresenceRecord& GetPresenceRecord();

namespace tarn::presence {
constexpr const char* kState = "Slashing robots";
constexpr const char* kMenuDetails = "On menu";
constexpr const char* kLargeImageKey = "kestrun_splash2";
constexpr const char* kSmallImageKey = "badge_6";
constexpr size_t kMaxDetailsLength = 255;
}  // namespace tarn::presence
