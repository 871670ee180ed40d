// `vantor studio`: the multitrack recorder's projects, each a folder of the Documents folder. `new NAME`
// creates a project and loads it; `list` prints the projects, one per line: its name and its folder;
// `record` punches an audio file into a track through a rig preset; `play` plays a project on the audio
// device; `export` writes the full mix.
#include "cli/Command.h"
#include "cli/DawStudioEngine.h"
#include "cli/ParseNumber.h"
#include "cli/ReplaceableTarget.h"
#include "cli/ResolvedPath.h"
#include "cli/ResourcePacks.h"
#include "cli/StudioSession.h"
#include "daw/export/StudioExportManager.h"
#include "dsp/engine/io/AudioIO.h"
#include "platform/ConsoleAppLifecycle.h"
#include "platform/juce/JuceAudioDevice.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <optional>
#include <string>

namespace
{
constexpr const char* usage =
    "usage: vantor studio new NAME | list | record NAME --track N IN.wav [--preset P] | play NAME |\n"
    "                     export NAME OUT.wav\n"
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

std::atomic<bool> interrupted{false};

// Plays the project from its start on the default audio device, through the rig, until its end or Ctrl-C.
int playProject(const std::string& name)
{
    {
        // Told before any device opens.
        cli::StudioSession probe(false);
        if (probe.manager().indexOfProjectNamed(name) < 0) return failWith(1, "no project '" + name + "'");
    }
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
    platform::JuceAudioDevice device({});
    platform::ConsoleAppLifecycle lifecycle("Vantor");
    const auto makeCore = [&](Platform::UserDefaults& store)
    {
        std::printf("%s\n", cli::loadResourcePacks().c_str());
        AppManager::Environment environment;
        environment.makeAudioLayer = [&]
        {
            return std::make_unique<AudioIO>(AudioIOBase::maxInputs, AudioIOBase::maxOutputs, true, device, device,
                                             lifecycle);
        };
        environment.userDefaults = &store;
        environment.studio = std::make_unique<DawStudioEngine>();
        return std::make_unique<AppManager>(std::move(environment));
    };
    cli::StudioSession session(makeCore, true);
    if (!device.lastError().empty())
        return failWith(1, "cannot open the audio device: " + device.lastError());
    if (!session.open(name)) return failWith(1, "no project '" + name + "'");
    auto& studio = session.manager();
    const auto end = studio.exportManager()->getProjectEndSample();
    std::printf("%s: playing on \"%s\" to %.2f s\n", name.c_str(), device.deviceName().c_str(),
                double(end) / studio.getProjectSampleRate());
    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });
    studio.setPosition(0);
    studio.play();
    while (!interrupted && !device.isInterrupted() && studio.isPlaying() && studio.getPosition() < end)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device.poll();
        lifecycle.drain();
        session.settle();
    }
    studio.stop();
    if (device.isInterrupted()) return failWith(1, "lost the audio device \"" + device.deviceName() + "\"");
    return 0;
}

int runStudio(const std::vector<std::string>& args)
{
    const std::string verb = args.empty() ? "" : args[0];
    if (args.size() == 2 && verb == "new") return newProject(args[1]);
    if (args.size() == 1 && verb == "list") return listProjects();
    if (args.size() == 2 && verb == "play") return playProject(args[1]);
    if (args.size() == 3 && verb == "export") return exportProject(args[1], args[2]);
    if (verb == "record")
        if (const auto options = parseRecord(args)) return recordTrack(*options);
    return cli::refuseArguments("studio", args);
}

const cli::Registration registration{
    {"studio", "the multitrack recorder's projects (new NAME, list, record, play, export)", &runStudio,
     usage}};
} // namespace
