#pragma once
#include <cstdint>

// One bit per engine service; each is tested again wherever the service is
// used, so a service switched off at start stays off for the whole run.
enum StartFlag : uint32_t {
    kStartSDL = 0x1,
    kStartFonts = 0x2,
    kStartAudio = 0x4,
    kStartScreen = 0x8,
    kStartBaseFiles = 0x10,
    kStartInput = 0x20,
    kStartLines = 0x40,
    kStartConsoleLine = 0x80,
    kStartLua = 0x100,
    kStartThreads = 0x200,
};

// The start-flags word, 0xFFFF unless the pre-init hook changes it.
uint32_t& StartFlags();
inline bool HasStartFlag(uint32_t bit) {
    return (StartFlags() & bit) != 0;
}
