/*
 * Makes Timer a script class, built with no arguments, whose methods call the Timer's own. Several
 * script names lead to one method: Set to SetDuration, and Reset and Start to Restart.
 */
#include "api/engine/ClassBindings.h"
#include "engine/time/Timer.h"
#include "script/binding/Registration.h"

void RegisterTimerClass() {
    const std::string name = "Timer";
    RegisterClass<Timer>(name, tarn::api::MakeDefaultOwned<Timer>);
    RegisterMethod<Timer>(name, "SetDuration", &Timer::SetDuration);
    RegisterMethod<Timer>(name, "Set", &Timer::SetDuration);
    RegisterMethod<Timer>(name, "Restart", &Timer::Restart);
    RegisterMethod<Timer>(name, "Reset", &Timer::Restart);
    RegisterMethod<Timer>(name, "Start", &Timer::Restart);
    RegisterMethod<Timer>(name, "Get", &Timer::Get);
    RegisterMethod<Timer>(name, "Disable", &Timer::Disable);
    RegisterMethod<Timer>(name, "Enable", &Timer::Enable);
    RegisterMethod<Timer>(name, "IsEnabled", &Timer::IsEnabled);
    RegisterMethod<Timer>(name, "HasFinished", &Timer::HasFinished);
    RegisterMethod<Timer>(name, "Update", &Timer::Update);
    RegisterMethod<Timer>(name, "GetDuration", &Timer::GetDuration);
    // Scripts reach the time member under the name m_time, not time.
    RegisterField<Timer>("m_time", &Timer::time);
}
