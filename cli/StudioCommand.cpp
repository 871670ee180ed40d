// `vantor studio`: the multitrack recorder's projects, each a folder of the Documents folder. `new NAME`
// creates a project and loads it; `list` prints the projects, one per line: its name and its folder;
// `delete` removes a project's folder; `record` punches an audio file into a track through a rig preset;
// `play` plays a project on the audio device; `export` writes the full mix, after the user confirms that it
// may replace a file of the project's name in Documents (--yes confirms).
#include "app/core/AppDelegate.h"
#include "cli/Command.h"
#include "cli/DawStudioEngine.h"
#include "cli/DeviceOptions.h"
#include "cli/InterruptWatch.h"
#include "cli/ParseNumber.h"
#include "cli/PresetLibrary.h"
#include "cli/ReplaceableTarget.h"
#include "cli/ResolvedPath.h"
#include "cli/ResourcePacks.h"
#include "cli/StudioSession.h"
#include "cli/TerminalAlerts.h"
#include "daw/ProjectPaths.h"
#include "daw/export/StudioExportManager.h"
#include "dsp/engine/io/AudioIO.h"
#include "platform/juce/JuceAudioDevice.h"
#include "platform/services/ConsoleAppLifecycle.h"

#include <jack/jack.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace
{
// Looks up the first word in the table of verbs, fits the other words to that verb's row and runs
// its function, whose return value becomes the command's. Each verb builds its own StudioSession
// and works through the session's manager, so verbs share no state. Managing projects needs no
// rig; recording and exporting run an offline one, and playing builds a core around a real audio
// device. Wrong words end in refuse, which shows the usage, while work that cannot be done ends in
// failWith with 1.
constexpr const char* usage =
    "usage: vantor studio new NAME | list | delete NAME | record NAME --track N IN.wav [--preset P] |\n"
    "                     play NAME [--backend alsa|jack] [--device NAME] | export NAME OUT.wav [--rate HZ] [--yes]\n"
    "  --track N          the audio track, numbered from 1\n"
    "  --preset P         a factory or user preset by name, or a preset file, for that track (else its own)\n"
    "  --backend, --device  the audio device `play` uses, as for `vantor live`\n"
    "  --rate HZ          the rate `export` mixes at: 44100 (the default), 48000, 88200 or 96000\n"
    "  --yes              lets `export` replace the file of the project's name in Documents without asking";

// Hands the code back so that a caller can report and return in one statement.
int failWith(int code, const std::string& message)
{
    // After what stdout holds (a question and its answer), in that order on a shared terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "vantor studio: %s\n", message.c_str());
    return code;
}

// A usage error: what was refused, then the usage.
int refuse(const std::string& what)
{
    return cli::usageError("studio", what);
}

// A verb's words: the plain ones in order, the options with their values and the flags given.
struct Words
{
    // Once parseWords succeeds this holds exactly as many words as the verb's row names, which is
    // why the verbs index it without checking its size.
    std::vector<std::string> plain;
    // Keyed by the option as typed, dashes included ("--rate"). An option given twice keeps its
    // last value.
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
};

// A verb: the plain words it takes, the options (each with a value) and flags it knows and what runs it.
struct Verb
{
    const char* name;
    // Placeholders in the order the words are expected; their number is the number required, and a
    // missing one is named in the refusal.
    std::vector<const char*> plain;
    std::vector<const char*> options;
    std::vector<const char*> flags;
    int (*run)(const Words&);
};

// The word is a std::string, so the comparison is by characters and not by pointer.
bool contains(const std::vector<const char*>& names, const std::string& word)
{
    return std::find(names.begin(), names.end(), word) != names.end();
}

// The words after the verb; nothing, with the refusal in `refused`, when one does not fit the verb.
std::optional<Words> parseWords(const Verb& verb, const std::vector<std::string>& args, std::string& refused)
{
    Words words;
    // Starts at 1 because args[0] is the verb itself.
    for (size_t i = 1; i < args.size(); ++i)
    {
        // Still refers to the option after the index moves on to its value, so the value is stored
        // under the right key. The value is taken whatever it looks like: "--preset --track" makes
        // "--track" the preset.
        const auto& word = args[i];
        if (!word.starts_with("--"))
            words.plain.push_back(word);
        else if (contains(verb.flags, word))
            words.flags.insert(word);
        else if (!contains(verb.options, word))
            refused = "'" + word + "' is no option of " + verb.name;
        else if (i + 1 == args.size())
            refused = "'" + word + "' needs a value";
        else
            words.options[word] = args[++i];
        // The refusal doubles as the error flag, so the caller must pass it in empty.
        if (!refused.empty()) return std::nullopt;
    }
    // Too many words names the first surplus one, too few the first missing one: "export Song" has
    // one word of two, so plain[1] is reported as "export needs OUT.wav".
    if (words.plain.size() > verb.plain.size())
        refused = "unexpected '" + words.plain[verb.plain.size()] + "'";
    else if (words.plain.size() < verb.plain.size())
        refused = std::string(verb.name) + " needs " + verb.plain[words.plain.size()];
    if (!refused.empty()) return std::nullopt;
    return words;
}

// An absent option and one given an empty value both read as empty text, and callers treat the two
// alike.
std::string option(const Words& words, const std::string& name)
{
    const auto found = words.options.find(name);
    return found == words.options.end() ? std::string() : found->second;
}

int newProject(const Words& words)
{
    const auto& name = words.plain[0];
    if (name == AppDelegate::handOverFolderName)
        return failWith(
            1, "no project can be named '" + name +
                   "': that folder of Documents takes the files handed over and is cleared on import");
    cli::StudioSession session(false);
    auto& studio = session.manager();
    studio.updateProjectsList();
    // The list knows projects; the second test also catches any other file or folder that already
    // sits where the project would go.
    if (studio.indexOfProjectNamed(name) >= 0 ||
        QN::DAW::fileInFolder(juce::File(studio.projectsFolder()), juce::String(name)).exists())
        return failWith(1, "a project '" + name + "' exists already (see 'vantor studio list')");
    if (!studio.newProject(name))
        return failWith(1, "no project can be named '" + name + "' in " + studio.projectsFolder());
    if (studio.isProjectLoaded())
        std::printf("%s\t%s\n", name.c_str(), studio.state().workingDirectory.c_str());
    else
        std::printf("%s: created, under the name its file could take (see 'vantor studio list')\n",
                    name.c_str());
    return 0;
}

// A tab parts name and folder, so a name with spaces can still be told from its path.
int listProjects(const Words&)
{
    cli::StudioSession session(false);
    for (const auto& project : session.manager().state().projects)
        std::printf("%s\t%s\n", project.name.c_str(), project.directory.c_str());
    return 0;
}

int deleteProject(const Words& words)
{
    const auto& name = words.plain[0];
    cli::StudioSession session(false);
    auto& studio = session.manager();
    studio.updateProjectsList();
    const int index = studio.indexOfProjectNamed(name);
    if (index < 0) return failWith(1, "no project '" + name + "'");
    // Taken before the deletion, while the index still fits the list; the check and the messages
    // below need the path afterwards.
    const auto folder = studio.getProjectWorkingDirectory(index);
    studio.deleteProject(index);
    // The disk decides whether the deletion worked: a folder that is still there, or one whose
    // state cannot be read, counts as a failure.
    if (std::error_code ec; std::filesystem::exists(folder, ec) || ec)
        return failWith(1, "cannot remove all of " + folder);
    std::printf("%s: deleted %s\n", name.c_str(), folder.c_str());
    return 0;
}

int recordTrack(const Words& words)
{
    const auto& project = words.plain[0];
    const auto& given = words.plain[1];
    const auto trackText = option(words, "--track");
    const auto track = cli::parseNumber<int>(trackText);
    // Tested before the parsed number so that a missing option is told apart from a bad one.
    if (trackText.empty()) return refuse("record needs --track N");
    if (!track) return refuse("--track: '" + trackText + "' is not a track number");
    const auto preset = option(words, "--preset");
    std::string error;
    // Looked up here so that a mistyped preset is refused before the rig starts. Without the
    // option the preset stays empty, and recordTake then loads the track's own.
    if (!preset.empty() && !cli::findPresetFile(preset, error)) return refuse("--preset: " + error);
    const auto file = cli::resolvePath(given, error);
    if (!file) return failWith(1, "cannot read '" + given + "': " + error);
    cli::StudioSession session(true);
    if (!session.open(project)) return failWith(1, "no project '" + project + "'");
    // The upper bound depends on the project, so this check has to wait until it is open.
    if (*track < 1 || *track > session.audioTracks())
        return refuse("--track: track " + trackText + " is not one of 1.." +
                      std::to_string(session.audioTracks()));
    // Tracks count from 1 for the user and from 0 in the session: "--track 3" passes 2. The take
    // is brought to the project's rate, punched in and frozen; if the freeze fails, recordTake
    // puts the track's former preset back and leaves the project unsaved.
    if (!cli::recordTake(session, *track - 1, *file, preset, error)) return failWith(1, error);
    std::printf("%s: track %d recorded from %s and frozen\n", project.c_str(), *track, given.c_str());
    return 0;
}

// The rates the rig renders at.
bool parseMixRate(const std::string& text, double& rate)
{
    // The bound given to the parser is the highest rate accepted; the list then drops the values
    // in between, such as 50000. The caller's rate is written on success alone, so a refusal
    // leaves it as it was.
    int hz = 0;
    if (!cli::parseInRange(text, 96000, hz) || (hz != 44100 && hz != 48000 && hz != 88200 && hz != 96000))
        return false;
    rate = double(hz);
    return true;
}

int exportProject(const Words& words)
{
    const auto& name = words.plain[0];
    const auto& out = words.plain[1];
    std::string error;
    const auto target = cli::resolvePath(out, error);
    // Done before the session exists, so an unusable target costs no project loading and no
    // rendering.
    if (!target || !cli::checkReplaceable(*target, error))
        return failWith(1, "cannot write '" + out + "': " + error);
    const auto rateText = option(words, "--rate");
    double rate = cli::StudioSession::defaultSampleRate;
    if (!rateText.empty() && !parseMixRate(rateText, rate))
        return refuse("--rate: '" + rateText + "' is not 44100, 48000, 88200 or 96000");
    // The rate goes in at construction because the offline core and the multitrack engine are both
    // prepared with it.
    cli::StudioSession session(true, rate);
    if (!session.open(name)) return failWith(1, "no project '" + name + "'");
    // The mix is kept in Documents under the project's name too: a song of that name goes only when the
    // user says so.
    const std::filesystem::path kept = session.manager().fullMixFilePath();
    // No question is asked when the target is that very file, since the user named it, or when
    // there is nothing to replace.
    if (std::error_code ec; !cli::isSameFile(kept, *target) && std::filesystem::exists(kept, ec))
    {
        // The presenter is in place for this one question and is taken away right after it; with
        // --yes it is told to confirm.
        Platform::setAlertPresenter(cli::terminalPresenter(words.flags.contains("--yes")));
        const bool replace =
            cli::confirmed("Replace \"" + kept.filename().string() + "\" in Documents ?", "Replace");
        Platform::setAlertPresenter({});
        if (!replace) return failWith(1, "cancelled: " + kept.string() + " is kept");
    }
    // Refuses a project with missing takes or mixer values that are not finite, and freezes edited
    // tracks first. The mix is rendered to the file in Documents and then copied to the target,
    // unless both are the same file.
    if (!cli::exportMix(session, *target, error)) return failWith(1, error);
    std::printf("%s: exported to %s\n", name.c_str(), target->c_str());
    return 0;
}

// Plays the project from its start on the audio device, through the rig, until its end or Ctrl-C.
int playProject(const Words& words)
{
    const auto& name = words.plain[0];
    Platform::JuceAudioDevice::Options deviceOptions;
    for (const auto& [key, value] : words.options)
        if (!cli::parseDeviceOption(key, value, deviceOptions))
            return refuse(key + ": '" + value + "' is not alsa or jack");
    {
        // Told before any device opens.
        cli::StudioSession probe(false);
        // The probe's scope ends before the playing session is made: a session's destructor
        // deletes the shared studio and the engine instance, which would pull them from under a
        // second session.
        if (probe.manager().indexOfProjectNamed(name) < 0) return failWith(1, "no project '" + name + "'");
    }
    // Replaces JACK's own printing with handlers that do nothing, before the device is made, so
    // that its messages do not mix with this command's output.
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
    // The device and the lifecycle are handed to the audio layer by reference, so both are
    // declared before the session and outlive the core it owns.
    Platform::JuceAudioDevice device(deviceOptions);
    Platform::ConsoleAppLifecycle lifecycle("Vantor");
    const auto makeCore = [&](Platform::UserDefaults& store)
    {
        std::printf("%s\n", cli::loadResourcePacks().c_str());
        AppManager::Environment environment;
        environment.makeAudioLayer = [&]
        {
            return std::make_unique<AudioIO>(AudioIOBase::maxInputs, AudioIOBase::maxOutputs, true, device,
                                             device, lifecycle);
        };
        environment.userDefaults = &store;
        // The core gets the multitrack engine here, which is why the session below is told with
        // true that the core runs it and leaves out its own setup and prepare.
        environment.studio = std::make_unique<DawStudioEngine>();
        return std::make_unique<AppManager>(std::move(environment));
    };
    cli::StudioSession session(makeCore, true);
    // Asked after the session is built, because the core that uses the device is made in the
    // session's constructor.
    if (!device.lastError().empty())
        return failWith(1, "cannot open the audio device: " + device.lastError());
    if (!session.open(name)) return failWith(1, "no project '" + name + "'");
    auto& studio = session.manager();
    // The end is in samples at the project's rate: 441000 at 44100 prints as 10.00 s.
    const auto end = studio.projectEndSample();
    std::printf("%s: playing on \"%s\" to %.2f s\n", name.c_str(), device.deviceName().c_str(),
                double(end) / studio.getProjectSampleRate());
    const cli::InterruptWatch watch;
    studio.setPosition(0);
    studio.play();
    // Four things end the loop: Ctrl-C, a lost device, playback that stopped by itself, or the end
    // of the project. The position is looked at about every 50 ms, so playback can run slightly
    // past the end.
    while (!cli::InterruptWatch::interrupted() && !device.isInterrupted() && studio.isPlaying() &&
           studio.getPosition() < end)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // This thread stands in for the main loop during playback: besides polling the device it
        // drains the lifecycle, and settle runs the pending messages and queued main-thread work.
        device.poll();
        lifecycle.drain();
        session.settle();
    }
    studio.stop();
    // A lost device is a failure; Ctrl-C returns 0 just as reaching the end does.
    if (device.isInterrupted()) return failWith(1, "lost the audio device \"" + device.deviceName() + "\"");
    return 0;
}

