/*
 * Reads a rig description from command-line arguments and then puts it together on a running core.
 * parseRigArguments checks what needs no rig: number ranges, slots, and model and cabinet names
 * against their tables. buildRig does the rest, since a parameter setting can be resolved only
 * against the model that ends up in its section. RigOptions carries everything from the one to the
 * other. Failures found here go to stderr through fail and end the call with false; options stored
 * or rig changes made before that stay in place.
 */
#include "cli/RigOptions.h"

#include "cli/NamedChoice.h"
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

// An index of the kind's table whose model is built.
bool isBuiltModel(const RigOptions& options, const std::string& kind, int index,
                  const Models::ModelRow& entry, int count)
{
    // The caller fetches the row before the index is checked, so the table function must answer an
    // unknown index with a row whose typeName is empty, not null.
    if (!*entry.typeName)
        return fail(options, "unknown " + kind + " index " + std::to_string(index) + " (0.." +
                                 std::to_string(count - 1) + ")");
    if (!entry.isBuilt())
        return fail(options,
                    kind + " " + std::to_string(index) + " (" + entry.typeName + ") is not built yet");
    return true;
}

// A built model of the kind's table by its index or its name.
std::optional<int> pickModel(const RigOptions& options, const std::string& option, const std::string& kind,
                             std::string_view text, int count, const Models::ModelRow& (*entry)(int))
{
    // Text that parses as a number is taken as an index and never looked up as a name.
    std::optional<int> index = cli::parseNumber<int>(text);
    if (!index)
    {
        std::vector<NamedEntry> names;
        // Rows with an empty typeName are skipped while i stays the table index, so a match gives
        // the right row even after gaps. Unbuilt models are listed too, so that naming one ends in
        // the "not built yet" message.
        for (int i = 0; i < count; ++i)
            if (*entry(i).typeName) names.push_back({i, entry(i).typeName});
        std::string error;
        index = pickByName(text, names, kind, error);
        if (!index)
        {
            // The false from fail must not be returned directly: it would convert to an optional
            // holding 0, which the callers would take for model 0.
            fail(options, option + ": " + error);
            return std::nullopt;
        }
    }
    if (!isBuiltModel(options, kind, *index, entry(*index), count)) return std::nullopt;
    return index;
}

// A cabinet row by its number or its name, the last part of its path.
std::optional<int> pickCabinet(const RigOptions& options, const std::string& text)
{
    using QN::ZRB::TK::cabinetRowCount;
    if (const auto n = cli::parseNumber<int>(text))
    {
        if (*n >= 0 && *n < cabinetRowCount) return n;
        fail(options, "--cab expects a cabinet row 0.." + std::to_string(cabinetRowCount - 1) +
                          " or its name, got '" + text + "'");
        return std::nullopt;
    }
    std::vector<NamedEntry> names;
    std::string listed;
    for (const auto& row : QN::ZRB::TK::cabinetRows)
    {
        // A basePath of "a/b/c" gives the name "c". Without a slash rfind returns npos, npos + 1
        // wraps to 0 and the whole path is the name.
        const std::string_view path = row.basePath;
        names.push_back({row.index, std::string(path.substr(path.rfind('/') + 1))});
        listed += (listed.empty() ? "" : ", ") + std::to_string(row.index) + " " + names.back().name;
    }
    std::string error;
    const auto row = pickByName(text, names, "cabinet row", error, "rows: " + listed);
    if (!row) fail(options, "--cab: " + error);
    return row;
}

