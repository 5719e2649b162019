/*
 * Copies the demo packages and level scripts that the build places beside the test executable into
 * the base folder, and mounts each package through the resource manager under its alias;
 * MountDemoPackages stops at the first failure and reports it as a test failure.
 */
#include "tests/support/DemoPackages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "tests/support/TestFiles.h"

namespace tarn::test {

bool MountDemoPackage(const std::string& file, const std::string& alias) {
    std::error_code error;
    // With the error_code overload a failed copy does not throw, so it becomes a false return, and
    // Load is only tried after a good copy.
    std::filesystem::copy_file(ExecutableFolder() + file, GetBasePath(file),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error && ResourceManager::GetInstance().Load(file, alias);
}

bool MountDemoPackages() {
    for (const auto& [file, alias] : {std::pair{"data.kelp", "kestrun"}, std::pair{"pallet.kelp", "pallet"},
                                      std::pair{"snd.kelp", "sound"}, std::pair{"bgm.kelp", "bgmusic"}})
        if (!MountDemoPackage(file, alias)) {
            ADD_FAILURE() << "cannot mount " << file;
            return false;
        }
    return true;
}

void CopyDemoLevelScript(const std::string& name) {
    const std::string script = "lua/levels/" + name + ".lua";
    std::filesystem::create_directories(GetBasePath("lua/levels"));
    // Without an error_code, this copy throws std::filesystem::filesystem_error when the script
    // cannot be copied.
    std::filesystem::copy_file(ExecutableFolder() + script, GetBasePath(script),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace tarn::test
