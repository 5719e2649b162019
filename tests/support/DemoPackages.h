#pragma once
// The demo content the build packs beside the tests, mounted and copied as
// the game does, for tests of every layer that draw or play the demo's own
// pictures, sounds and scripts.
#include <string>

namespace tarn::test {

// Mounts a copy of a package built beside the tests under the alias.
bool MountDemoPackage(const std::string& file, const std::string& alias);
// Mounts the four demo packages under the names the game gives them
// ("kestrun", "pallet", "sound", "bgmusic"); false when one fails.
bool MountDemoPackages();
// Copies a demo level's script ("lua/levels/NAME.lua") from beside the
// tests to where the level loads it.
void CopyDemoLevelScript(const std::string& name);

}  // namespace tarn::test
