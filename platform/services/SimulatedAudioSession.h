#pragma once

#include "platform/services/AudioSession.h"

namespace Platform
{

// An audio session whose hardware is the test: it grants what the test sets
// (or what was asked for when the test set nothing) and delivers route changes
// and interruptions when the test injects them.
class SimulatedAudioSession : public AudioSession
{
public:
    SimulatedAudioSession();

    // What the hardware grants; 0 grants the preferred value.
    double grantedSampleRate = 0.0;
    double grantedIOBufferDuration = 0.0;
    int inputChannels = 2;
    AudioRoute route;
    bool permissionGranted = true;

    // Recorded requests.
    Category category = Category::playback;
    unsigned options = 0;
    bool measurementMode = false;
    double preferredSampleRate = 0.0;
    double preferredIOBufferDuration = 0.0;
    bool active = false;
    int activations = 0;
    int permissionRequests = 0;

    // Injected events, delivered at once to the observer.
    void changeRoute(const AudioRoute& newRoute, int reason);
    void interrupt(int type);
    bool hasObserver() const { return observer != nullptr; }

    void setCategory(Category c, unsigned o) override;
    void setMeasurementMode(bool on) override { measurementMode = on; }
    void setPreferredSampleRate(double hz) override { preferredSampleRate = hz; }
    void setPreferredIOBufferDuration(double seconds) override { preferredIOBufferDuration = seconds; }
    bool setActive(bool a) override;
    double sampleRate() const override;
    double ioBufferDuration() const override;
    int inputChannelCount() const override { return inputChannels; }
    AudioRoute currentRoute() const override { return route; }
    void requestRecordPermission(std::function<void(bool)> granted) override;
    void setObserver(AudioSessionObserver* o) override { observer = o; }

private:
    AudioSessionObserver* observer = nullptr;
};

} // namespace Platform
