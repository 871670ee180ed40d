// `vantor studio`: the multitrack recorder's projects, each a folder of the Documents folder. `new NAME`
// creates a project and loads it; `list` prints the projects, one per line: its name and its folder;
// `record` punches an audio file into a track through a rig preset; `export` writes the full mix.
#include "cli/Command.h"
#include "cli/ParseNumber.h"
#include "cli/ReplaceableTarget.h"
#include "cli/ResolvedPath.h"
#include "cli/StudioSession.h"

#include <cstdio>
#include <optional>
#include <string>

namespace
{
constexpr const char* usage =
    "usage: vantor studio new NAME | list | record NAME --track N IN.wav [--preset P] | export NAME OUT.wav\n"
    "  --track N   the audio track, numbered from 1\n"
    "  --preset P  a factory or user preset by name, or a preset file, for that track (else its own)";

int failWith(int code, const std::string& message)
{
    std::fprintf(stderr, "vantor studio: %s\n", message.c_str());
    return code;
}

int newProject(const std::string& name)
{
    cli::StudioSession session(false);
    if (!session.manager().newProject(name))
        return failWith(1, "no project can be named '" + name + "' in " + session.manager().projectsFolder());
    if (session.manager().isProjectLoaded())
        std::printf("%s\t%s\n", name.c_str(), session.manager().getCurrentProjectWorkingDirectory().c_str());
    else
        std::printf("%s: created, under the name its file could take (see 'vantor studio list')\n", name.c_str());
    return 0;
}

int listProjects()
{
    cli::StudioSession session(false);
    for (const auto& project : session.manager().projects())
        std::printf("%s\t%s\n", project.name.c_str(), project.directory.c_str());
    return 0;
}

struct RecordOptions
{
    std::string project, file, preset;
    int track = 0; // 1-based, as given
};

std::optional<RecordOptions> parseRecord(const std::vector<std::string>& args)
{
    RecordOptions options;
    std::vector<std::string> plain;
    for (size_t i = 1; i < args.size(); ++i)
    {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--track" && hasValue)
        {
            const auto number = cli::parseNumber<int>(args[++i]);
            if (!number) return std::nullopt;
            options.track = *number;
        }
        else if (args[i] == "--preset" && hasValue)
            options.preset = args[++i];
        else
            plain.push_back(args[i]);
    }
    if (plain.size() != 2 || options.track == 0) return std::nullopt;
    options.project = plain[0];
    options.file = plain[1];
    return options;
}

int recordTrack(const RecordOptions& options)
{
    std::string error;
    const auto file = cli::resolvePath(options.file, error);
    if (!file) return failWith(1, "cannot read '" + options.file + "': " + error);
    cli::StudioSession session(true);
    if (!session.open(options.project)) return failWith(1, "no project '" + options.project + "'");
    if (!cli::recordTake(session, options.track - 1, *file, options.preset, error)) return failWith(1, error);
    std::printf("%s: track %d recorded from %s and frozen\n", options.project.c_str(), options.track,
                options.file.c_str());
    return 0;
}

int exportProject(const std::string& name, const std::string& out)
{
    std::string error;
    const auto target = cli::resolvePath(out, error);
    if (!target || !cli::checkReplaceable(*target, error)) return failWith(1, "cannot write '" + out + "': " + error);
    cli::StudioSession session(true);
    if (!session.open(name)) return failWith(1, "no project '" + name + "'");
    if (!cli::exportMix(session, *target, error)) return failWith(1, error);
    std::printf("%s: exported to %s\n", name.c_str(), target->c_str());
    return 0;
}

int runStudio(const std::vector<std::string>& args)
{
    const std::string verb = args.empty() ? "" : args[0];
    if (args.size() == 2 && verb == "new") return newProject(args[1]);
    if (args.size() == 1 && verb == "list") return listProjects();
    if (args.size() == 3 && verb == "export") return exportProject(args[1], args[2]);
    if (verb == "record")
        if (const auto options = parseRecord(args)) return recordTrack(*options);
    std::fprintf(stderr, "%s\n", usage);
    return 2;
}

const cli::Registration registration{
    {"studio", "the multitrack recorder's projects (new NAME, list, record, export)", &runStudio}};
} // namespace
