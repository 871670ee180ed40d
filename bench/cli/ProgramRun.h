#pragma once

#include "testing/SilencedProcess.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace benchprogram
{

// Runs the program with `args` and VANTOR_HOME set to `home`, its output discarded; true when it succeeds.
inline bool runProgram(const std::vector<std::string>& args, const std::filesystem::path& home)
{
    std::vector<std::string> words{VANTOR_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> variables{"VANTOR_HOME=" + home.string()};
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with("VANTOR_HOME=")) variables.emplace_back(*e);
    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const pid_t pid = SilencedProcess::spawn(words, environment.data());
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times the program's runs with `args`: cold (state.range(0) == 0) in a fresh VANTOR_HOME `home` each time,
// without saved FFT wisdom; warm (1) in a home a run before left.
inline void timeStarts(benchmark::State& state, const std::vector<std::string>& args,
                       const std::filesystem::path& home)
{
    const bool warm = state.range(0) == 1;
    if (warm && !runProgram(args, home)) state.SkipWithError("the program failed");
    for (auto _ : state)
    {
        if (!warm)
        {
            state.PauseTiming();
            std::filesystem::remove_all(home);
            state.ResumeTiming();
        }
        if (!runProgram(args, home))
        {
            state.SkipWithError("the program failed");
            break;
        }
    }
    state.SetLabel(warm ? "warm" : "cold");
}

} // namespace benchprogram
