// vantor render: an audio file through the rig engine, offline.
#include "cli/AudioInput.h"
#include "cli/AudioOutput.h"
#include "cli/Command.h"
#include "cli/ResolvedPath.h"
#include "cli/ResourcePacks.h"
#include "cli/RigOptions.h"
#include "cli/RigRender.h"

#include <cstdio>
#include <optional>

namespace
{
bool fail(const std::string& message)
{
    std::fprintf(stderr, "vantor render: %s\n", message.c_str());
    return false;
}

int failWith(int code, const std::string& message)
{
    fail(message);
    return code;
}

constexpr const char* usage =
    "usage: vantor render [--empty] [--preset NAME|FILE] [--block N] [--amp INDEX] [--cab ROW] [--stomp "
    "SLOT=INDEX]... [--post SLOT=INDEX]...\n"
    "                     [--set SECTION:ID=VALUE]... [--quality low|full] "
    "[--oversampling on|off] IN OUT\n"
    "  --quality       the amp's full circuit model (full, the default) or its "
    "lighter one (low)\n"
    "  --oversampling  whether the amp runs its nonlinear stages at twice the rate "
    "(on, the default)"
    "\n  --preset        a factory or user preset by name, or a preset file, "
    "before the other options"
    "\n  --stomp, --post an effect in a stomp (0..3) or post (1..2) slot, engaged; "
    "--set its bypass to 1 to hear it bypassed";

// The resolved path of a file argument; nothing, after saying why, when it has none.
std::optional<std::filesystem::path> resolved(const std::string& given, const char* use)
{
    std::string reason;
    auto path = cli::resolvePath(given, reason);
    if (!path) fail(std::string("cannot ") + use + " '" + given + "': " + reason);
    return path;
}

void printStats(const cli::RenderStats& stats, double sampleRate, const cli::RigOptions& options,
                const std::filesystem::path& out, bool clips)
{
    std::printf("rendered %.2f s at %.0f Hz in blocks of %d frames to %s: %.1f times real time\n",
                double(stats.frames) / sampleRate, sampleRate, options.blockSize, out.c_str(),
                stats.realTimeFactor(sampleRate));
    const auto beyond = static_cast<long long>(stats.beyondFullScale);
    if (clips)
        std::printf("clipped: %lld output samples beyond full scale\n", beyond);
    else
        std::printf("clipped: none (%lld output samples beyond full scale kept by the float format)\n",
                    beyond);
    if (stats.replaced > 0)
        std::printf("replaced %lld non-finite input samples with silence\n",
                    static_cast<long long>(stats.replaced));
}

// Streams the input through the rig into the output and puts the output in
// place; the exit code.
int renderInto(cli::AudioInput& input, cli::AudioOutput& output, DspBridge& rig,
               const cli::RigOptions& options, const std::filesystem::path& outPath)
{
    const std::string& inName = options.files[0];
    const std::string& outName = options.files[1];
    cli::RenderStats stats;
    bool readFailed = false;
    const auto read = [&](float* mono, int frames)
    {
        readFailed = !input.read(mono, frames);
        return !readFailed;
    };
    const auto write = [&](const float* left, const float* right, int frames)
    { return output.write(left, right, frames); };
    const bool streamed = cli::renderStream(rig, input.frames(), options.blockSize, read, write, stats);
    stats.replaced = input.nonFiniteSamplesReplaced();
    if (!streamed && readFailed)
    {
        char at[32];
        std::snprintf(at, sizeof at, "%.3f s", double(input.position()) / input.sampleRate());
        return failWith(1, "cannot read '" + inName + "' past " + at +
                               ": the file ends early or its data is damaged; '" + outName +
                               "' is unchanged");
    }
    std::string error = "writing failed";
    if (!streamed || !output.finish(error))
        return failWith(1, "cannot write '" + outName + "': " + error + "; it is unchanged");
    printStats(stats, input.sampleRate(), options, outPath, output.clipsBeyondFullScale());
    return 0;
}

int runRender(const std::vector<std::string>& args)
{
    if (args.empty())
    {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    cli::RigOptions options;
    if (!cli::parseRigArguments(args, 2, options)) return 2;
    const std::string& inName = options.files[0];
    const std::string& outName = options.files[1];
    const auto inPath = resolved(inName, "read");
    if (!inPath) return 1;
    const auto outPath = resolved(outName, "write");
    if (!outPath) return 1;
    if (cli::isSameFile(*inPath, *outPath))
        return failWith(2, "the output '" + outName + "' would overwrite the input");

    std::string error;
    const auto input = cli::AudioInput::open(*inPath, cli::renderChunkFrames, error);
    if (!input) return failWith(1, "cannot read '" + inName + "': " + error);
    const auto output = cli::AudioOutput::open(*outPath, input->sampleRate(), cli::renderChunkFrames, error);
    if (!output) return failWith(1, "cannot write '" + outName + "': " + error);
    const auto core = cli::startOfflineCore(input->sampleRate(), options.blockSize, !options.empty, false);
    if (!cli::buildRig(*core, options)) return 2;
    DspBridge& rig = core->dspBridge();
    std::printf("%s\nrig:\n%s", cli::loadResourcePacks().c_str(), cli::describeRig(rig).c_str());
    return renderInto(*input, *output, rig, options, *outPath);
}

const cli::Registration registration{
    {"render", "render an audio file (wav, aiff, flac, ogg, mp3, m4a) through the rig engine", &runRender,
     usage}};
} // namespace
