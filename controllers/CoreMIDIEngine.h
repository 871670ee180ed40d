#pragma once

#include "controllers/MIDISource.h"
#include "platform/services/MidiSystem.h"

#include <atomic>
#include <memory>
#include <vector>

// Receives the packets of every connected MIDI source, on the MIDI thread.
class MIDIInputDelegate
{
public:
    virtual ~MIDIInputDelegate() = default;
    virtual void midiReceived(const Platform::MidiPacket& packet, const MIDISource& source) = 0;
};

// The MIDI engine: with MIDI input it owns an input port and connects every
// source the system offers (at start and again whenever the setup changes),
// handing each packet with its source to the input delegate. Main thread,
// except for the delegate's calls.
class CoreMIDIEngine
{
public:
    CoreMIDIEngine(Platform::MidiSystem& system, bool midiInput, bool midiOutput);
    ~CoreMIDIEngine();
    CoreMIDIEngine(const CoreMIDIEngine&) = delete;
    CoreMIDIEngine& operator=(const CoreMIDIEngine&) = delete;

    void setInputDelegate(MIDIInputDelegate* delegate) { inputDelegate.store(delegate); }
    // Connects the sources not yet connected and lets go of those that are gone.
    void setupChanged();
    void disconnectSource(Platform::MIDIEndpointRef endpoint);
    const std::vector<std::unique_ptr<MIDISource>>& connectedSources() const { return sources; }
    bool hasMidiOutput() const { return midiOutput; }

private:
    static void read(const Platform::MidiPacket& packet, void* engine, void* source);

    Platform::MidiSystem& system;
    const bool midiInput;
    const bool midiOutput;
    std::atomic<MIDIInputDelegate*> inputDelegate{nullptr};
    std::vector<std::unique_ptr<MIDISource>> sources;
};
