/*
 * Checks the shared note table and its lookup from a frequency to note, octave and cents.
 */
#include "tools/NoteTable.h"

#include <gtest/gtest.h>

using QN::ZRB::TK::NoteTable;

TEST(NoteTable, SpansA0ToGSharp8)
{
    const NoteTable& t = NoteTable::shared();
    EXPECT_FLOAT_EQ(t.entry(0).frequency, 27.5f);
    EXPECT_EQ(t.entry(3).note, 3);
    EXPECT_EQ(t.entry(3).octave, 1);
    EXPECT_EQ(t.entry(2).octave, 0);
    // 27.5 * 2^(95/12) Hz. No entry follows this one, and its width is 0.
    EXPECT_NEAR(t.entry(95).frequency, 6644.875f, 0.01f);
    EXPECT_EQ(t.entry(95).width, 0.0f);
}

TEST(NoteTable, LookupNamesTheNearestNote)
{
    const NoteTable& t = NoteTable::shared();
    int note = -1;
    int octave = -1;
    float cents = 99.0f;
    ASSERT_TRUE(t.lookup(27.5f, &note, &octave, &cents));
    EXPECT_EQ(note, 0);
    EXPECT_EQ(octave, 0);
    EXPECT_EQ(cents, 0.0f);

    const float a4 = 440.0f;
    const float next = t.entry(48 + 1).frequency;
    // Six tenths of the way up belongs to the upper note, 40 cents below it. The distance is
    // linear in Hz: a logarithmic one would give about -39.3.
    ASSERT_TRUE(t.lookup(a4 + 0.6f * (next - a4), &note, &octave, &cents));
    EXPECT_EQ(note, 1);
    EXPECT_EQ(octave, 4);
    EXPECT_NEAR(cents, -40.0f, 0.01f);

    ASSERT_TRUE(t.lookup(261.63f, &note, &octave, &cents));
    EXPECT_EQ(note, 3);
    EXPECT_EQ(octave, 4);
    EXPECT_NEAR(cents, 0.0f, 0.1f);
}

TEST(NoteTable, OutsideTheTableWritesNothing)
{
    const NoteTable& t = NoteTable::shared();
    int note = -1;
    int octave = -1;
    float cents = 99.0f;
    // The last entry's own frequency already counts as outside, so the range ends just below it.
    for (float f : {27.4f, t.entry(95).frequency, 7000.0f, 0.0f})
        EXPECT_FALSE(t.lookup(f, &note, &octave, &cents)) << f;
    EXPECT_EQ(note, -1);
    EXPECT_EQ(cents, 99.0f);
}
