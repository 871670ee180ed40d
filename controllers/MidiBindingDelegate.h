#pragma once

#include "dsp/engine/ParameterRef.h"

// What the MIDI binding reports. The first three come while the engine drains its queue at the start of an
// audio block: audio thread, so an implementation never allocates, locks or blocks.
class MidiBindingDelegate
{
public:
    virtual ~MidiBindingDelegate() = default;
    // Every control change on the receive channel, before its associations are looked up.
    virtual void midiControlChangeNotificationObserver(int cc, int value) = 0;
    // One call per association bound to an arriving control; `value` is the data byte / 127.
    virtual void handleMidiDspParameterUpdate(int cc, ParameterRef parameter, float value) = 0;
    // A whole system-exclusive message, 0xF0 to 0xF7.
    virtual void midiSysexNotificationObserver(const unsigned char* bytes, int size) = 0;
    // Main thread: a MIDI learn heard control `cc` for the parameter; the implementer binds them.
    virtual void midiLearnBind(ParameterRef parameter, int cc) = 0;
};
