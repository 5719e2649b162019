#pragma once
// A state and a behavior that write every call they receive into one shared
// journal, so tests can compare whole call orders.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behavior.h"
#include "engine/core/GenericState.h"

namespace tarn::test {

using Journal = std::vector<std::string>;

class RecordingState : public State {
public:
    RecordingState(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    ~RecordingState() override { journal.push_back(name + ".~"); }

    void Update(float dt) override {
        lastDt = dt;
        journal.push_back(name + ".Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void Render() override { journal.push_back(name + ".Render"); }
    void Begin() override { journal.push_back(name + ".Begin"); }
    void Finish() override { journal.push_back(name + ".Finish"); }
    void Pause(GenericState* next) override { journal.push_back(name + ".Pause(" + NameOf(next) + ")"); }
    void Resume(GenericState* popped) override { journal.push_back(name + ".Resume(" + NameOf(popped) + ")"); }

    static std::string NameOf(GenericState* state) {
        auto* recording = dynamic_cast<RecordingState*>(state);
        return recording ? recording->name : "?";
    }

    std::string name;
    Journal& journal;
    float lastDt = -1.0f;
    std::function<void(RecordingState&)> onUpdate;
};

// A behavior for engine tests: sets the start flags before anything starts
// (no window, sound, input or scripts unless asked) and records its hooks.
class TestBehavior : public DefaultBehavior {
public:
    TestBehavior(uint32_t flags, Journal& journal) : flags(flags), journal(journal) {}
    bool OnPreInit() override;
    bool OnLoad() override {
        journal.push_back("OnLoad");
        return loadResult;
    }
    // Closes what the engine's own hook closes, as the game's behavior does.
    void OnClose() override {
        journal.push_back("OnClose");
        DefaultBehavior::OnClose();
    }

    uint32_t flags;
    Journal& journal;
    bool loadResult = true;
};

}  // namespace tarn::test