// SLOT=INDEX or SLOT=NAME of --stomp (slots 0..3) or --post (slots 1..2).
bool parseEffect(const std::string& option, const std::string& text, bool post, RigOptions& options)
{
    // Without '=' slot stays empty, and the test below stops before it uses eq. Only the first '='
    // splits, so a name may contain more of them.
    const size_t eq = text.find('=');
    const auto slot =
        eq == std::string::npos ? std::nullopt : cli::parseNumber<int>(std::string_view(text).substr(0, eq));
    if (!slot || eq + 1 == text.size())
        return fail(options, option + " expects SLOT=INDEX or SLOT=NAME, got '" + text + "'");
    if (post ? (*slot < 1 || *slot > 2) : (*slot < 0 || *slot > 3))
        return fail(options, option + " slot " + std::to_string(*slot) + " does not exist (" +
                                 (post ? "1..2" : "0..3") + ")");
    const auto index = pickModel(options, option, "effect", std::string_view(text).substr(eq + 1),
                                 Models::effectModelCount, &Models::effectModelEntry);
    if (!index) return false;
    // The range test above has to come first, as the result of sectionAt is dereferenced directly.
    // Stomp slots map straight on, slot 3 to sectionAt(3); post slots are offset by 5, so slot 2
    // becomes sectionAt(7).
    options.effects.emplace_back(*sectionAt(post ? 5 + *slot : *slot), *index);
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

// Arguments are handled left to right: a repeated --preset, --block, --amp or --cab keeps the last
// value, while --stomp, --post and --set add up in order.
bool parseRigArguments(const std::vector<std::string>& args, size_t fileCount, RigOptions& options,
                       const CommandOption& own)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // The command's own options are asked first and so win over a built-in one of the same
        // name. An empty result means the argument is not one of them and falls through; the
        // loop's increment still follows a taken one.
        if (const auto taken = own ? own(args, i) : std::nullopt)
        {
            if (!*taken) return false;
            continue;
        }
        const bool takesValue = arg == "--preset" || arg == "--block" || arg == "--amp" || arg == "--cab" ||
                                arg == "--stomp" || arg == "--post" || arg == "--set" || arg == "--quality" ||
                                arg == "--oversampling";
        // This one test keeps the args[++i] and args[i + 1] reads below in range, so a new option
        // with a value must join takesValue. The next argument is taken as the value even if it
        // starts with a dash.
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
            options.amp =
                pickModel(options, arg, "amp", args[++i], Models::ampModelCount, &Models::ampModelEntry);
            if (!options.amp) return false;
        }
        else if (arg == "--cab")
        {
            options.cab = pickCabinet(options, args[++i]);
            if (!options.cab) return false;
        }
        else if (arg == "--stomp" || arg == "--post")
        {
            if (!parseEffect(arg, args[i + 1], arg == "--post", options)) return false;
            ++i;
        }
        else if (arg == "--set")
        {
            std::string error;
            const auto setting = parseParameterSetting(args[++i], error);
            if (!setting) return fail(options, error);
            options.settings.push_back(*setting);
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
    if (options.amp) core.selectModel(*options.amp, Section::amp, false);
    for (const auto& [section, index] : options.effects)
        core.selectModel(index, section, false);
    core.takeInPendingModels();
    if (options.cab)
    {
        // A cabinet model already in the section is kept. The second look catches a setup that
        // left the section empty.
        if (!rig.modelInSection(RigSection::cab)) rig.setupCabModel();
        if (!rig.modelInSection(RigSection::cab))
            return fail(options, "--cab: the cabinet model cannot be set up");
        // The row travels as a plain number in parameter 0, not scaled to 0..1: row 12 is sent as
        // 12.0.
        core.apply(ParameterChange::set({Section::cab, ParamId(0)}, float(*options.cab)));
    }
    // An effect placed by name is heard: engaged, though its model starts bypassed.
    for (const auto& [section, index] : options.effects)
        core.apply(ParameterChange::bypass(section, false));
    // As the application's settings do: oversampling through the rig, the circuit model on the amp.
    rig.setOversampling(options.oversampling, true);
    if (Models::ModelBase* amp = rig.modelInSection(RigSection::amp))
        amp->setFullQuality(options.fullQuality);
    // Settings come last, in command-line order, so that they act on top of the preset, the
    // cabinet row and the bypass states set above.
    for (const ParameterSetting& s : options.settings)
    {
        const Models::ModelBase* model = rig.modelInSection(s.section);
        if (!model)
            return fail(options, "--set " + s.text + ": section " + std::string(RigSection::name(s.section)) +
                                     " is empty");
        std::string error;
        const auto resolved = resolveSetting(*model, s, error);
        if (!resolved) return fail(options, error);
        core.apply(ParameterChange::set({Section(s.section), ParamId(resolved->id)}, resolved->normalised));
    }
    return true;
}

} // namespace cli
