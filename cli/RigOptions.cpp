#include "cli/RigOptions.h"

#include "cli/ParseNumber.h"
#include "cli/PresetLibrary.h"

#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/cab/CabIRRows.h"

#include <cstdio>
#include <string_view>

namespace cli
{
namespace
{
bool fail(const RigOptions& options, const std::string& message)
{
    std::fprintf(stderr, "vantor %s: %s\n", options.command, message.c_str());
    return false;
}

// "0".."7" or a section name.
std::optional<int> parseSection(std::string_view text)
{
    if (const auto n = cli::parseNumber<int>(text); n && RigSection::isValid(*n)) return n;
    const int named = RigSection::fromName(text);
    return named >= 0 ? std::optional<int>(named) : std::nullopt;
}

// An index of the kind's table whose model is built.
bool isBuiltModel(const RigOptions& options, const std::string& kind, int index,
                  const Models::ModelRow& entry, int count)
{
    if (!*entry.typeName)
        return fail(options, "unknown " + kind + " index " + std::to_string(index) + " (0.." +
                                 std::to_string(count - 1) + ")");
    if (!entry.isBuilt())
        return fail(options,
                    kind + " " + std::to_string(index) + " (" + entry.typeName + ") is not built yet");
    return true;
}

// SLOT=INDEX of --stomp (slots 0..3) or --post (slots 1..2).
bool parseEffect(const std::string& option, const std::string& text, bool post, RigOptions& options)
{
    const size_t eq = text.find('=');
    const auto slot =
        eq == std::string::npos ? std::nullopt : cli::parseNumber<int>(std::string_view(text).substr(0, eq));
    const auto index =
        eq == std::string::npos ? std::nullopt : cli::parseNumber<int>(std::string_view(text).substr(eq + 1));
    if (!slot || !index) return fail(options, option + " expects SLOT=INDEX, got '" + text + "'");
    if (post ? (*slot < 1 || *slot > 2) : (*slot < 0 || *slot > 3))
        return fail(options, option + " slot " + std::to_string(*slot) + " does not exist (" +
                                 (post ? "1..2" : "0..3") + ")");
    if (!isBuiltModel(options, "effect", *index, Models::effectModelEntry(*index), Models::effectModelCount))
        return false;
    options.effects.emplace_back(post ? 5 + *slot : *slot, *index);
    return true;
}

// SECTION:ID=VALUE.
bool parseSetting(const std::string& text, RigOptions& options)
{
    const size_t colon = text.find(':');
    const size_t eq = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || eq == std::string::npos)
        return fail(options, "--set expects SECTION:ID=VALUE, got '" + text + "'");
    const auto section = parseSection(std::string_view(text).substr(0, colon));
    const auto id = cli::parseNumber<int>(std::string_view(text).substr(colon + 1, eq - colon - 1));
    const auto value = cli::parseNumber<float>(std::string_view(text).substr(eq + 1));
    if (!section)
        return fail(options, "unknown section '" + text.substr(0, colon) + "' (0..7 or stomp0..postfx2)");
    if (!id || !value)
        return fail(options, "--set expects SECTION:ID=VALUE with an integer id and a finite value, got '" +
                                 text + "'");
    options.settings.push_back({*section, *id, *value});
    return true;
}

// One of two words: `yes` sets `flag`, `no` clears it.
bool parseChoice(const RigOptions& options, const std::string& option, const std::string& text,
                 const char* yes, const char* no, bool& flag)
{
    if (text != yes && text != no)
        return fail(options, option + " expects " + yes + " or " + no + ", got '" + text + "'");
    flag = text == yes;
    return true;
}

} // namespace