// Each row follows the fields of Verb: name, plain words, options with a value, flags, function.
// The order of the plain words is the order in which the function indexes them, so the two must
// change together.
const Verb verbs[] = {{"new", {"NAME"}, {}, {}, &newProject},
                      {"list", {}, {}, {}, &listProjects},
                      {"delete", {"NAME"}, {}, {}, &deleteProject},
                      {"record", {"NAME", "IN.wav"}, {"--track", "--preset"}, {}, &recordTrack},
                      {"play", {"NAME"}, {"--backend", "--device"}, {}, &playProject},
                      {"export", {"NAME", "OUT.wav"}, {"--rate"}, {"--yes"}, &exportProject}};

int runStudio(const std::vector<std::string>& args)
{
    if (args.empty()) return refuse("which verb?");
    const auto verb = std::find_if(std::begin(verbs), std::end(verbs),
                                   [&](const Verb& each) { return args[0] == each.name; });
    // A word with a leading dash is reported as a refused word and not as an unknown verb.
    if (verb == std::end(verbs))
        return refuse(args[0].starts_with('-') ? cli::refusedWord(args[0])
                                               : "unknown verb '" + args[0] + "'");
    std::string refused;
    const auto words = parseWords(*verb, args, refused);
    return words ? verb->run(*words) : refuse(refused);
}

const cli::Registration registration{
    {"studio", "the multitrack recorder's projects (new NAME, list, delete, record, play, export)",
     &runStudio, usage}};
} // namespace
