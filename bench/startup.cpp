// Start-up of the program: from launch until the title screen has run its loading sequence, over the
// sample world beside the program and over a larger generated one. The program runs as a child
// process on the offscreen platform with "-benchmark-startup", which ends it right after loading.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_world.h"
#include "core/error.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// One launch of the program; answers the milliseconds until it ended after a complete loading.
double launch(const fs::path& program, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program.string(), flag = "-benchmark-startup";
    char* argv[] = {path.data(), flag.data(), nullptr};

    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) kvr::raise("cannot start %s", path);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    std::ifstream in(log);
    std::stringstream out;
    out << in.rdbuf();
    // A copy of the program already running makes this one defer to it and end at once.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        out.str().find("start-up complete") == std::string::npos)
        kvr::raise("%s did not finish its start-up (is another copy running?)", path);
    return ms;
}

void measure(const char* name, const fs::path& program, const fs::path& log, int runs) {
    launch(program, log);  // a first launch fills the file cache, as on a machine that ran it before
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(launch(program, log));
    std::sort(times.begin(), times.end());
    std::printf("%-14s launch to title screen: median %7.1f ms, best %7.1f ms (%d runs)\n", name,
                times[times.size() / 2], times.front(), runs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int largeScale = argc > 1 ? std::max(2, std::atoi(argv[1])) : 4;
    const fs::path root = fs::temp_directory_path() / ("kvr_bench_startup_" + std::to_string(::getpid()));
    const fs::path large = root / "large";
    const fs::path log = root / "stdout.txt";
    int code = 0;
    try {
        fs::create_directories(root);
        // The program folder is the executable's: the default world lies beside the built program,
        // the large one gets its own copy of the program.
        measure("default world", KVR_KELVORA, log, 7);
        if (!kvr::bench::generateWorld(large, largeScale)) throw kvr::Error("the generator failed");
        fs::copy_file(KVR_KELVORA, large / "kelvora");
        measure(("scale " + std::to_string(largeScale)).c_str(), large / "kelvora", log, 7);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        code = 1;
    }
    fs::remove_all(root);
    return code;
}
