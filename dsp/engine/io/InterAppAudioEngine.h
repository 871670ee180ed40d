/*
 * Separates the transport panel's view of a host connection from the object that keeps it. The
 * panel works with the abstract interface; the concrete engine holds a pointer to the host object
 * and a function that posts notifications. Play, record and rewind differ only in the event code
 * they hand to the common send.
 */
#pragma once

#include "platform/base/NotificationName.h"
#include "platform/services/InterAppAudioHostPort.h"

#include <functional>
#include <optional>
#include <string>

// A forward declaration is enough for the pointer, so users of this header do not include the
// audio layer's host class.
class InterAppAudioHost;

// What the transport panel asks of the Inter-App Audio host connection.
class IAATransportEngine
{
public:
    virtual ~IAATransportEngine() = default;
    virtual bool isConnected() const = 0;
    virtual bool canPlay() const = 0;
    virtual bool canRewind() const = 0;
    virtual bool canRecord() const = 0;
    virtual bool isHostPlaying() const = 0;
    virtual bool isHostRecording() const = 0;
    virtual bool isHostConnected() const = 0;
    virtual void togglePlay() = 0;
    virtual void toggleRecord() = 0;
    virtual void rewind() = 0;
    // Empty when the host offers no usable icon, so a caller must test it before drawing.
    virtual std::optional<HostIconImage> getAudioUnitIcon() const = 0;
    virtual std::string getPlayTimeString() = 0;
    virtual void gotoHost() = 0;
    virtual double getHostTempo() const = 0;
    virtual double getHostCurrentSample() const = 0;
    virtual int getHostNumerator() const = 0;
    virtual int getHostDenominator() const = 0;
};

// The screens' handle on the host connection of the audio layer (not owned; none gives neutral answers).
class InterAppAudioEngine : public IAATransportEngine
{
public:
    // Posts a notification on the default centre with this engine as object.
    using Poster = std::function<void(Platform::NotificationName name, const void* object)>;

    // The host object is fixed here for the engine's lifetime; it must outlive the engine, which
    // neither deletes it nor learns of its end.
    explicit InterAppAudioEngine(InterAppAudioHost* host = nullptr) : mpAudioIO(host) {}
    void setPoster(Poster p) { poster = std::move(p); }

    bool isConnected() const override;
    // Play, rewind and isHostConnected all follow the one connection flag; recording alone has a
    // condition of its own.
    bool canPlay() const override { return isConnected(); }
    bool canRewind() const override { return isConnected(); }
    bool canRecord() const override;
    bool isHostPlaying() const override;
    bool isHostRecording() const override;
    bool isHostConnected() const override { return isConnected(); }
    // The codes 1, 2 and 3 reach the host port unchanged, so they must stay as the port expects
    // them.
    void togglePlay() override { send(1); }
    void toggleRecord() override { send(2); }
    void rewind() override { send(3); }
    std::optional<HostIconImage> getAudioUnitIcon() const override;
    std::string getPlayTimeString() override;
    void gotoHost() override;
    double getHostTempo() const override;
    double getHostCurrentSample() const override;
    int getHostNumerator() const override;
    int getHostDenominator() const override;

private:
    void send(uint32_t event);

    InterAppAudioHost* mpAudioIO;
    // May be empty; send tests it before the call.
    Poster poster;
};
