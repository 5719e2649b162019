// A program that faults while its allocator's lock is taken, the way a
// damaged heap crashes inside malloc. Every allocation here goes through one
// lock that its own holder cannot take again, so any allocation on the way
// to the crash report hangs.
//   crash_in_allocator inside  - faults inside an allocation, holding the lock
//   crash_in_allocator other   - another thread keeps the lock, main faults
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <thread>

#include "engine/core/CrashHandler.h"
#include "engine/io/BasePath.h"
#include "engine/log/Console.h"

namespace {
pthread_mutex_t allocatorLock = PTHREAD_MUTEX_INITIALIZER;
std::atomic<bool> faultInside{false};

[[gnu::no_sanitize("undefined", "address")]] void WriteThroughNull() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

struct Locked {
    Locked() {
        pthread_mutex_lock(&allocatorLock);
        if (faultInside.load())
            WriteThroughNull();
    }
    ~Locked() { pthread_mutex_unlock(&allocatorLock); }
};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// The C allocator as well (the sanitizers bring their own): the standard
// streams, SDL and the C library reach it directly.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    Locked locked;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Locked locked;
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    Locked locked;
    return __libc_realloc(block, size);
}
void free(void* block) {
    Locked locked;
    __libc_free(block);
}
}
void* RawAllocate(size_t size) {
    return __libc_malloc(size);
}
void RawFree(void* block) {
    __libc_free(block);
}
#else
void* RawAllocate(size_t size) {
    return std::malloc(size);
}
void RawFree(void* block) {
    std::free(block);
}
#endif

void* operator new(size_t size) {
    Locked locked;
    if (void* block = RawAllocate(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    Locked locked;
    RawFree(block);
}
void operator delete[](void* block) noexcept {
    operator delete(block);
}
void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}
void operator delete[](void* block, size_t) noexcept {
    operator delete(block);
}

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    SetBasePath(std::filesystem::current_path().string() + "/");
    Console::GetInstance(true);
    InstallCrashHandler();
    if (std::strcmp(argv[1], "inside") == 0) {
        faultInside = true;
        // Through a volatile pointer: the allocation must not be optimised away.
        void* (*volatile allocate)(size_t) = static_cast<void* (*)(size_t)>(::operator new);
        allocate(16);
    } else if (std::strcmp(argv[1], "other") == 0) {
        std::atomic<bool> held{false};
        std::thread holder([&held] {
            pthread_mutex_lock(&allocatorLock);
            held = true;
            for (;;)
                pause();
        });
        holder.detach();
        while (!held)
            std::this_thread::yield();
        WriteThroughNull();
    }
    return 3;
}
