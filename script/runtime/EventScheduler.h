#pragma once
// Timed events: callables that run after a delay, once or repeatedly, kept
// in one table keyed by an id that is never reused within a run. Delays are
// in the frame's time-step unit (1.0 is 100 ms).
#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// Which frame pass runs an event once it is due.
enum ExecTimeDef : int32_t {
    ExecOnUpdate = 0,
    ExecOnRender = 1,
};

struct ScheduledEvent {
    float interval = 0.0f;   // restored each time the event comes due
    float remaining = 0.0f;  // counts down by the frame's time step
    int32_t repeats = 0;     // calls still allowed; -1 without end; otherwise <= 0 is finished
    ExecTimeDef kind = ExecOnUpdate;
    // Shared so that a call in progress keeps its callable alive even when
    // the callable's own call clears or replaces the table.
    std::shared_ptr<std::function<void()>> callable;

    bool IsFinished() const { return repeats <= 0 && repeats != -1; }
    bool MayRun() const { return repeats > 0 || repeats == -1; }
};

class EventScheduler {
public:
    static EventScheduler& GetInstance();

    // count 0 gives one call, n gives n + 1, -2 runs without end, -1 never.
    int64_t Add(std::function<void()> callable, float delay, int32_t count);
    // Counts every event down and runs the due events of the update kind.
    // Both passes walk only the events there when they began: an event
    // added while events run waits for the next frame.
    void RunUpdateEvents(float dt);
    // Runs the due events of the render kind, then removes every finished
    // event.
    void RunRenderEvents();
    // Empties the table; answers how many events still had time left.
    int32_t Clear();

    // Never called again; the render pass removes it. An unknown id gets an
    // empty, stopped event.
    void Stop(int64_t id);
    // Moves the event to another pass; an unknown id gets an empty event.
    void SetExecutionTime(int64_t id, ExecTimeDef kind);

    const ScheduledEvent* Find(int64_t id) const;
    size_t Count() const { return events.size(); }
    int64_t LastId() const { return lastId; }

private:
    EventScheduler() = default;
    void RunDue(float dt, ExecTimeDef kind);

    int64_t lastId = 0;
    std::map<int64_t, ScheduledEvent> events;
};

// g_schedule.AddEvent(function, delay, extra...) and
// g_schedule.LoopEvent(function, delay, count, extra...): the new id, or false.
int ScheduleAddEvent(lua_State* L);
int ScheduleLoopEvent(lua_State* L);
