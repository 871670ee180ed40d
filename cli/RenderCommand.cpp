// vantor render: an audio file through the rig engine, offline.
#include "cli/AudioInput.h"
#include "cli/AudioOutput.h"
#include "cli/Command.h"
#include "cli/ParseNumber.h"
#include "cli/ResolvedPath.h"
#include "cli/ResourcePacks.h"
#include "cli/RigRender.h"

#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/cab/CabIRRows.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace
{
constexpr const char* usage = "usage: vantor render [--empty] [--block N] [--amp INDEX] [--cab ROW] [--stomp "
                              "SLOT=INDEX]... [--post SLOT=INDEX]...\n"
                              "                     [--set SECTION:ID=VALUE]... [--quality low|full] "
                              "[--oversampling on|off] IN OUT\n"
                              "  --quality       the amp's full circuit model (full, the default) or its "
                              "lighter one (low)\n"
                              "  --oversampling  whether the amp runs its nonlinear stages at twice the rate "
                              "(on, the default)"
                              "\n  --stomp, --post an effect in a stomp (0..3) or post (1..2) slot, engaged; "
                              "--set its bypass to 1 to hear it bypassed";

struct ParameterSetting
{
    int section;
    int id;
    float value;
};

struct RenderOptions
{
    bool empty = false;
    int blockSize = 256;
    std::optional<int> amp;
    std::optional<int> cab;                   // cabinet row
    std::vector<std::pair<int, int>> effects; // section, index
    std::vector<ParameterSetting> settings;
    bool fullQuality = true;
    bool oversampling = true;
    std::vector<std::string> files;
};

// "0".."7" or a section name.
std::optional<int> parseSection(std::string_view text)
{
    if (const auto n = cli::parseNumber<int>(text); n && RigSection::isValid(*n)) return n;
    const int named = RigSection::fromName(text);
    return named >= 0 ? std::optional<int>(named) : std::nullopt;
}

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

// An index of the kind's table whose model is built.
bool isBuiltModel(const std::string& kind, int index, const Models::ModelRow& entry, int count)
{
    if (!*entry.typeName)
        return fail("unknown " + kind + " index " + std::to_string(index) + " (0.." +
                    std::to_string(count - 1) + ")");
    if (!entry.isBuilt())
        return fail(kind + " " + std::to_string(index) + " (" + entry.typeName + ") is not built yet");
    return true;
}

// SLOT=INDEX of --stomp (slots 0..3) or --post (slots 1..2).
bool parseEffect(const std::string& option, const std::string& text, bool post, RenderOptions& options)
{
    const size_t eq = text.find('=');
    const auto slot =
        eq == std::string::npos ? std::nullopt : cli::parseNumber<int>(std::string_view(text).substr(0, eq));
    const auto index =
        eq == std::string::npos ? std::nullopt : cli::parseNumber<int>(std::string_view(text).substr(eq + 1));
    if (!slot || !index) return fail(option + " expects SLOT=INDEX, got '" + text + "'");
    if (post ? (*slot < 1 || *slot > 2) : (*slot < 0 || *slot > 3))
        return fail(option + " slot " + std::to_string(*slot) + " does not exist (" +
                    (post ? "1..2" : "0..3") + ")");
    if (!isBuiltModel("effect", *index, Models::effectModelEntry(*index), Models::effectModelCount))
        return false;
    options.effects.emplace_back(post ? 5 + *slot : *slot, *index);
    return true;
}

// SECTION:ID=VALUE.
bool parseSetting(const std::string& text, RenderOptions& options)
{
    const size_t colon = text.find(':');
    const size_t eq = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || eq == std::string::npos)
        return fail("--set expects SECTION:ID=VALUE, got '" + text + "'");
    const auto section = parseSection(std::string_view(text).substr(0, colon));
    const auto id = cli::parseNumber<int>(std::string_view(text).substr(colon + 1, eq - colon - 1));
    const auto value = cli::parseNumber<float>(std::string_view(text).substr(eq + 1));
    if (!section) return fail("unknown section '" + text.substr(0, colon) + "' (0..7 or stomp0..postfx2)");
    if (!id || !value)
        return fail("--set expects SECTION:ID=VALUE with an integer id and a finite value, got '" + text +
                    "'");
    options.settings.push_back({*section, *id, *value});
    return true;
}

// One of two words: `yes` sets `flag`, `no` clears it.
bool parseChoice(const std::string& option, const std::string& text, const char* yes, const char* no,
                 bool& flag)
{
    if (text != yes && text != no)
        return fail(option + " expects " + yes + " or " + no + ", got '" + text + "'");
    flag = text == yes;
    return true;
}

