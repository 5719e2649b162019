/*
 * Makes one pool on first use and starts it there; Init starts it once, setting up a single worker
 * record that points back at the pool, and any later call only logs and returns false.
 */
#include "engine/core/ThreadPool.h"

#include "engine/log/Console.h"

ThreadPool& ThreadPool::GetInstance() {
    // The pool logs when it is destroyed at exit: the console must outlive it.
    Console::GetInstance(true);
    static ThreadPool pool;
    // A static initialiser, so Init runs just once, on the first call.
    static const bool initialised = pool.Init();
    (void)initialised;
    return pool;
}

bool ThreadPool::Init() {
    if (started) {
        ConsoleWriteText("[ThreadPool] Attempt to create thread when there are already threads!\n");
        return false;
    }
    ConsoleWriteText("Threads are disabled.\n");
    workerCount = 1;
    workers = std::make_unique<Worker[]>(1);
    workers[0].workerCount = 1;
    workers[0].pool = this;
    started = true;
    return true;
}

ThreadPool::~ThreadPool() {
    if (started) {
        ConsoleWriteText("[ThreadPool] Closing threads!\n");
        started = false;
        ConsoleWriteText("[ThreadPool] Bye!\n");
    }
    jobs.clear();
}
