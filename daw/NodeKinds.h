#pragma once

// The "channelType" of a graph node's item: the class its node is made of.
namespace QN::DAW::NodeKind
{
constexpr int internalAudioIn = 1;
constexpr int internalAudioOut = 2;
constexpr int internalMidiIn = 3;
constexpr int internalMidiOut = 4;
constexpr int audioInput = 5;
constexpr int audioOutput = 6;
constexpr int midiInput = 7;
constexpr int midiOutput = 8;
constexpr int audioTrack = 9;
constexpr int masterFx = 18;
constexpr int drumsTrack = 19;
} // namespace QN::DAW::NodeKind
