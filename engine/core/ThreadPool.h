#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

// The engine's thread pool runs with threads disabled: starting it makes one
// idle worker record and no thread, and no job is ever given to it. All the
// work of the program runs on the main thread.
class ThreadPool {
public:
    using Job = std::function<void()>;

    struct Worker {
        int32_t workerCount = 0;
        ThreadPool* pool = nullptr;
        Job job;
        std::deque<Job> jobs;
    };

    // The first use makes the pool and starts it.
    static ThreadPool& GetInstance();
    bool Init();

    bool IsStarted() const { return started; }
    int32_t GetWorkerCount() const { return workerCount; }

    ~ThreadPool();

private:
    ThreadPool() = default;

    std::deque<Job> jobs;
    bool started = false;
    int32_t workerCount = 0;
    std::unique_ptr<Worker[]> workers;
};
