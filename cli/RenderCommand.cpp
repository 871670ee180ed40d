// vantor render: an audio file through the rig engine, offline.
#include "cli/AudioInput.h"
#include "cli/AudioOutput.h"
#include "cli/Command.h"
#include "cli/FloatSpool.h"
#include "cli/InterruptWatch.h"
#include "cli/ParseNumber.h"
#include "cli/RenderProgress.h"
#include "cli/ResolvedPath.h"
#include "cli/ResourcePacks.h"
#include "cli/RigOptions.h"
#include "cli/RigRender.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace
{
// Always false, so a parser can return it as its refusal; warnings use it too and ignore the
// result.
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

// The tail, silence and peak figures in this text repeat the constants below; change them
// together.
constexpr const char* usage =
    "usage: vantor render [--empty] [--preset NAME|FILE] [--block N] [--amp INDEX|NAME] [--cab ROW|NAME]\n"
    "                     [--stomp SLOT=INDEX|NAME]... [--post SLOT=INDEX|NAME]... [--set "
    "SECTION:PARAMETER=VALUE]...\n"
    "                     [--quality low|full] [--oversampling on|off] [--gain DB | --normalize] [--tail S] "
    "IN OUT\n"
    "  --amp, --stomp, --post  a model by its index or its name, as vantor models lists them\n"
    "  --stomp, --post an effect in a stomp (0..3) or post (1..2) slot, engaged; "
    "--set its bypass to 1 to hear it bypassed\n"
    "  --cab           a cabinet row by its number or its name\n"
    "  --set           a parameter of the model in a section (0..7 or stomp0..postfx2) by its id or its "
    "name,\n"
    "                  the value as vantor models shows it, within the range it shows\n"
    "  --preset        a factory or user preset by name, or a preset file, before the other options\n"
    "  --quality       the amp's full circuit model (full, the default) or its lighter one (low)\n"
    "  --oversampling  whether the amp runs its nonlinear stages at twice the rate (on, the default)\n"
    "  --gain          decibels added to the output\n"
    "  --normalize     scales the output to a peak of -1 dBFS\n"
    "  --tail          seconds rendered after the input ends; by default until the output stays below "
    "-90 dBFS\n"
    "                  for a second, at most 10 s; 0 stops at the input's end";

constexpr double defaultTailSeconds = 10.0;
constexpr double silentRunSeconds = 1.0;
constexpr double longestTail = 3600.0;
constexpr float normalizedPeak = 0.89125094f; // -1 dBFS
constexpr float loudPeak = 1.9952623f;        // +6 dBFS

// The render's own options, about its output.
struct OutputOptions
{
    // Optional so that '--gain 0' still counts as given and is refused beside --normalize.
    std::optional<double> gainDb;
    bool normalize = false;
    // Empty means the automatic tail that stops at silence; 0 is a real value and means no tail.
    std::optional<double> tailSeconds;
};

// --gain DB, --normalize or --tail S at args[i].
std::optional<bool> parseOutputOption(const std::vector<std::string>& args, size_t& i, OutputOptions& out)
{
    const std::string& arg = args[i];
    if (arg == "--normalize")
    {
        out.normalize = true;
        return true;
    }
    // Three answers: nothing leaves the word to the rig parser, true means it was taken, false
    // means it was refused and the reason printed.
    if (arg != "--gain" && arg != "--tail") return std::nullopt;
    if (i + 1 >= args.size()) return fail(arg + " needs a value");
    // Steps i onto the value, so the messages below quote it and both words of the option are used
    // up.
    const auto value = cli::parseNumber<double>(args[++i]);
    if (arg == "--gain")
    {
        if (!value) return fail("--gain expects decibels, got '" + args[i] + "'");
        out.gainDb = *value;
        return true;
    }
    if (!value || *value < 0.0 || *value > longestTail)
        return fail("--tail expects seconds 0..3600, got '" + args[i] + "'");
    out.tailSeconds = *value;
    return true;
}

// At 48000 Hz the default is at most 480000 frames, ending early after 48000 silent ones; '--tail
// 2.5' gives 120000 with no silence check.
cli::RenderTail tailOf(const OutputOptions& out, double sampleRate)
{
    if (out.tailSeconds) return {int64_t(std::llround(*out.tailSeconds * sampleRate)), false, 0};
    return {int64_t(std::llround(defaultTailSeconds * sampleRate)), true,
            int64_t(std::llround(silentRunSeconds * sampleRate))};
}

// The resolved path of a file argument; nothing, after saying why, when it has none.
std::optional<std::filesystem::path> resolved(const std::string& given, const char* use)
{
    std::string reason;
    auto path = cli::resolvePath(given, reason);
    if (!path) fail(std::string("cannot ") + use + " '" + given + "': " + reason);
    return path;
}

std::string decibels(float level)
{
    if (level <= 0.0f) return "silence";
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f dBFS", 20.0 * std::log10(double(level)));
    return text;
}

void printStats(const cli::RenderStats& stats, double sampleRate, const cli::RigOptions& options,
                const std::filesystem::path& out, const cli::AudioOutput& output)
{
    std::printf(
        "rendered %.2f s (%.2f s after the input) at %.0f Hz in blocks of %d frames to %s: %.1f times "
        "real time\n",
        double(stats.frames) / sampleRate, double(stats.tailFrames) / sampleRate, sampleRate,
        options.blockSize, out.c_str(), stats.realTimeFactor(sampleRate));
    const cli::OutputLevels& levels = output.levels();
    std::printf("peak: %s\n", decibels(levels.peak).c_str());
    const auto beyond = static_cast<long long>(levels.beyondFullScale);
    // The same count means samples cut off in a format that clips and samples kept in a float
    // format, so the wording follows the output.
    if (output.clipsBeyondFullScale())
        std::printf("clipped: %lld output samples beyond full scale\n", beyond);
    else
        std::printf("clipped: none (%lld output samples beyond full scale kept by the float format)\n",
                    beyond);
    if (stats.replaced > 0)
        std::printf("replaced %lld non-finite input samples with silence\n",
                    static_cast<long long>(stats.replaced));
    // Only warnings: the exit code stays 0, as the file is already in place.
    if (levels.peak < cli::silentLevel)
        fail("warning: the output is silent throughout (below -90 dBFS)");
    else if (levels.peak > loudPeak)
        fail("warning: the output peaks at " + decibels(levels.peak) + ", above +6 dBFS");
}

// One render: its input, its output, the spool of a normalized render and what went wrong.
struct Render
{
    // References to objects runRender owns, which must outlive this struct.
    cli::AudioInput& input;
    cli::AudioOutput& output;
    // Null unless the render normalizes; its presence decides where the samples go.
    std::unique_ptr<cli::FloatSpool> spool;
    // Levels before any gain; the peak found here sets the gain of the second pass.
    cli::OutputLevels spooled;
    cli::RenderProgress progress;
    // These flags record which step made a callback return false, since renderStream's result only
    // says that it stopped.
    bool readFailed = false;
    bool spoolFailed = false;
};

// Scales the spooled render to the normalized peak into the output; false when a step fails.
bool writeNormalized(Render& render, int64_t frames)
{
    // The gain can only be known now that the whole render has been seen: a peak of 0.5 gives
    // about 1.78. A silent render has no peak to divide by and keeps its gain.
    if (render.spooled.peak > 0.0f) render.output.setGain(normalizedPeak / render.spooled.peak);
    std::vector<float> left(cli::renderChunkFrames), right(cli::renderChunkFrames);
    render.spoolFailed = !render.spool->rewind();
    // Leaving the loop by its condition means a failed rewind or an interrupt, hence the false
    // after it.
    for (int64_t done = 0; !render.spoolFailed && !cli::InterruptWatch::interrupted();)
    {
        const int count = render.spool->read(left.data(), right.data());
        render.spoolFailed = count < 0;
        // 0 is the end of the spool and the only way to succeed; a negative count is a read error.
        if (count <= 0) return !render.spoolFailed;
        if (!render.output.write(left.data(), right.data(), count)) return false;
        done += count;
        render.progress.show("scaling", done, frames);
    }
    return false;
}

// Why the render stopped; the exit code after saying it.
int failedRender(const Render& render, const cli::RigOptions& options)
{
    const std::string& outName = options.files[1];
    const std::string unchanged = "; '" + outName + "' is unchanged";
    // Asked first because an interrupt stops the write callback just as an error does. 130 is 128
    // plus the number of SIGINT, as shells report it.
    if (cli::InterruptWatch::interrupted()) return failWith(130, "interrupted" + unchanged);
    if (render.readFailed)
    {
        char at[32];
        // 72000 frames read at 48000 Hz show as '1.500 s'.
        std::snprintf(at, sizeof at, "%.3f s", double(render.input.position()) / render.input.sampleRate());
        return failWith(1, "cannot read '" + options.files[0] + "' past " + at +
                               ": the file ends early or its data is damaged" + unchanged);
    }
    // Normalized renders are caught in the spooled levels, direct ones in the output's own.
    if (render.spooled.nonFinite || render.output.levels().nonFinite)
        return failWith(1, "the output is not finite" + unchanged);
    if (render.spoolFailed) return failWith(1, "the temporary copy of the output failed" + unchanged);
    // What is left: the output refused the samples without setting a flag.
    return failWith(1, "cannot write '" + outName + "': writing failed" + unchanged);
}

// Streams the input through the rig into the output (through the spool first when it normalizes) and
// puts the output in place; the exit code.
int renderInto(Render& render, DspBridge& rig, const cli::RigOptions& options, const OutputOptions& out,
               const std::filesystem::path& outPath)
{
    const int64_t inputFrames = render.input.frames();
    cli::RenderStats stats;
    // The counter keeps running, so only the difference belongs to this render.
    const uint64_t resetsBefore = rig.sectionRecoveries();
    const auto read = [&](float* mono, int frames)
    {
        render.readFailed = !render.input.read(mono, frames);
        return !render.readFailed;
    };
    const auto write = [&](const float* left, const float* right, int frames)
    {
        // An interrupt is noticed with each chunk handed over; returning false ends the stream.
        if (cli::InterruptWatch::interrupted()) return false;
        render.progress.show("rendering", stats.frames + frames, inputFrames);
        if (!render.spool) return render.output.write(left, right, frames);
        render.spooled.take(left, frames);
        render.spooled.take(right, frames);
        render.spoolFailed = !render.spool->write(left, right, frames);
        // A sample that is not finite ends the render at once, as no gain could bring it to the
        // wanted peak.
        return !render.spoolFailed && !render.spooled.nonFinite;
    };
    const bool streamed = cli::renderStream(rig, inputFrames, options.blockSize, read, write, stats,
                                            tailOf(out, render.input.sampleRate()));
    stats.replaced = render.input.nonFiniteSamplesReplaced();
    // The second pass runs only after a complete stream, because it needs the peak of all of it.
    const bool written = streamed && (!render.spool || writeNormalized(render, stats.frames));
    // Cleared before anything else is printed, or the message would start in the progress line.
    render.progress.clear();
    if (!written) return failedRender(render, options);
    std::string error;
    // finish puts the new file in place; until then the target is as it was, which the failure
    // messages rely on.
    if (!render.output.finish(error))
        return failWith(1, "cannot write '" + options.files[1] + "': " + error + "; it is unchanged");
    printStats(stats, render.input.sampleRate(), options, outPath, render.output);
    if (const uint64_t resets = rig.sectionRecoveries() - resetsBefore)
        fail("warning: a section's output was not finite in " + std::to_string(resets) +
             " blocks: they are silent and the section was reset");
    return 0;
}

int runRender(const std::vector<std::string>& args)
{
    if (args.empty())
    {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    // Kept to the end of the command; the render and scaling steps ask the static interrupted(),
    // not this object.
    const cli::InterruptWatch interrupts;
    cli::RigOptions options;
    OutputOptions out;
    if (!cli::parseRigArguments(args, 2, options,
                                [&](const std::vector<std::string>& all, size_t& i)
                                { return parseOutputOption(all, i, out); }))
        return 2;
    // Checked after parsing since the two may come in either order.
    if (out.normalize && out.gainDb) return failWith(2, "--gain and --normalize exclude each other");
    const std::string& inName = options.files[0];
    const std::string& outName = options.files[1];
    const auto inPath = resolved(inName, "read");
    if (!inPath) return 1;
    const auto outPath = resolved(outName, "write");
    if (!outPath) return 1;
    // Checked before the output is opened, on resolved paths, so two spellings of one file are
    // caught.
    if (cli::isSameFile(*inPath, *outPath))
        return failWith(2, "the output '" + outName + "' would overwrite the input");

    std::string error;
    // The input is opened first because its sample rate sets the output's, the progress display's
    // and the core's.
    const auto input = cli::AudioInput::open(*inPath, cli::renderChunkFrames, error);
    if (!input) return failWith(1, "cannot read '" + inName + "': " + error);
    const auto output = cli::AudioOutput::open(*outPath, input->sampleRate(), cli::renderChunkFrames, error);
    if (!output) return failWith(1, "cannot write '" + outName + "': " + error);
    // Decibels to a factor: 6 gives about 1.995, -6 about 0.501.
    if (out.gainDb) output->setGain(float(std::pow(10.0, *out.gainDb / 20.0)));
    Render render{*input, *output, nullptr, {}, cli::RenderProgress(input->sampleRate())};
    if (out.normalize)
    {
        // Made in the output's folder before the core starts, so a folder that cannot take it is
        // reported early.
        render.spool = cli::FloatSpool::create(outPath->parent_path(), cli::renderChunkFrames, error);
        if (!render.spool) return failWith(1, error);
    }
    const auto core = cli::startOfflineCore(input->sampleRate(), options.blockSize, !options.empty, false);
    if (!cli::buildRig(*core, options)) return 2;
    DspBridge& rig = core->dspBridge();
    std::printf("%s\nrig:\n%s", cli::loadResourcePacks().c_str(), cli::describeRig(rig).c_str());
    return renderInto(render, rig, options, out, *outPath);
}

const cli::Registration registration{
    {"render", "render an audio file (wav, aiff, flac, ogg, mp3, m4a) through the rig engine", &runRender,
     usage}};
} // namespace
