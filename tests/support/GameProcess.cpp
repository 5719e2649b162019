/*
 * Stages a fresh copy of the game and its content in a numbered folder, spawns it there under
 * stdbuf with a controlled environment, and polls every 20 ms until it exits or its deadline
 * passes. Both output streams go to output.txt in that folder. Collect then reads that file and
 * the game's console.txt into the GameRun. RunProgram shares the spawning and collecting, but runs
 * any command in a given folder with the unchanged environment.
 */
#include "tests/support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/io/BasePath.h"
#include "tests/support/TestFiles.h"

extern char** environ;

namespace tarn::test {
namespace fs = std::filesystem;

namespace {
std::string StageFolder(const std::vector<std::string>& omit, const std::map<std::string, std::string>& files) {
    // The counter lives for the whole test process, so successive calls stage run1, run2 and so
    // on, and no two runs share a folder.
    static int runs = 0;
    const fs::path folder = fs::path(GetBasePath("run" + std::to_string(++runs)));
    const fs::path source(ExecutableFolder());
    fs::create_directories(folder);
    // The base folder is the executable's own: the program is copied, not linked.
    fs::copy_file(source / "kestrun", folder / "kestrun");
    // Adds owner read, write and execute, so the copy can be spawned whatever permissions it kept.
    fs::permissions(folder / "kestrun", fs::perms::owner_all, fs::perm_options::add);
    for (const char* content : {"engine", "lua"}) {
        if (fs::exists(source / content))
            fs::copy(source / content, folder / content, fs::copy_options::recursive);
    }
    for (const fs::path& top : fs::directory_iterator(source)) {
        if (top.extension() == ".kelp")
            fs::copy_file(top, folder / top.filename());
    }
    // Omissions are removed before files are written, so a name given in both ends up holding the
    // written content.
    for (const std::string& name : omit)
        fs::remove_all(folder / name);
    for (const auto& [name, content] : files) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << content;
    }
    return folder.string();
}

// Starts the command in the folder with both output streams into one file.
pid_t Spawn(std::vector<std::string> command, std::vector<std::string> env, const std::string& folder,
            const std::string& outputPath) {
    std::vector<char*> argv;
    // The pointers point into the by-value copies, which outlive the posix_spawn call; each array
    // ends with the null that posix_spawn requires.
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened on the file and 2 is duplicated from it, so both streams share one
    // offset and interleave in the order they were written.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // posix_spawn_file_actions_addchdir_np is a glibc extension; relative paths in the child
    // resolve inside the staged folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

void Collect(GameRun& run, int status, const std::string& outputPath) {
    // A normal exit fills only exitCode and a signal fills only signal; the other keeps its
    // default (-1 or 0).
    if (WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    run.output = ReadText(outputPath);
    run.console = ReadText(run.folder + "/console.txt");
}
}  // namespace

GameRun RunGame(const GameRunOptions& options) {
    GameRun run;
    run.folder = StageFolder(options.omit, options.files);
    const std::string outputPath = run.folder + "/output.txt";

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The key is the text before the first '='; for an entry without '=', npos takes the whole
        // entry.
        const std::string key = entry.substr(0, entry.find('='));
        // What the run's clock is comes from the options alone, never from
        // the shell the tests were started in.
        if (!options.env.count(key) && key != "TARN_TEST_FRAMES" && key != "ASAN_OPTIONS" &&
            key != "TARN_TEST_FRAME_MS" && key != "TARN_TEST_SEED")
            envStrings.push_back(entry);
    }
    for (const auto& [key, value] : options.env)
        envStrings.push_back(key + "=" + value);
    // With 0 frames no limit is passed, and any inherited TARN_TEST_FRAMES was already dropped
    // above.
    if (options.frames > 0)
        envStrings.push_back("TARN_TEST_FRAMES=" + std::to_string(options.frames));
    if (!options.env.count("TARN_TEST_SEED"))
        envStrings.push_back("TARN_TEST_SEED=" + std::to_string(TestClockSeed()));
    if (!options.env.count("TARN_TEST_FRAME_MS") && options.frameMilliseconds > 0)
        envStrings.push_back("TARN_TEST_FRAME_MS=" + std::to_string(options.frameMilliseconds));
    envStrings.push_back("TARN_NO_DIALOGS=1");
    // stdbuf preloads its own library; a sanitized build must accept that.
    if (!options.env.count("ASAN_OPTIONS")) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        // An inherited value is extended: "detect_leaks=1" becomes
        // "detect_leaks=1:verify_asan_link_order=0".
        envStrings.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                             "verify_asan_link_order=0");
    }

    // Line-buffered standard output, so the run can be watched while it goes.
    std::vector<std::string> argStrings = {"/usr/bin/stdbuf", "-oL", run.folder + "/kestrun"};
    argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
    const pid_t pid = Spawn(argStrings, envStrings, run.folder, outputPath);
    // A spawn failure returns the run as it is: exitCode -1, empty output and console, and not
    // timed out.
    if (pid <= 0)
        return run;

    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    int signalsSent = 0;
    std::optional<std::chrono::steady_clock::time_point> startedAt;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        // Past the deadline the child is killed and then reaped, so the run still gets a status
        // and whatever output was written.
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.timedOut = true;
            break;
        }
        if (options.signalAfterStart && signalsSent < options.signalCount) {
            // The output file is read again on each tick until the text appears; the delay counts
            // from when the text was seen, not from the spawn.
            if (!startedAt && ReadText(outputPath).find(options.signalAfterText) != std::string::npos)
                startedAt = std::chrono::steady_clock::now();
            // Once the delay has passed, one signal goes out on each tick until signalCount is
            // reached; with a count of 3, they go about 20 ms apart.
            if (startedAt && std::chrono::steady_clock::now() - *startedAt >= options.signalDelay) {
                kill(pid, options.signalAfterStart);
                ++signalsSent;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Collect(run, status, outputPath);
    return run;
}

GameRun RunProgram(const std::vector<std::string>& command, const std::string& folder,
                   std::chrono::seconds timeout) {
    GameRun run;
    run.folder = folder;
    const std::string outputPath = folder + "/output.txt";
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    const pid_t pid = Spawn(command, envStrings, folder, outputPath);
    if (pid <= 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Collect(run, status, outputPath);
    return run;
}

}  // namespace tarn::test
