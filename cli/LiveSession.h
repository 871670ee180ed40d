#pragma once

#include "app/core/AppManager.h"
#include "dsp/engine/io/AudioIO.h"
#include "platform/juce/JuceAudioDevice.h"
#include "platform/services/ConsoleAppLifecycle.h"

#include <chrono>
#include <memory>
#include <string>

namespace cli
{

// The rig in real time on an audio device, as the program starts it for `vantor live` and `vantor app`: the
// device, the application's life cycle and the audio layer over them, and the application core that makes
// the layer its own (or a stand-in that plays in place of the rig), at the rate and buffer size asked for.
// The device is open, or says why not (`device().lastError()`); the core has started its audio, a stand-in
// has not. Main thread.
class LiveSession
{
public:
    struct Options
    {
        Platform::JuceAudioDevice::Options device;
        int bufferFrames = 256;
        int sampleRate = 48000;
        // Plays in place of the rig, with no core; it must outlive the session.
        AudioIOBaseDelegate* standIn = nullptr;
        // The core's sections start empty rather than with the edition's default rig.
        bool emptyRig = false;
        // What the core asks of the screens; none without a window.
        std::unique_ptr<Screens> screens;
        // What the core sets up of the stomp screens (the feedback killer); none without a window.
        std::unique_ptr<StompScreens> stompScreens;
        // The multitrack engine the core brings up and renders; none without the studio.
        std::unique_ptr<StudioEngine> studio;
    };

    explicit LiveSession(Options options);

    Platform::JuceAudioDevice& device() { return audioDevice; }
    AudioIO& audio() { return *layer; }
    // Null with a stand-in.
    AppManager* core() { return appCore.get(); }
    // How often a step looks for MIDI sources plugged in or gone.
    static constexpr double midiCheckSeconds = 1.0;
    // Between the main loop's steps: the device's route changes and interruptions, the work queued for the
    // main thread (the application's and the main queue's), the MIDI sources plugged in or gone, and
    // (with --verbose) the audio session's new log lines on stderr.
    void poll();
    // Writes the audio session's log lines written since the last call, with --verbose.
    void printNewLog();

private:
    Platform::JuceAudioDevice audioDevice;
    Platform::ConsoleAppLifecycle lifecycle{"Vantor"};
    std::unique_ptr<AudioIO> ownLayer; // until the core takes it
    AudioIO* layer = nullptr;
    std::unique_ptr<AppManager> appCore;
    size_t printed = 0;
    std::chrono::steady_clock::time_point lastMidiCheck = std::chrono::steady_clock::now();
};

} // namespace cli
