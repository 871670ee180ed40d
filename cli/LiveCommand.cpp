// `vantor live`: runs the rig in real time on an audio device until interrupted.
#include "cli/Command.h"
#include "cli/RigComposition.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/AudioIO.h"
#include "dsp/engine/io/MonitoringControl.h"
#include "platform/ConsoleAppLifecycle.h"
#include "platform/juce/JuceAudioDevice.h"

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{
std::atomic<bool> interrupted{false};

// With --pass-through, stands in for the rig: the first input on both outputs.
struct PassThrough : AudioIOBaseDelegate
{
    void process(float* const* inputs, float* const* outputs, int inputCount, int outputCount, int frames,
                 const AudioTimeStamp*) override
    {
        for (int c = 0; c < outputCount; ++c)
            for (int i = 0; i < frames; ++i)
                outputs[c][i] = inputCount > 0 ? inputs[0][i] : 0.0f;
    }
};

struct LiveOptions
{
    platform::JuceAudioDevice::Options device;
    int bufferFrames = 256;
    float sampleRate = 48000.0f;
    double seconds = 0.0; // 0: until interrupted
    bool passThrough = false;
};

bool parsePositive(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && value > 0.0;
}

bool parse(const std::vector<std::string>& args, LiveOptions& options)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        if (a == "--pass-through")
        {
            options.passThrough = true;
            continue;
        }
        if (i + 1 >= args.size())
        {
            std::fprintf(stderr, "vantor live: '%s' needs a value\n", a.c_str());
            return false;
        }
        const std::string& v = args[++i];
        double number = 0.0;
        if (a == "--backend" && (v == "alsa" || v == "jack"))
            options.device.backend = v == "alsa" ? "ALSA" : "JACK";
        else if (a == "--device")
            options.device.device = v;
        else if (a == "--buffer" && parsePositive(v, number) && number <= 4096)
            options.bufferFrames = int(number);
        else if (a == "--rate" && parsePositive(v, number) && number <= 384000)
            options.sampleRate = float(number);
        else if (a == "--seconds" && parsePositive(v, number))
            options.seconds = number;
        else
        {
            std::fprintf(stderr, "vantor live: bad option '%s %s'\n", a.c_str(), v.c_str());
            return false;
        }
    }
    return true;
}

// Prints the log lines written since the last call.
void printNewLog(const AudioIO& audio, size_t& printed)
{
    const std::string text = audio.logText();
    if (text.size() > printed) std::fwrite(text.data() + printed, 1, text.size() - printed, stdout);
    printed = text.size();
    std::fflush(stdout);
}

int runLive(const std::vector<std::string>& args)
{
    LiveOptions options;
    if (!parse(args, options))
    {
        std::fputs("usage: vantor live [--backend alsa|jack] [--device NAME] [--buffer N] [--rate HZ] "
                   "[--seconds S] [--pass-through]\n",
                   stderr);
        return 2;
    }
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});

    platform::JuceAudioDevice device(options.device);
    platform::ConsoleAppLifecycle app("Vantor");
    PassThrough passThrough;
    auto layer =
        std::make_unique<AudioIO>(AudioIOBase::maxInputs, AudioIOBase::maxOutputs, true, device, device, app);
    AudioIO& audio = *layer;
    std::unique_ptr<DspBridge> rig;
    if (options.passThrough)
    {
        audio.setInputFilterEnabled(true);
        audio.setDelegate(&passThrough);
    }
    else
    {
        // The rig engine makes itself the layer's delegate and asks for its own rate and buffer first.
        RigParts::Set parts;
        parts.monitoring = std::make_unique<QN::ZRB::TK::MonitoringControl>();
        rig = cli::composeRig(std::move(layer), std::move(parts));
    }
    audio.setSampleRate(options.sampleRate);
    if (rig) rig->setSampleRate(float(audio.sampleRate()));
    audio.setBufferSize(options.bufferFrames);
    size_t printed = 0;
    printNewLog(audio, printed);
    if (!device.lastError().empty())
    {
        std::fprintf(stderr, "vantor live: cannot open the audio device: %s\n", device.lastError().c_str());
        return 1;
    }
    std::printf("device \"%s\", %d Hz, buffer %d frames, %s\n", device.deviceName().c_str(),
                int(device.sampleRate()), audio.bufferSize(), rig ? "default rig" : "pass-through");
    if (rig)
    {
        rig->applyDefaultModels(DspBridge::defaultModels(), true);
        rig->start();
    }
    else
    {
        audio.unmuteInput();
        audio.start();
    }

    std::signal(SIGINT, [](int) { interrupted = true; });
    std::signal(SIGTERM, [](int) { interrupted = true; });
    const auto begin = std::chrono::steady_clock::now();
    while (!interrupted)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device.poll();
        app.drain();
        printNewLog(audio, printed);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (options.seconds > 0.0 && elapsed >= options.seconds) break;
    }
    audio.stop();
    printNewLog(audio, printed);
    const auto stats = device.statistics();
    std::printf("callbacks: %llu, overruns: %d, slow callbacks: %llu, worst callback: %.3f ms\n",
                static_cast<unsigned long long>(stats.callbacks), stats.deviceOverruns,
                static_cast<unsigned long long>(stats.slowCallbacks), stats.worstCallbackSeconds * 1000.0);
    return 0;
}

const cli::Registration registration{
    {"live", "run the rig in real time: [--backend alsa|jack] [--device NAME] [--buffer N] [--rate HZ]",
     &runLive}};
} // namespace
