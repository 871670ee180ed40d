// `vantor live`: runs the rig in real time on an audio device until interrupted.
#include "app/core/AppManager.h"
#include "cli/Command.h"
#include "cli/DeviceOptions.h"
#include "cli/InterruptWatch.h"
#include "cli/LiveSession.h"
#include "cli/ParseNumber.h"
#include "cli/PresetLibrary.h"
#include "cli/RigOptions.h"
#include "cli/RigRender.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/AudioIO.h"
#include "platform/juce/JuceAudioDevice.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
// With --pass-through, stands in for the rig: the first input on both outputs.
struct PassThrough : AudioIOBaseDelegate
{
    void process(float* const* inputs, float* const* outputs, int inputCount, int outputCount, int frames,
                 const AudioTimeStamp*) override
    {
        // The first input is copied to every output. With no inputs, zeros are written so that the
        // output buffers do not keep whatever they held before.
        for (int c = 0; c < outputCount; ++c)
            for (int i = 0; i < frames; ++i)
                outputs[c][i] = inputCount > 0 ? inputs[0][i] : 0.0f;
    }
};

constexpr const char* usage =
    "usage: vantor live [--backend alsa|jack] [--device NAME] [--buffer N] [--rate HZ] [--seconds S]\n"
    "                   [--metronome BPM] [--pass-through | rig options of vantor render]\n"
    "  plays the rig on an audio device until Ctrl-C (or for S seconds): the edition's default rig, or the\n"
    "  rig the options build (--empty, --preset NAME|FILE, --amp, --cab, --stomp, --post, --set, --quality,\n"
    "  --oversampling, as 'vantor render --help' tells)\n"
    "  --buffer N       frames per audio callback (default 256); --rate HZ the sample rate (default 48000)\n"
    "  --pass-through   the first input on both outputs instead of the rig";

// Everything the command line can set, filled in before the device is opened. The defaults for
// buffer and rate are also stated in the usage text, so the two have to change together.
struct LiveOptions
{
    Platform::JuceAudioDevice::Options device;
    int bufferFrames = 256;
    int sampleRate = 48000;
    double seconds = 0.0; // 0: until interrupted
    bool passThrough = false;
    float metronome = 0.0f; // the live click's tempo; 0: no click
    cli::RigOptions rig;
};

// One of live's own options with its value; false when the value does not fit.
bool parseOwnOption(const std::string& option, const std::string& value, LiveOptions& options)
{
    if (cli::isDeviceOption(option)) return cli::parseDeviceOption(option, value, options.device);
    if (option == "--buffer") return cli::parseInRange(value, 4096, options.bufferFrames);
    if (option == "--rate") return cli::parseInRange(value, 384000, options.sampleRate);
    if (option == "--seconds") return cli::parseInRange(value, 1e9, options.seconds);
    if (option == "--metronome") return cli::parseInRange(value, 1000.0f, options.metronome);
    // Reached by a word that isOwnOption accepts but no branch here handles; a new option with a
    // value has to be added in both places.
    return false;
}

bool isOwnOption(const std::string& word)
{
    for (const char* own : {"--backend", "--device", "--buffer", "--rate", "--seconds", "--metronome"})
        if (word == own) return true;
    return false;
}

// A usage error; false.
bool refuse(const std::string& message)
{
    // Returning the constant false lets parse report and give up in one statement; runLive then
    // returns 2, the exit code of a usage error.
    cli::usageError("live", message);
    return false;
}

// Live's own options first; the other words are rig options, as render takes them. False after saying why.
bool parse(const std::vector<std::string>& args, LiveOptions& options)
{
    std::vector<std::string> rigWords;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // The two special words come first because neither takes a value here, and --block must
        // not slip through to the rig words. For "--buffer 128 --amp X", the 128 is used and
        // skipped by the increment, while "--amp" and "X" are both passed on in order, so a rig
        // option keeps its value right behind it.
        if (a == "--pass-through")
            options.passThrough = true;
        else if (a == "--block")
            return refuse("'--block' is render's: live plays in callbacks of --buffer N frames");
        else if (!isOwnOption(a))
            rigWords.push_back(a);
        else if (i + 1 >= args.size())
            return refuse("'" + a + "' needs a value");
        else if (!parseOwnOption(a, args[i + 1], options))
            return refuse("bad value '" + args[i + 1] + "' of " + a);
        else
            ++i;
    }
    // Checked after the loop, so it does not matter whether --pass-through comes before or after
    // the rig options.
    if (options.passThrough && !rigWords.empty())
        return refuse("--pass-through plays no rig, so it takes no '" + rigWords[0] + "'");
    options.rig.command = "live";
    if (!cli::parseRigArguments(rigWords, 0, options.rig)) return false;
    // Looking the preset up now makes a wrong name a usage error before any audio device is
    // opened. Only success or failure matters here; the rig is built later from the options.
    if (std::string error; !options.rig.preset.empty() && !cli::findPresetFile(options.rig.preset, error))
        return refuse("--preset: " + error);
    return true;
}

// What the device took in place of the rate and buffer size asked for, said on stderr.
void reportChanges(const LiveOptions& options, int rate, int buffer)
{
    // Rate and buffer size are compared separately, so both messages can appear. A difference is
    // reported but the run goes on with what the device gave.
    if (rate != options.sampleRate)
        std::fprintf(stderr, "vantor live: the device runs at %d Hz, not the %d Hz asked for\n", rate,
                     options.sampleRate);
    if (buffer != options.bufferFrames)
        std::fprintf(stderr, "vantor live: the device takes buffers of %d frames, not the %d asked for\n",
                     buffer, options.bufferFrames);
}

