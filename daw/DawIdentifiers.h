/*
 * Gives each item type, property key and fixed item name of the project tree one shared spelling,
 * so that code writing and reading it cannot drift apart. Types and keys are juce::Identifier
 * objects, whose pooled strings make comparison cheap; the names at the end are plain strings
 * because they are values to search for. The text in quotes is what a lookup goes by: changing it
 * means that items stored under the old text are no longer found.
 */
#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

// The item types and property keys of a project document.
namespace QN::DAW::IDs
{
// Item types.
inline const juce::Identifier DAWPROJECT{"DAWPROJECT"};
inline const juce::Identifier MAINGROUP{"MAINGROUP"};
inline const juce::Identifier GROUP{"GROUP"};
// Only children of the "Core" group with this type become graph nodes; rebuildGraph passes over
// the others.
inline const juce::Identifier PROCESSOR{"PROCESSOR"};
inline const juce::Identifier AUDIOCLIP{"AUDIOCLIP"};
inline const juce::Identifier AUDIOFREEZECLIP{"AUDIOFREEZECLIP"};
inline const juce::Identifier MIDICLIP{"MIDICLIP"};
inline const juce::Identifier OTHER{"OTHER"};

// Keys of every item, the root and the groups.
inline const juce::Identifier id{"id"};
inline const juce::Identifier name{"name"};
inline const juce::Identifier projectVersion{"projectVersion"};
inline const juce::Identifier lastClipId{"lastClipId"};
// Read by the engine from the "Playlist" group. A missing value counts as 3600, and a non-finite
// one as 0.
inline const juce::Identifier projectLength{"projectLength"};
inline const juce::Identifier playlistBpm{"playlistBpm"};
inline const juce::Identifier loopStart{"loopStart"};
inline const juce::Identifier loopEnd{"loopEnd"};
inline const juce::Identifier snapToGrid{"snapToGrid"};
inline const juce::Identifier sampleRate{"sampleRate"};

// Keys of the graph nodes.
inline const juce::Identifier filterId{"filterId"};
// A number by which the engine looks up nodes: the first of type 1 serves the inputConnectionName
// keys and the first of type 2 the outputConnectionName keys. A missing value counts as 0.
inline const juce::Identifier channelType{"channelType"};
inline const juce::Identifier edited{"edited"};
inline const juce::Identifier numChannels{"numChannels"};
inline const juce::Identifier numInputChannels{"numInputChannels"};
inline const juce::Identifier numOutputChannels{"numOutputChannels"};
// Holds the filterId of the source node, whose channels are joined one to one. On node 9 with two
// input channels, the value 7 joins 7:0 to 9:0 and 7:1 to 9:1.
inline const juce::Identifier inputConnection{"inputConnection"};
inline const juce::Identifier outputConnection{"outputConnection"};
// Also a filterId, but it makes a single connection on the graph's MIDI channel, whatever the
// audio channel counts are.
inline const juce::Identifier inputMIDIConnection{"inputMIDIConnection"};
inline const juce::Identifier outputMIDIConnection{"outputMIDIConnection"};
// The target's filterId; this node's channels 2 and 3 go to the same channels there.
inline const juce::Identifier aux1outputConnection{"aux1outputConnection"};
// As above, but for channels 4 and 5.
inline const juce::Identifier aux2outputConnection{"aux2outputConnection"};
// The value is read as a channel number, not as text: that channel of the first type 1 node feeds
// channel 0 here, and the next key feeds channel 1.
inline const juce::Identifier inputConnectionName{"inputConnectionName"};
inline const juce::Identifier inputConnectionName2{"inputConnectionName2"};
// The number of one of this node's own channels, which goes to channel 0 of the first type 2 node;
// the next key's goes to channel 1.
inline const juce::Identifier outputConnectionName{"outputConnectionName"};
inline const juce::Identifier outputConnectionName2{"outputConnectionName2"};

// Keys of the tracks' mixer settings.
inline const juce::Identifier volumeFader{"volumeFader"};
inline const juce::Identifier panSlider{"panSlider"};
inline const juce::Identifier auxFader1{"auxFader1"};
inline const juce::Identifier auxFader2{"auxFader2"};
inline const juce::Identifier eqLowKnob{"eqLowKnob"};
inline const juce::Identifier eqMidKnob{"eqMidKnob"};
inline const juce::Identifier eqHiKnob{"eqHiKnob"};
inline const juce::Identifier muteButton{"muteButton"};
inline const juce::Identifier soloButton{"soloButton"};
inline const juce::Identifier mutedBySolo{"mutedBySolo"};
inline const juce::Identifier invertInputPhase{"invertInputPhase"};
inline const juce::Identifier recButton{"recButton"};
inline const juce::Identifier monitorButton{"monitorButton"};
inline const juce::Identifier monitorDuringPlayback{"monitorDuringPlayback"};
inline const juce::Identifier fxButton{"fxButton"};
inline const juce::Identifier isRealTime{"isRealTime"};
inline const juce::Identifier preferredInputChannel{"preferredInputChannel"};
inline const juce::Identifier audioTrackIndex{"audioTrackIndex"};
// The track's name, which names its takes.
inline const juce::Identifier trackChannelName{"channelName"};

// Keys of the clips.
inline const juce::Identifier clipId{"clipId"};
inline const juce::Identifier clipType{"clipType"};
inline const juce::Identifier clipName{"clipName"};
inline const juce::Identifier audioFile{"audioFile"};
inline const juce::Identifier fullAudioFile{"fullAudioFile"};
inline const juce::Identifier totalLength{"totalLength"};
inline const juce::Identifier numAudioChannels{"numAudioChannels"};
inline const juce::Identifier waveStartSample{"waveStartSample"};
inline const juce::Identifier waveEndSample{"waveEndSample"};
inline const juce::Identifier playStartSample{"playStartSample"};
inline const juce::Identifier playEndSample{"playEndSample"};
inline const juce::Identifier fadeInSample{"fadeInSample"};
inline const juce::Identifier fadeOutSample{"fadeOutSample"};
inline const juce::Identifier amplitude{"amplitude"};
inline const juce::Identifier playStartBeat{"playStartBeat"};
inline const juce::Identifier playEndBeat{"playEndBeat"};
inline const juce::Identifier midiSequence{"midiSequence"};
inline const juce::Identifier midiFileName{"midiFileName"};
inline const juce::Identifier recordedBpm{"recordedBpm"};
inline const juce::Identifier isSelected{"isSelected"};
// Flipped to tell a clip's views to refresh.
inline const juce::Identifier updateAction{"updateAction"};

// Names of the groups and items.
inline const juce::String playlistName{"Playlist"};
// The engine finds the group by this text, so a project without it yields no nodes.
inline const juce::String coreName{"Core"};
inline const juce::String rulerName{"Ruler"};
// An item name; the property key spelled "channelName" is trackChannelName above, and the two are
// not interchangeable.
inline const juce::String channelName{"Channel"};
inline const juce::String sendName{"Send"};
} // namespace QN::DAW::IDs
