#pragma once
// How the picture reaches the screen, from the settings: the window scale or
// full screen ("resolution"), the palette mode ("palletmode") and vertical
// sync ("vsync"). The start-up applies all three; the options screen applies
// each new choice at once. Vsync is applied from the frame: a change asked
// for with SetVsync takes effect on the next frame.
#include <cstdint>

// 1 to 4: a window of 160 × 144 times the scale, centred on its display;
// 5: full screen at the desktop's size. Below 1: the stored setting. A stored value out of range
// is repaired to 4 and saved; a scale the caller gives is not stored.
void ApplyResolution(int32_t scale);
// 0: each level uses its own palette; 1 to 9: that numbered palette
// everywhere. Below 0: the stored setting. With reload, the palette's
// colours are loaded again at once. The mode is not stored.
void ApplyPaletteMode(int32_t mode, bool reload);
// Applies the stored vsync setting once, and again after each SetVsync: 1
// asks for adaptive sync, then plain sync; any other value turns it off. A
// request the driver refuses flips the stored value, so that the next start
// tries the other mode.
void ApplyVsyncSetting();
// Stores the value (below 0: the stored one) and applies it on the next
// frame.
void SetVsync(int32_t value);
// -1 while a change is pending, else the value applied last.
int32_t GetVsyncRequest();

// What asks the driver for a swap interval (0 on success, as SDL answers)
// and what reads the interval in use. Null: the window's context.
using SwapIntervalFunction = int (*)(int interval);
using CurrentSwapIntervalFunction = int (*)();
void SetSwapIntervalFunction(SwapIntervalFunction function, CurrentSwapIntervalFunction current = nullptr);
