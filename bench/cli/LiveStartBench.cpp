#include "bench/cli/ProgramRun.h"
#include "testing/DummyJackServer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// The whole of `vantor live` with the default rig on a dummy JACK server at 48 kHz and 256 frames, as a
// user runs it for the shortest time it allows: starting, loading the resource pack, opening the device,
// composing and preparing the rig, a run of a millisecond and stopping. Cold and warm as
// `timeStarts` says; skipped where jackd is not installed.
void liveStart(benchmark::State& state)
{
    const std::string jackd = realtimetest::findProgram("jackd");
    realtimetest::DummyJackServer server;
    if (jackd.empty() || !server.start(jackd))
    {
        state.SkipWithError("no dummy JACK server");
        return;
    }
    const fs::path home = fs::temp_directory_path() / ("vantor-live-start-" + std::to_string(::getpid()));
    benchprogram::timeStarts(state, {"live", "--backend", "jack", "--seconds", "0.001"}, home);
    fs::remove_all(home);
}

} // namespace

BENCHMARK(liveStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
