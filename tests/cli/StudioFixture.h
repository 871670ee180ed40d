#pragma once

// The studio's command-line tests: the render files' scratch folder as the user's home, so that the
// projects go to its Documents folder; and what the tests measure of the files a project plays.
#include "tests/cli/CommandRun.h"
#include "tests/platform/ScopedEnvironment.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace clitest
{

struct StudioFiles : RenderFiles
{
    void SetUp() override
    {
        RenderFiles::SetUp();
        environment.set("VANTOR_HOME", (folder / "home").c_str());
    }
    std::filesystem::path documents() const { return folder / "home/data/Documents"; }
    static ChildRun studio(const std::vector<std::string>& args) { return runInChild("studio", args); }
    // The names of the files in a project's audio folder.
    std::vector<std::string> audioFiles(const std::string& project) const
    {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(documents() / project / "Audio", ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    ScopedEnvironment environment;
};

// A sine of `hz` at `amplitude` for `seconds`, at `rate`.
inline std::vector<float> sine(double hz, float amplitude, double seconds, double rate)
{
    std::vector<float> samples(size_t(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return samples;
}

// The first channel of a file and its rate.
struct Channel
{
    std::vector<float> samples;
    double rate = 0.0;
};

inline Channel firstChannel(const std::filesystem::path& file)
{
    Channel channel;
    auto channels = readAll(file.string(), channel.rate);
    if (!channels.empty()) channel.samples = std::move(channels[0]);
    return channel;
}

// The samples from `from` to `to` seconds.
inline std::vector<float> span(const Channel& channel, double from, double to)
{
    const auto at = [&](double seconds)
    { return std::min(size_t(seconds * channel.rate), channel.samples.size()); };
    return {channel.samples.begin() + long(at(from)), channel.samples.begin() + long(at(to))};
}

// A steady tone's frequency from its first to its last rising zero crossing, each placed between its two
// samples.
inline double pitchOf(const std::vector<float>& x, double rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
        {
            last = double(i - 1) + double(x[i - 1] / (x[i - 1] - x[i]));
            if (first < 0.0) first = last;
            ++crossings;
        }
    return crossings > 1 ? double(crossings - 1) * rate / (last - first) : 0.0;
}

// From the first to the last sample above a hundredth of the peak (-40 dB), in seconds.
inline double soundingSeconds(const Channel& channel)
{
    const auto& x = channel.samples;
    float peak = 0.0f;
    for (float s : x)
        peak = std::max(peak, std::abs(s));
    const auto loud = [peak](float s) { return std::abs(s) > 0.01f * peak; };
    const auto first = std::find_if(x.begin(), x.end(), loud);
    const auto last = std::find_if(x.rbegin(), x.rend(), loud);
    return first == x.end() ? 0.0 : double(std::distance(first, last.base())) / channel.rate;
}

inline double powerOf(const std::vector<float>& x)
{
    double sum = 0.0;
    for (float s : x)
        sum += double(s) * double(s);
    return x.empty() ? 0.0 : sum / double(x.size());
}

// The share of the power of a tone of fundamental `hz` that lies outside the fundamental, in dB: what a
// drive adds as harmonics.
inline double harmonicShareDb(const std::vector<float>& x, double hz, double rate)
{
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double phase = 2.0 * std::numbers::pi * hz * double(i) / rate;
        re += double(x[i]) * std::cos(phase);
        im += double(x[i]) * std::sin(phase);
    }
    const double n = double(x.size());
    const double total = powerOf(x);
    const double fundamental = 2.0 * (re * re + im * im) / (n * n);
    return 10.0 * std::log10(std::max(total - fundamental, 1e-20) / std::max(total, 1e-20));
}

} // namespace clitest
