/*
 * Checks the mapping between scale degrees and semitones and the harmony shift built on it. The
 * tables are checked for the major scale and one rotated mode, then degrees beyond one octave and
 * broken input, and finally the whole path from a played frequency, key and interval to a shift in
 * semitones.
 */
#include "dsp/blocks/units/DiatonicIntervalMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using QN::ZRB::TK::DiatonicIntervalMapper;

TEST(DiatonicIntervalMapper, MajorTablesAfterInit)
{
    DiatonicIntervalMapper m;
    const int degrees[7] = {0, 2, 4, 5, 7, 9, 11};
    // A note outside the scale gets the half degree between its neighbours: semitone 3 lies
    // between degrees 1 and 2 and gives 1.5.
    const float semis[12] = {0, 0.5f, 1, 1.5f, 2, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m.semitoneOfDegree[i], degrees[i]) << i;
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(m.degreeOfSemitone[i], semis[i]) << i;
}

TEST(DiatonicIntervalMapper, NaturalMinorRotation)
{
    DiatonicIntervalMapper m;
    // Mode 5 starts the major scale on its sixth degree: 9, 11, 12, 14, 16, 17, 19 less 9 gives
    // the table below.
    m.setMode(5);
    const int degrees[7] = {0, 2, 3, 5, 7, 8, 10};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m.semitoneOfDegree[i], degrees[i]) << i;
    // Semitone 11 lies between the last degree, at 10, and the octave at 12, so it maps to 6.5.
    EXPECT_FLOAT_EQ(m.degreeOfSemitone[11], 6.5f);
}

TEST(DiatonicIntervalMapper, DegreesBelowTheTonic)
{
    DiatonicIntervalMapper m;
    // Degrees wrap by sevens: -1 is the seventh degree one octave down, 11 - 12 = -1, and 9 is the
    // third degree one octave up, 4 + 12 = 16.
    EXPECT_FLOAT_EQ(m.degreeToSemitones(-1.0f), -1.0f);
    EXPECT_FLOAT_EQ(m.degreeToSemitones(-7.0f), -12.0f);
    EXPECT_FLOAT_EQ(m.degreeToSemitones(9.0f), 16.0f);
}

TEST(DiatonicIntervalMapper, BrokenDegreesAndFrequenciesStayInsideTheTables)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
    DiatonicIntervalMapper m;
    EXPECT_EQ(m.degreeToSemitones(nan), 0.0f);
    // An infinite degree may give an infinite result, but not NaN.
    for (float degree : {inf, -inf, 1e30f, -1e30f})
        EXPECT_FALSE(std::isnan(m.degreeToSemitones(degree))) << degree;
    for (float semitones : {nan, inf, -inf, 1e30f, -40.0f, 40.0f})
        EXPECT_TRUE(std::isfinite(m.semitoneToDegree(semitones))) << semitones;
    for (float hz : {nan, inf, -inf, 0.0f, -440.0f, 1e-30f, 1e30f})
        EXPECT_TRUE(std::isfinite(m.harmonyShift(2, hz))) << hz;
}

// The key counts semitones above C, so 9 is A; the interval counts scale steps, so 2 is a third
// and 7 an octave.
struct ShiftCase
{
    int key;
    float hz;
    int interval;
    float shift;
};

class DiatonicHarmonyShift : public testing::TestWithParam<ShiftCase>
{
};

TEST_P(DiatonicHarmonyShift, GivesTheScaleInterval)
{
    const ShiftCase c = GetParam();
    DiatonicIntervalMapper m;
    m.setKey(c.key);
    // C sharp in C shows the path: semitone 1 is degree 0.5, two steps up is 2.5, which is 4.5
    // semitones, so the shift is 3.5. The tolerance covers the rounded frequencies.
    EXPECT_NEAR(m.harmonyShift(c.interval, c.hz), c.shift, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiatonicHarmonyShift,
                         testing::Values(ShiftCase{0, 261.63f, 2, 4.0f},   // C up a third: E
                                         ShiftCase{0, 329.63f, 2, 3.0f},   // E up a third: G
                                         ShiftCase{0, 493.88f, 1, 1.0f},   // B up a step: C
                                         ShiftCase{0, 392.0f, 7, 12.0f},   // G up an octave
                                         ShiftCase{0, 392.0f, -7, -12.0f}, // G down an octave
                                         ShiftCase{0, 82.41f, 7, 12.0f},   // low E, octave up
                                         ShiftCase{0, 277.18f, 2, 3.5f},   // C sharp: between C and D
                                         ShiftCase{9, 440.0f, 2, 4.0f},    // key A: A up a third
                                         ShiftCase{9, 1760.0f, 4, 7.0f})); // key A: A6 up a fifth
