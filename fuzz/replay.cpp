// Replays the committed corpora of the fuzz targets without libFuzzer, with
// the normal compiler, so that every build's tests run them:
//   fuzz_replay <target> <file or folder>...
// Every file (folders: their files, in name order) is fed once to the
// target's entry point. A failed check aborts the run; the input being run
// is named first on the error output.

#include "replay_targets.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

char g_current[4096];

extern "C" void NameInput(int Signal)
{
    const char head[] = "fuzz_replay: failed on ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, g_current, strlen(g_current));
    (void)!write(2, "\n", 1);
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

std::vector<std::filesystem::path> Inputs(int Argc, char **Argv)
{
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < Argc; ++i) {
        const std::filesystem::path p(Argv[i]);
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> inFolder;
            for (const auto &e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file())
                    inFolder.push_back(e.path());
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(p);
        }
    }
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: fuzz_replay <target> <file or folder>...\n");
        return 2;
    }
    const ReplayTarget *target = nullptr;
    for (const ReplayTarget &t : kReplayTargets)
        if (strcmp(t.Name, argv[1]) == 0)
            target = &t;
    if (!target) {
        fprintf(stderr, "fuzz_replay: no target %s\n", argv[1]);
        return 2;
    }
    const std::vector<std::filesystem::path> files = Inputs(argc, argv);
    if (files.empty()) {
        fprintf(stderr, "fuzz_replay: no input\n");
        return 2;
    }
    for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(s, NameInput);
    if (target->Initialize) {
        int initArgc = 1;
        char **initArgv = argv;
        target->Initialize(&initArgc, &initArgv);
    }
    const auto start = std::chrono::steady_clock::now();
    size_t bytes = 0;
    for (const std::filesystem::path &f : files) {
        snprintf(g_current, sizeof g_current, "%s", f.c_str());
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            fprintf(stderr, "fuzz_replay: cannot read %s\n", f.c_str());
            return 1;
        }
        const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += data.size();
        // a copy of its own, so that a read past the end is caught by the
        // sanitizer build as libFuzzer's would be
        const std::unique_ptr<uint8_t[]> input(new uint8_t[data.size()]);
        std::copy(data.begin(), data.end(), input.get());
        target->TestOneInput(input.get(), data.size());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%s: %zu inputs, %zu bytes, %.2f s\n", target->Name, files.size(), bytes, seconds);
    fflush(stdout);
    // The targets' own statics (an application object among them) are
    // never torn down, as under libFuzzer.
    std::_Exit(0);
}
