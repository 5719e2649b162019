// g_level's view of the combo: one getter or setter per field of the
// game-wide combo record, the combo state word and the two loose values
// beside them. None checks the combo's phase or its value: what a script
// writes mid-combo counts at the combo code's next read.
#include "api/game/CurrentLevel.h"
#include "api/game/GameApiBindings.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"
#include "script/convert/Numbers.h"

namespace {

constexpr const char* kTable = "g_level";

ComboStatus& Combo() {
    return GameWide().comboStatus;
}

void ResetOriginalCameraPosition() {
    if (GameLevel* level = tarn::api::CurrentLevel())
        Combo().originalCameraPosition = {level->cameraRect.x, level->cameraRect.y};
}

void SetSpeedUp(float v) {
    Combo().speedUp = v;
}

// The hero, the target's way up and the keys.
void RegisterMotion() {
    RegisterTableFunction(kTable, "SetComboStatus_speedUp", SetSpeedUp);
    RegisterTableFunction(kTable, "GetComboStatus_speedUp", [] { return Combo().speedUp; });
    RegisterTableFunction(kTable, "SetComboStatus_target", [](GameObject* obj) { Combo().target = obj; });
    RegisterTableFunction(kTable, "GetComboStatus_target", [] { return Combo().target; });
    RegisterTableFunction(kTable, "SetComboStatus_playerStarted", [](float v) { Combo().playerStarted = v; });
    RegisterTableFunction(kTable, "GetComboStatus_playerStarted", [] { return Combo().playerStarted; });
    RegisterTableFunction(kTable, "SetComboStatus_originalX",
                          [](float v) { Combo().originalX = tarn::script::NumberToInt32(v); });
    RegisterTableFunction(kTable, "GetComboStatus_originalX", [] { return Combo().originalX; });
    RegisterTableFunction(kTable, "SetComboStatus_AttackReady", [](bool b) { Combo().AttackReady = b; });
    RegisterTableFunction(kTable, "GetComboStatus_AttackReady", [] { return Combo().AttackReady; });
    RegisterTableFunction(kTable, "SetComboStatus_AttackTurn", [](bool b) { Combo().AttackTurn = b; });
    RegisterTableFunction(kTable, "GetComboStatus_AttackTurn", [] { return Combo().AttackTurn; });
    RegisterTableFunction(kTable, "SetComboStatus_timer", [](float v) { Combo().timer = v; });
    RegisterTableFunction(kTable, "GetComboStatus_timer", [] { return Combo().timer; });
    RegisterTableFunction(kTable, "SetComboStatus_oldCameraSpeed", [](float v) { Combo().oldCameraSpeed = v; });
    RegisterTableFunction(kTable, "GetComboStatus_oldCameraSpeed", [] { return Combo().oldCameraSpeed; });
    RegisterTableFunction(kTable, "SetComboStatus_comboHits", [](int32_t n) { Combo().comboHits = n; });
    RegisterTableFunction(kTable, "GetComboStatus_comboHits", [] { return Combo().comboHits; });
    RegisterTableFunction(kTable, "SetComboStatus_randomKey", [](int32_t k) { Combo().randomKey = k; });
    RegisterTableFunction(kTable, "GetComboStatus_randomKey", [] { return Combo().randomKey; });
    RegisterTableFunction(kTable, "SetComboStatus_keyFrame", [](int32_t n) { Combo().keyFrame = n; });
    RegisterTableFunction(kTable, "GetComboStatus_keyFrame", [] { return Combo().keyFrame; });
    // A draw from the key bag; the expected key stays as it is.
    RegisterTableFunction(kTable, "GetComboStatus_GenerateKey", [] { return Combo().GenerateKey(); });
    RegisterTableFunction(kTable, "SetComboStatus_dir", [](int32_t d) { Combo().dir = d; });
    RegisterTableFunction(kTable, "GetComboStatus_dir", [] { return Combo().dir; });
}

// The switches, the whole-record reset, the camera and the combo state.
void RegisterCourse() {
    RegisterTableFunction(kTable, "SetComboStatus_isFreeCombo", [](bool b) { Combo().isFreeCombo = b; });
    RegisterTableFunction(kTable, "SetComboStatus_pauseParticles", [](bool b) { Combo().pauseParticles = b; });
    RegisterTableFunction(kTable, "SetComboStatus_followDuringCombo",
                          [](bool b) { Combo().followDuringCombo = b; });
    // A fresh record; the combo state, useCamera and the follow-back flag
    // are not part of it.
    RegisterTableFunction(kTable, "ResetComboStatus", [] { Combo() = ComboStatus(); });
    RegisterTableFunction(kTable, "SetComboStatus_started", [](float v) { Combo().started = v; });
    RegisterTableFunction(kTable, "GetComboStatus_started", [] { return Combo().started; });
    RegisterTableFunction(kTable, "Reset_originalCameraPosition", ResetOriginalCameraPosition);
    RegisterTableFunction(kTable, "GetComboStatus_originalCameraPosition",
                          [] { return Combo().originalCameraPosition; });
    RegisterTableFunction(kTable, "SetComboStatus_posTarget", [](GenericPoint<float> p) { Combo().posTarget = p; });
    RegisterTableFunction(kTable, "GetComboStatus_posTarget", [] { return Combo().posTarget; });
    RegisterTableFunction(kTable, "SetComboStatus_cameraSpeed", [](float v) { Combo().cameraSpeed = v; });
    RegisterTableFunction(kTable, "GetComboStatus_cameraSpeed", [] { return Combo().cameraSpeed; });
    RegisterTableFunction(kTable, "SetComboStatus_finalSpr", [](int32_t n) { Combo().finalSpr = n; });
    RegisterTableFunction(kTable, "GetComboStatus_finalSpr", [] { return Combo().finalSpr; });
    RegisterTableFunction(kTable, "SetComboStatus_useCamera", [](int32_t n) { GameWide().comboUseCamera = n; });
    RegisterTableFunction(kTable, "SetComboStatus_backScript", [](std::string name) { Combo().backScript = name; });
    RegisterTableFunction(kTable, "CanFollowBackOnCombo",
                          [] { return GameWide().followBackOnCombo ? int32_t{1} : int32_t{0}; });
    RegisterTableFunction(kTable, "GetComboState", [] { return GameWide().comboState; });
    RegisterTableFunction(kTable, "SetComboState", [](int32_t s) { GameWide().comboState = s; });
    // Entered a second time with the same body, as the table always had it.
    RegisterTableFunction(kTable, "SetComboStatus_speedUp", SetSpeedUp);
}

}  // namespace

void RegisterComboFunctions() {
    RegisterMotion();
    RegisterCourse();
}
