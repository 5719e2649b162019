#pragma once
// The flash a hit gives an enemy or a boss: the picture drawn in the
// palette's lightest colour through the game's hit-flash program.
namespace hitflash {

// Makes the hit-flash program current with its "ToColor" set to the
// palette's lightest colour. False, with nothing made current, while the
// program is not loaded: the picture is then drawn plainly.
bool Begin();
// Ends a drawing Begin started: the program in use is recorded as the
// engine's last program and no program stays current.
void End();

}  // namespace hitflash
