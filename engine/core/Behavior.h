#pragma once
#include <cstdint>

// How the engine calls the game: at start-up, every rendered frame, on
// window events and at shut-down.
class Behavior {
public:
    virtual ~Behavior() = default;
    // False ends the program with exit code 1.
    virtual bool OnLoad() = 0;
    virtual void OnClose() = 0;
    // True: the screen then refits its target to the new size.
    virtual bool OnResize(int32_t width, int32_t height) = 0;
    virtual void OnFocus(bool gained) = 0;
    virtual void OnRestore() = 0;
    virtual void OnPostRender() = 0;
};

// The engine's own behavior; the game derives from it and falls back on it
// for the hooks it leaves alone.
class DefaultBehavior : public Behavior {
public:
    static DefaultBehavior& GetInstance();

    bool OnLoad() override;
    void OnClose() override;
    bool OnResize(int32_t width, int32_t height) override;
    void OnFocus(bool gained) override;
    void OnRestore() override;
    void OnPostRender() override;
    // False stops start-up before anything is started.
    virtual bool OnPreInit();
};
