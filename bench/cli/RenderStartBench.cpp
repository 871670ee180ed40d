#include "bench/cli/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// One block of silence: 256 frames of 16-bit mono at 48 kHz.
void writeOneBlock(const fs::path& path)
{
    constexpr std::uint32_t frames = 256, rate = 48000, dataBytes = frames * 2;
    const auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    u32(out, 36 + dataBytes);
    out << "WAVEfmt ";
    u32(out, 16);
    u16(out, 1); // PCM
    u16(out, 1); // mono
    u32(out, rate);
    u32(out, rate * 2);
    u16(out, 2);
    u16(out, 16);
    out << "data";
    u32(out, dataBytes);
    out << std::string(dataBytes, '\0');
}

// The whole start of `vantor render` up to its first block, as a user runs it: the program renders one
// block of 256 frames at 48 kHz through the default rig and exits, so what is timed is starting, loading the
// resource pack, composing and preparing the rig and the first block. Cold and warm as `timeStarts` says.
void renderStart(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("vantor-render-start-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path input = folder / "block.wav", output = folder / "out.wav";
    writeOneBlock(input);
    const std::vector<std::string> args{"render", "--tail", "0", input.string(), output.string()};
    benchprogram::timeStarts(state, args, folder / "home");
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(renderStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
