#include "script/runtime/EventScheduler.h"

#include <cstdint>
#include <vector>

EventScheduler& EventScheduler::GetInstance() {
    static EventScheduler scheduler;
    return scheduler;
}

int64_t EventScheduler::Add(std::function<void()> callable, float delay, int32_t count) {
    const int64_t id = ++lastId;
    ScheduledEvent& event = events[id];
    event.interval = delay;
    event.remaining = delay;
    // n gives n + 1 calls; the largest count cannot, and gives as many
    // calls as the count says.
    event.repeats = count < INT32_MAX ? count + 1 : INT32_MAX;
    event.kind = ExecOnUpdate;
    event.callable = callable ? std::make_shared<std::function<void()>>(std::move(callable)) : nullptr;
    return id;
}

// An event's call may add, stop, change or remove events, or clear the whole
// table. The walk therefore goes by id (finding the next id afresh after each
// call), never holds a reference across a call, and keeps the running
// callable alive through its own share of it. It covers only the events that
// were there when it began: an event added by a call waits for the next
// frame, so an event that adds itself again cannot keep the frame from ending.
void EventScheduler::RunDue(float dt, ExecTimeDef kind) {
    const int64_t lastBefore = lastId;
    for (auto it = events.begin(); it != events.end();) {
        const int64_t id = it->first;
        if (id > lastBefore)
            break;
        ScheduledEvent& event = it->second;
        if (kind == ExecOnUpdate)
            event.remaining -= dt;
        if (event.remaining <= 0.0f && event.callable && event.kind == kind) {
            event.remaining = event.interval;
            if (event.MayRun()) {
                if (event.repeats != -1)
                    --event.repeats;
                const std::shared_ptr<std::function<void()>> running = event.callable;
                (*running)();
            }
        }
        it = events.upper_bound(id);
    }
}

void EventScheduler::RunUpdateEvents(float dt) {
    RunDue(dt, ExecOnUpdate);
}

// Every finished event leaves here: none can run again, and a script that
// adds events at a steady rate must not grow the table (and each frame's
// walk of it) without end.
void EventScheduler::RunRenderEvents() {
    RunDue(0.0f, ExecOnRender);
    // The callables go after the table is consistent again: their
    // destructors may reach back into it (a script event releasing its
    // references).
    std::vector<std::shared_ptr<std::function<void()>>> removed;
    for (auto it = events.begin(); it != events.end();) {
        if (it->second.IsFinished()) {
            removed.push_back(std::move(it->second.callable));
            it = events.erase(it);
        } else {
            ++it;
        }
    }
}

int32_t EventScheduler::Clear() {
    int32_t pending = 0;
    for (const auto& [id, event] : events)
        if (event.remaining > 0.0f)
            ++pending;
    std::map<int64_t, ScheduledEvent> removed;
    removed.swap(events);
    return pending;
}

void EventScheduler::Stop(int64_t id) {
    events[id].repeats = -2;
}

void EventScheduler::SetExecutionTime(int64_t id, ExecTimeDef kind) {
    events[id].kind = kind;
}

const ScheduledEvent* EventScheduler::Find(int64_t id) const {
    const auto it = events.find(id);
    return it == events.end() ? nullptr : &it->second;
}
