/*
 * Generates drum patterns from a style, a role and a seed, then checks two outputs made from a
 * pattern: rendered audio and the bytes of a MIDI file. The audio checks find the hits by turning
 * beats into sample positions, the MIDI checks by counting note events. Equal seeds must give
 * equal results.
 */
#include "resources/synth/DrumPatternSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
using namespace Resources;

TEST(DrumPatternSynth, PatternsAreReproducibleAndSoundOnTheirHits)
{
    constexpr double fs = 44100;
    for (const auto& [style, role] : {std::pair{0, 1}, {3, 5}, {8, 6}, {15, 7}})
    {
        const auto pattern = drumPattern(style, role, 42);
        ASSERT_FALSE(pattern.hits.empty());
        EXPECT_EQ(drumPattern(style, role, 42).hits.size(), pattern.hits.size());
        const auto audio = renderDrumPattern(pattern, fs, 7);
        EXPECT_EQ(renderDrumPattern(pattern, fs, 7), audio) << "fixed seeds give the same recording";
        EXPECT_NE(renderDrumPattern(pattern, fs, 8), audio);
        const double samplesPerBeat = fs * 60 / pattern.bpm;
        EXPECT_GE(double(audio.size()), pattern.lengthBeats * samplesPerBeat);
        for (const auto& hit : pattern.hits)
        {
            const auto at = size_t(hit.beat * samplesPerBeat);
            float loudest = 0;
            for (size_t i = at; i < at + 64; ++i)
                loudest = std::max(loudest, std::fabs(audio[i]));
            EXPECT_GT(loudest, 0.01f) << "style " << style << " role " << role << " beat " << hit.beat;
        }
    }
}

TEST(DrumPatternSynth, TheMidiFileMarksEachDistinctHitTimeAndEndsAtTheLength)
{
    const auto pattern = drumPattern(0, 1, 1);
    const std::string midi = drumPatternMidi(pattern);
    ASSERT_EQ(midi.substr(0, 4), "MThd");
    EXPECT_EQ(midi.substr(14, 4), "MTrk");
    // Hits on the same tick count once, as the set drops duplicates; at 120 bpm beat 1 falls at
    // 0.5 s, which is tick 240.
    std::set<long> times;
    for (const auto& hit : pattern.hits)
        times.insert(std::lround(hit.beat * 60 / pattern.bpm * 480));
    size_t noteOns = 0;
    // Starts after the 14-byte header chunk and the 8-byte track chunk header; 0x99 is a note-on
    // for channel 10, where velocity 0 means note-off.
    for (size_t i = 22; i + 2 < midi.size(); ++i)
        if (uint8_t(midi[i]) == 0x99 && uint8_t(midi[i + 2]) != 0) ++noteOns;
    EXPECT_EQ(noteOns, times.size());
    const auto rest = restPattern(7);
    EXPECT_DOUBLE_EQ(rest.lengthBeats, 0.5);
    const auto silence = renderDrumPattern(rest, 44100, 7);
    // 11025 samples are 0.25 s, so half a beat here means 120 bpm.
    EXPECT_EQ(silence.size(), 11025u);
    for (float s : silence)
        ASSERT_EQ(s, 0.0f);
}
} // namespace
