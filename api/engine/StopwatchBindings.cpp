/*
 * Makes Stopwatch a script class, built with no arguments, exposing its Get, Reset and Set
 * methods.
 */
#include "api/engine/ClassBindings.h"
#include "engine/time/Stopwatch.h"
#include "script/binding/Registration.h"

void RegisterStopwatchClass() {
    const std::string name = "Stopwatch";
    RegisterClass<Stopwatch>(name, tarn::api::MakeDefaultOwned<Stopwatch>);
    RegisterMethod<Stopwatch>(name, "Get", &Stopwatch::Get);
    RegisterMethod<Stopwatch>(name, "Reset", &Stopwatch::Reset);
    // The script's int32_t is converted to uint32_t, so -1 arrives as 4294967295.
    RegisterMethod<Stopwatch>(name, "Set", [](Stopwatch* watch, int32_t ms) { watch->Set(static_cast<uint32_t>(ms)); });
}
