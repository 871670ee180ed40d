/*
 * Pins scale and note names at chosen indices, with null as the answer outside a list.
 */
#include "tools/MusicMapper.h"

#include <gtest/gtest.h>

#include <string>

using QN::ZRB::TK::MusicMapper;

TEST(MusicMapper, NamesScalesAndNotesAndNothingOutsideItsLists)
{
    EXPECT_EQ(MusicMapper::numScales(), 9);
    EXPECT_STREQ(MusicMapper::threeLetterScaleForIndex(0), "CHR");
    EXPECT_STREQ(MusicMapper::threeLetterScaleForIndex(7), "LOC");
    // The three-letter names end at index 7 although numScales is 9, so a caller looping over the
    // count meets null.
    EXPECT_EQ(MusicMapper::threeLetterScaleForIndex(8), nullptr);
    EXPECT_STREQ(MusicMapper::shortScaleForIndex(6), "MIXO");
    EXPECT_EQ(MusicMapper::shortScaleForIndex(-1), nullptr);
    EXPECT_STREQ(MusicMapper::noteForIndex(10, false), "Bb");
    EXPECT_STREQ(MusicMapper::noteForIndex(10), "A#");
    EXPECT_EQ(MusicMapper::noteForIndex(12), nullptr);
}
