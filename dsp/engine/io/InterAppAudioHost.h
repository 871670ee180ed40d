#pragma once

#include "dsp/engine/io/AudioIOBase.h"
#include "platform/base/NotificationName.h"
#include "platform/services/InterAppAudioHostPort.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

// The Inter-App Audio side of the audio input/output layer: publishes the output unit, follows the
// connection to a host, reads the host's transport and timing and drives its transport. The audio layer
// owns one and forwards its queries and its unit notifications to it.
class InterAppAudioHost
{
public:
    // Posts a notification on the main queue, with no object and no user info.
    using Poster = std::function<void(Platform::NotificationName name)>;
    using UrlOpener = std::function<void(const std::string& url)>;

    // `audio` is the layer that owns this object: its delegate hears the host's MIDI and connection
    // changes, its sample rate times the host's position and its Audiobus state hides the connection.
    InterAppAudioHost(InterAppAudioHostPort& port, AudioIOBase& audio);

    void setPoster(Poster p) { poster = std::move(p); }
    void setUrlOpener(UrlOpener o) { urlOpener = std::move(o); }
    void setDeviceScale(double scale) { deviceScale = scale; }

    // Publishes the unit under each description with `bundleName` and version 0, then passes the host's
    // MIDI events to the delegate.
    void publishInterApp(const AudioComponentDescription* descriptions, int count,
                         const std::string& bundleName);

    bool isInterAppConnected() const;
    bool hostCanRecord() const { return !hostPlaying; }
    bool isHostPlaying() const { return hostPlaying; }
    bool isHostRecording() const { return hostRecording; }
    void sendHostTransport(uint32_t event) { port.sendRemoteControlEvent(event); }
    // The host's icon drawn into a 41-point square; none without one.
    std::optional<HostIconImage> hostIcon() const;
    std::string hostPlayTimeString();
    void gotoHost();

    float hostTempo() const;
    double hostCurrentBeat() const;
    int hostTimeSignatureNumerator() const;
    int hostTimeSignatureDenominator() const;
    double hostCurrentMeasureDownBeat() const;
    float hostCurrentSample() const { return float(hostSample.load()); }
    float hostCurrentTime() const;
    bool isHostCycling() const { return hostCycling; }
    double hostCycleStartBeat() const { return cycleStart; }
    double hostCycleEndBeat() const { return cycleEnd; }

    void fetchHostCallbacks();
    void refreshHostTransportState();

    // Unit notifications. On a connection change `reconfigure` runs when the flag changed (the layer
    // stops, applies its stream formats and updates its run state); then the delegate hears the flag.
    void connectionPropertyChanged(const std::function<void()>& reconfigure);
    void hostTransportStateChanged();

private:
    std::optional<Platform::InterAppHostCallbacks> callbacks() const;
    void post() const;

    InterAppAudioHostPort& port;
    AudioIOBase& audio;
    Poster poster;
    UrlOpener urlOpener;
    double deviceScale = 1.0;

    mutable std::mutex callbacksLock;
    std::optional<Platform::InterAppHostCallbacks> hostCallbacks;
    std::atomic<bool> connected{false};
    std::atomic<bool> hostPlaying{false}, hostRecording{false}, hostCycling{false};
    std::atomic<double> hostSample{0.0}, cycleStart{0.0}, cycleEnd{0.0};
};