// What plays: a preset by its name, the default or an empty rig, or the inputs passed through.
std::string whatPlays(const LiveOptions& options)
{
    if (options.passThrough) return "pass-through";
    const bool changed =
        options.rig.amp || options.rig.cab || !options.rig.effects.empty() || !options.rig.settings.empty();
    // A preset takes precedence over the empty rig in this text. An empty rig with an amp added
    // reads "empty rig with the options' changes".
    const std::string base = !options.rig.preset.empty() ? "preset \"" + options.rig.preset + "\""
                             : options.rig.empty         ? "empty rig"
                                                         : "default rig";
    return base + (changed ? " with the options' changes" : "");
}

int runLive(const std::vector<std::string>& args)
{
    LiveOptions options;
    if (!parse(args, options)) return 2;

    // Declared before the session, which is given its address, so that it is destroyed after the
    // session.
    PassThrough passThrough;
    cli::LiveSession session({.device = options.device,
                              .bufferFrames = options.bufferFrames,
                              .sampleRate = options.sampleRate,
                              .standIn = options.passThrough ? &passThrough : nullptr,
                              .emptyRig = options.rig.empty});
    Platform::JuceAudioDevice& device = session.device();
    AudioIO& audio = session.audio();
    AppManager* core = session.core();
    // The device's error is checked before its name, rate and buffer size are used below.
    if (!device.lastError().empty())
    {
        std::fprintf(stderr, "vantor live: cannot open the audio device: %s\n", device.lastError().c_str());
        return 1;
    }
    // A copy of its own, because the closing message still names the device after it may have gone
    // away.
    const std::string deviceName = device.deviceName();
    std::printf("device \"%s\", %d Hz, buffer %d frames, %s\n", deviceName.c_str(), int(device.sampleRate()),
                audio.bufferSize(), whatPlays(options).c_str());
    reportChanges(options, int(device.sampleRate()), audio.bufferSize());
    if (core)
    {
        // The rig options are applied once the session is open; a failure here ends with 2, like a
        // bad command line.
        if (!cli::buildRig(*core, options.rig)) return 2;
        std::printf("rig:\n%s", cli::describeRig(core->dspBridge()).c_str());
        // The tempo is set before the state changes, so the metronome does not begin with another
        // one. At 0 it is left untouched.
        if (options.metronome > 0.0f)
        {
            core->metronomeManager().setTempo(options.metronome);
            core->metronomeManager().setState(1);
        }
    }
    else
    {
        // Without a core there is no rig to build, and the input is unmuted and the audio started
        // directly.
        audio.unmuteInput();
        audio.start();
    }
    // When stdout is a pipe or a file it is buffered, and without the flush these lines could stay
    // unseen until the run ends.
    std::fflush(stdout);

    // Made after the setup, so Ctrl-C while the device opens or the rig is built is not held back
    // by it. The named object lives to the end of the function, so the stop and the statistics
    // below still run after a signal.
    const cli::InterruptWatch watch;
    const auto begin = std::chrono::steady_clock::now();
    bool lost = false;
    // The main loop polls the session every 50 ms, or once at the end of a run shorter than that.
    const std::chrono::duration<double> pollStep = std::chrono::milliseconds(50);
    // With no time limit this equals the start time, which is why each use of it as a limit first
    // tests that seconds is above 0.
    const auto end = begin + std::chrono::duration<double>(options.seconds);
    while (!cli::InterruptWatch::interrupted() && !lost)
    {
        const std::chrono::duration<double> left = end - std::chrono::steady_clock::now();
        // The sleep is cut to the time left: a run of 0.12 s sleeps about 50, 50 and 20 ms. A
        // signal is noticed after the current sleep.
        std::this_thread::sleep_for(options.seconds > 0.0 ? std::min(pollStep, left) : pollStep);
        session.poll();
        // This is the device's own state, meaning it was lost; the similarly named check in the
        // loop condition is about signals.
        lost = device.isInterrupted();
        if (options.seconds > 0.0 && std::chrono::steady_clock::now() >= end) break;
    }
    // The audio stops before the last log lines and the statistics are fetched, so they cover the
    // whole run.
    audio.stop();
    session.printNewLog();
    const auto stats = device.statistics();
    // The worst callback is kept in seconds and printed in milliseconds: 0.0042 becomes 4.200.
    std::printf("callbacks: %llu, overruns: %d, slow callbacks: %llu, worst callback: %.3f ms\n",
                static_cast<unsigned long long>(stats.callbacks), stats.deviceOverruns,
                static_cast<unsigned long long>(stats.slowCallbacks), stats.worstCallbackSeconds * 1000.0);
    // Ctrl-C, SIGTERM and a reached time limit are normal ends; a lost device is the case that
    // gives 1 here.
    if (!lost) return 0;
    std::fprintf(stderr, "vantor live: lost the audio device \"%s\": its server stopped or it went away\n",
                 deviceName.c_str());
    return 1;
}

const cli::Registration registration{
    {"live", "run the rig in real time on an audio device (rig options as render takes them)", &runLive,
     usage}};
} // namespace