bool parseArguments(const std::vector<std::string>& args, RenderOptions& options)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--block" || arg == "--amp" || arg == "--cab" || arg == "--stomp" ||
                                arg == "--post" || arg == "--set" || arg == "--quality" ||
                                arg == "--oversampling";
        if (takesValue && i + 1 >= args.size()) return fail(arg + " needs a value");
        if (arg == "--empty")
            options.empty = true;
        else if (arg == "--block")
        {
            const auto n = cli::parseNumber<int>(args[++i]);
            if (!n || *n < 1 || *n > AudioIOBase::maxFramesPerCall)
                return fail("--block expects a frame count 1.." +
                            std::to_string(AudioIOBase::maxFramesPerCall) + ", got '" + args[i] + "'");
            options.blockSize = *n;
        }
        else if (arg == "--amp")
        {
            const auto n = cli::parseNumber<int>(args[++i]);
            if (!n) return fail("--amp expects an index, got '" + args[i] + "'");
            if (!isBuiltModel("amp", *n, Models::ampModelEntry(*n), Models::ampModelCount)) return false;
            options.amp = *n;
        }
        else if (arg == "--cab")
        {
            const auto n = cli::parseNumber<int>(args[++i]);
            if (!n || *n < 0 || *n >= QN::ZRB::TK::cabinetRowCount)
                return fail("--cab expects a cabinet row 0.." +
                            std::to_string(QN::ZRB::TK::cabinetRowCount - 1) + ", got '" + args[i] + "'");
            options.cab = *n;
        }
        else if (arg == "--stomp" || arg == "--post")
        {
            if (!parseEffect(arg, args[i + 1], arg == "--post", options)) return false;
            ++i;
        }
        else if (arg == "--set")
        {
            if (!parseSetting(args[++i], options)) return false;
        }
        else if (arg == "--quality")
        {
            if (!parseChoice(arg, args[++i], "full", "low", options.fullQuality)) return false;
        }
        else if (arg == "--oversampling")
        {
            if (!parseChoice(arg, args[++i], "on", "off", options.oversampling)) return false;
        }
        else if (arg.size() > 1 && arg[0] == '-')
            return fail("unknown option '" + arg + "'");
        else
            options.files.push_back(arg);
    }
    if (options.files.size() != 2) return fail("expects an input and an output file (IN OUT)");
    return true;
}

bool buildRig(DspBridge& rig, const RenderOptions& options)
{
    if (!options.empty) rig.applyDefaultModels(DspBridge::defaultModels(), true);
    if (options.amp) rig.selectAmpModel(*options.amp, false, true, true);
    if (options.cab)
    {
        if (!rig.modelInSection(RigSection::cab)) rig.setupCabModel();
        if (!rig.modelInSection(RigSection::cab)) return fail("--cab: the cabinet model cannot be set up");
        rig.setModelParameter(RigSection::cab, 0, float(*options.cab));
    }
    // An effect placed by name is heard: engaged, though its model starts bypassed.
    for (const auto& [section, index] : options.effects)
    {
        rig.selectModelInSection(index, section, false, true);
        rig.setBypassInSection(section, 0);
    }
    // As the application's settings do: oversampling through the rig, the circuit model on the amp.
    rig.setOversampling(options.oversampling, true);
    if (Models::ModelBase* amp = rig.modelInSection(RigSection::amp))
        amp->setFullQuality(options.fullQuality);
    for (const ParameterSetting& s : options.settings)
    {
        const Models::ModelBase* model = rig.modelInSection(s.section);
        if (!model) return fail("--set: section " + std::string(RigSection::name(s.section)) + " is empty");
        if (!model->declares(s.id))
            return fail("--set: " + std::string(model->name()) + " in " +
                        std::string(RigSection::name(s.section)) + " has no parameter " +
                        std::to_string(s.id));
        rig.setModelParameter(s.section, s.id, s.value);
    }
    return true;
}

// The resolved path of a file argument; nothing, after saying why, when it has none.
std::optional<std::filesystem::path> resolved(const std::string& given, const char* use)
{
    std::string reason;
    auto path = cli::resolvePath(given, reason);
    if (!path) fail(std::string("cannot ") + use + " '" + given + "': " + reason);
    return path;
}

void printStats(const cli::RenderStats& stats, double sampleRate, const RenderOptions& options,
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
int renderInto(cli::AudioInput& input, cli::AudioOutput& output, DspBridge& rig, const RenderOptions& options,
               const std::filesystem::path& outPath)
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
    RenderOptions options;
    if (!parseArguments(args, options)) return 2;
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
    auto rig = cli::makeOfflineRig(input->sampleRate(), options.blockSize);
    if (!buildRig(*rig, options)) return 2;
    std::printf("%s\nrig:\n%s", cli::loadResourcePacks().c_str(), cli::describeRig(*rig).c_str());
    return renderInto(*input, *output, *rig, options, *outPath);
}

const cli::Registration registration{
    {"render", "render an audio file (wav, aiff, flac, ogg, mp3, m4a) through the rig engine", &runRender}};
} // namespace
