#pragma once

#include <juce_core/juce_core.h>

namespace QN::DAW
{

// Told of the transport's events on the thread that caused them, the audio thread included: callbacks only
// do real-time-safe work.
class TransportListener
{
public:
    virtual ~TransportListener() = default;
    virtual void transportEvent(const juce::Identifier& event) = 0;
};

// Starts and stops recording on every node of the graph together.
class TransportRecorder
{
public:
    virtual ~TransportRecorder() = default;
    virtual void startRecordingOnAllNodes() = 0;
    virtual void stopRecordingOnAllNodes() = 0;
};

// The transport's event names.
namespace TransportEvents
{
inline const juce::Identifier timeSignature{"timeSignature"};
inline const juce::Identifier positionAbsolute{"positionAbsolute"};
inline const juce::Identifier leftLocator{"leftLocator"};
inline const juce::Identifier rightLocator{"rightLocator"};
inline const juce::Identifier looping{"Looping"};
inline const juce::Identifier punching{"Punching"};
inline const juce::Identifier play{"play"};
inline const juce::Identifier stop{"stop"};
inline const juce::Identifier rewind{"rewind"};
inline const juce::Identifier startRecording{"startRecording"};
inline const juce::Identifier stopRecording{"stopRecording"};
inline const juce::Identifier recordingState{"recordingState"};
} // namespace TransportEvents

} // namespace QN::DAW
