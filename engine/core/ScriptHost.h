#pragma once
// What the engine asks of the script runtime. The runtime is built on top of
// the engine, so it installs itself here before Game::init; without a host
// the engine runs with no scripts at all.
class GenericState;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Brings the scripts up at the end of start-up and down during Close.
    virtual void Startup() = 0;
    virtual void Close() = 0;
    // The timed events of the update and render kinds, once per frame.
    virtual void RunUpdateEvents(float dt) = 0;
    virtual void RunRenderEvents() = 0;
    // A state was queued on top of `top` (null: the stack is empty).
    virtual void StatePushed(const GenericState* state, const GenericState* top) = 0;
    // A finished state left the stack; it is deleted right after.
    virtual void StatePopped(const GenericState* state) = 0;
};

// Null until a runtime installs itself; the host must outlive the engine.
ScriptHost* GetScriptHost();
void SetScriptHost(ScriptHost* host);