bool parseRigArguments(const std::vector<std::string>& args, size_t fileCount, RigOptions& options)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--preset" || arg == "--block" || arg == "--amp" || arg == "--cab" ||
                                arg == "--stomp" || arg == "--post" || arg == "--set" || arg == "--quality" ||
                                arg == "--oversampling";
        if (takesValue && i + 1 >= args.size()) return fail(options, arg + " needs a value");
        if (arg == "--empty")
            options.empty = true;
        else if (arg == "--preset")
            options.preset = args[++i];
        else if (arg == "--block")
        {
            const auto n = cli::parseNumber<int>(args[++i]);
            if (!n || *n < 1 || *n > AudioIOBase::maxFramesPerCall)
                return fail(options, "--block expects a frame count 1.." +
                                         std::to_string(AudioIOBase::maxFramesPerCall) + ", got '" + args[i] +
                                         "'");
            options.blockSize = *n;
        }
        else if (arg == "--amp")
        {
            const auto n = cli::parseNumber<int>(args[++i]);
            if (!n) return fail(options, "--amp expects an index, got '" + args[i] + "'");
            if (!isBuiltModel(options, "amp", *n, Models::ampModelEntry(*n), Models::ampModelCount))
                return false;
            options.amp = *n;
        }
        else if (arg == "--cab")
        {
            const auto n = cli::parseNumber<int>(args[++i]);
            if (!n || *n < 0 || *n >= QN::ZRB::TK::cabinetRowCount)
                return fail(options, "--cab expects a cabinet row 0.." +
                                         std::to_string(QN::ZRB::TK::cabinetRowCount - 1) + ", got '" +
                                         args[i] + "'");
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
            if (!parseChoice(options, arg, args[++i], "full", "low", options.fullQuality)) return false;
        }
        else if (arg == "--oversampling")
        {
            if (!parseChoice(options, arg, args[++i], "on", "off", options.oversampling)) return false;
        }
        else if (arg.size() > 1 && arg[0] == '-')
            return fail(options, "unknown option '" + arg + "'");
        else
            options.files.push_back(arg);
    }
    if (options.files.size() != fileCount)
        return fail(options, fileCount == 2 ? "expects an input and an output file (IN OUT)"
                                            : "expects " + std::to_string(fileCount) + " argument(s)");
    return true;
}

// Selections go through the core and are taken in before the cabinet, the bypasses and the settings,
// which act on the models then in the sections.
bool buildRig(AppManager& core, const RigOptions& options)
{
    DspBridge& rig = core.dspBridge();
    if (!options.preset.empty())
    {
        std::string error;
        if (!applyNamedPreset(core, options.preset, error)) return fail(options, "--preset: " + error);
    }
    if (options.amp) core.selectModel(*options.amp, RigSection::amp, false);
    for (const auto& [section, index] : options.effects)
        core.selectModel(index, section, false);
    core.takeInPendingModels();
    if (options.cab)
    {
        if (!rig.modelInSection(RigSection::cab)) rig.setupCabModel();
        if (!rig.modelInSection(RigSection::cab))
            return fail(options, "--cab: the cabinet model cannot be set up");
        core.setModelParameter(0, float(*options.cab), RigSection::cab);
    }
    // An effect placed by name is heard: engaged, though its model starts bypassed.
    for (const auto& [section, index] : options.effects)
        core.bypassModel(false, section);
    // As the application's settings do: oversampling through the rig, the circuit model on the amp.
    rig.setOversampling(options.oversampling, true);
    if (Models::ModelBase* amp = rig.modelInSection(RigSection::amp))
        amp->setFullQuality(options.fullQuality);
    for (const ParameterSetting& s : options.settings)
    {
        const Models::ModelBase* model = rig.modelInSection(s.section);
        if (!model)
            return fail(options, "--set: section " + std::string(RigSection::name(s.section)) + " is empty");
        if (!model->declares(s.id))
            return fail(options, "--set: " + std::string(model->name()) + " in " +
                                     std::string(RigSection::name(s.section)) + " has no parameter " +
                                     std::to_string(s.id));
        core.setModelParameter(s.id, s.value, s.section);
    }
    return true;
}

} // namespace cli
