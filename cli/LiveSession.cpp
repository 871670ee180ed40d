#include "cli/LiveSession.h"

#include "cli/ResourcePacks.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/MonitoringControl.h"
#include "platform/base/Diagnostics.h"
#include "platform/base/MainQueue.h"

#include <jack/jack.h>

#include <cstdio>

namespace cli
{
namespace
{
// The device's options, the audio server library's own messages silenced first: the session tells what
// went wrong itself.
const Platform::JuceAudioDevice::Options& quietly(const Platform::JuceAudioDevice::Options& options)
{
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
    return options;
}
} // namespace

LiveSession::LiveSession(Options options)
    : audioDevice(quietly(options.device)),
      ownLayer(std::make_unique<AudioIO>(AudioIOBase::maxInputs, AudioIOBase::maxOutputs, true, audioDevice,
                                         audioDevice, lifecycle)),
      layer(ownLayer.get())
{
    if (options.standIn)
    {
        layer->setInputFilterEnabled(true);
        layer->setDelegate(options.standIn);
    }
    else
    {
        // The rig's cabinets and springs load their responses from the packs as its models are made.
        std::printf("%s\n", loadResourcePacks().c_str());
        // The core's rig engine makes itself the layer's delegate, at the session's rate, loads the
        // edition's default rig (unless empty) and starts the audio.
        AppManager::Environment environment;
        environment.makeAudioLayer = [this] { return std::move(ownLayer); };
        environment.rigParts.monitoring = std::make_unique<QN::ZRB::TK::MonitoringControl>();
        environment.sessionSampleRate = [rate = options.sampleRate] { return double(rate); };
        environment.loadDefaultRig = !options.emptyRig;
        // MIDI controls bound in presets, and the learned commands, are heard from every MIDI source.
        environment.midi = Platform::makeSystemMidi();
        environment.screens = std::move(options.screens);
        environment.stompScreens = std::move(options.stompScreens);
        environment.studio = std::move(options.studio);
        appCore = std::make_unique<AppManager>(std::move(environment));
    }
    layer->setSampleRate(float(options.sampleRate));
    if (appCore && appCore->dspBridge().currentSampleRate() != float(layer->sampleRate()))
    {
        // The engine makes its tuners, players and meters anew for a rate outside its lock, so the audio
        // the core started stops while it does.
        const bool wasRunning = layer->isRunning();
        if (wasRunning) layer->stop();
        appCore->dspBridge().setSampleRate(float(layer->sampleRate()));
        if (wasRunning) layer->start();
    }
    layer->setBufferSize(options.bufferFrames);
    printNewLog();
}

void LiveSession::poll()
{
    audioDevice.poll();
    lifecycle.drain();
    // What the audio, MIDI and worker threads hand the main thread: the engine's reports, MIDI program
    // changes and learned commands, the controllers' lights.
    Platform::MainQueue::main().drain();
    const auto now = std::chrono::steady_clock::now();
    if (appCore && std::chrono::duration<double>(now - lastMidiCheck).count() >= midiCheckSeconds)
    {
        lastMidiCheck = now;
        appCore->midiManager().checkMidiSetup();
    }
    printNewLog();
}

void LiveSession::printNewLog()
{
    const std::string text = layer->logText();
    if (text.size() > printed && Platform::diagnosticsEnabled())
        std::fwrite(text.data() + printed, 1, text.size() - printed, stderr);
    printed = text.size();
}

} // namespace cli
