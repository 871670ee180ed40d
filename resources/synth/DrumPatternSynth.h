#pragma once

#include "resources/synth/DrumKitSynth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Resources
{

struct DrumHit
{
    double beat;
    DrumPiece piece;
    float velocity;
};

// One pattern of our drum library: its tempo, its length in beats and its hits in time order.
struct DrumPattern
{
    double bpm = 120;
    double lengthBeats = 4;
    std::vector<DrumHit> hits;
};

constexpr int drumStyleCount = 16;

// The pattern of a style (in the catalogue's order) and song role (0 intro … 7 outro): one bar of the
// style's groove, varied by the role (busier mains and variations, a snare and tom run in the fills, a
// count-in intro and an outro that ends on the crash). The seed varies the velocities.
DrumPattern drumPattern(int style, int role, uint32_t seed);
// A silent pattern of the rest length of the role (4, 8, 12, 16, 1, 2, 3 or 0.5 beats) with one mark at 0.
DrumPattern restPattern(int role);
// The tempo of a style.
double drumStyleBpm(int style);

// The pattern played by our kit at its tempo, mono, as long as the pattern or the last hit's ring if that
// is longer; a rest gives silence as long as the rest.
std::vector<float> renderDrumPattern(const DrumPattern& pattern, double fs, uint32_t kitSeed);
// A type-0 MIDI file of the pattern: one note-on per distinct hit time (the loudest piece of that time) and
// an event at the pattern's end. Its quarter notes are seconds of the recording and its tempo event the
// pattern's tempo, so that the hits read in that tempo's beats.
std::string drumPatternMidi(const DrumPattern& pattern);

} // namespace Resources
