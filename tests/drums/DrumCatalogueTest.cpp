/*
 * Pins down how drum patterns are named, listed, stepped through, placed on a ring and captioned.
 * Style, groove and role are zero-based indices in the code but count from 1 in a pattern's name,
 * and captionsOf takes such a name apart again. The rests style is the special case throughout: it
 * has a single groove, and its roles are shown as lengths of silence.
 */
#include "drums/DrumCatalogue.h"
#include "drums/DrumRests.h"

#include <gtest/gtest.h>

namespace
{
using namespace DrumCatalogue;

TEST(DrumCatalogue, PatternNamesJoinStyleGrooveAndRole)
{
    const struct
    {
        const char* style;
        int groove, role;
        const char* name;
    } cases[] = {
        {"Rock 2", 2, 1, "Rock2_3Groove3_2MainA"}, {"Funky", 7, 7, "Funky_8Groove8_8Outro"},
        {"Rests", 0, 5, "Rests_1Groove1_6FillA"},  {"Metal 2", 7, 5, "Metal2_8Groove8_6FillA"},
        {"Metal 2", 7, 8, "Metal2_8Groove8_"},     {"Metal 2", 7, -1, "Metal2_8Groove8_"},
    };
    // The style loses its space, and groove and role go up by one: "Rock 2", 2, 1 gives Rock2,
    // 3Groove3 and 2MainA. A role outside 0 to 7, such as 8 or -1, leaves nothing after the last
    // underscore.
    for (const auto& c : cases)
        EXPECT_EQ(patternName(c.style, c.groove, c.role), c.name);
}

TEST(DrumCatalogue, TheRestsStyleEndsTheListExceptInTheCalderEdition)
{
    const auto full = stylesFor("vantorfull");
    ASSERT_EQ(full.size(), 17u);
    EXPECT_EQ(full.back(), "Rests");
    EXPECT_EQ(full[15], "Reggae");
    const auto calder = stylesFor("vantorcalder");
    ASSERT_EQ(calder.size(), 16u);
    EXPECT_EQ(stylesFor("Calder").size(), 17u) << "the search is case-sensitive";

    Selection selection{15, 4};
    // The list is passed in because the wrap depends on its length: from 15, one step leads to 0
    // among 16 styles, but would reach "Rests" among 17.
    selection.stepStyle(calder, 1);
    EXPECT_EQ(selection.style, 0) << "past Reggae wraps to Rock";
    EXPECT_EQ(selection.groove, 4);
    selection.stepStyle(full, -1);
    EXPECT_EQ(full[size_t(selection.style)], "Rests");
    EXPECT_EQ(selection.groove, 0) << "the rests style has only groove 1";
    selection.stepStyle(full, 1);
    EXPECT_EQ(selection.style, 0);
    EXPECT_EQ(selection.groove, 0) << "leaving the rests keeps groove 1";
    selection.stepGroove(-1);
    // Eight grooves wrap both ways, from 0 back to 7 and on to 0 again.
    EXPECT_EQ(selection.groove, 7);
    selection.stepGroove(1);
    EXPECT_EQ(selection.groove, 0);
}

TEST(DrumCatalogue, TheRingRunsTheSongOrderClockwiseFromNineOClock)
{
    EXPECT_EQ(roleAtPosition(4), 0);
    // Angles count clockwise from three o'clock, so 180.5 lies just past nine. Four positions span
    // 180 degrees, and the half degree keeps the sector off the axis.
    EXPECT_FLOAT_EQ(startDegreesAt(4), 180.5f);
    EXPECT_EQ(roleCaption(roleAtPosition(4), false), "Intro");
    EXPECT_EQ(roleAtPosition(0), 4);
    EXPECT_FLOAT_EQ(startDegreesAt(0), 0.5f);
    EXPECT_EQ(roleCaption(roleAtPosition(0), false), "Var B");
    for (int p = 0; p < 8; ++p)
    {
        EXPECT_LE(startDegreesAt(p) + sectorDegrees, 360.0f);
        EXPECT_EQ(captionInsideAt(p), p >= 4);
        // The rest names are sorted by position on the ring, not by role, so p indexes them
        // directly.
        EXPECT_EQ(roleCaption(roleAtPosition(p), true), DrumRests::sortedRestNames()[size_t(p)]);
    }
    // The stored name keeps the role's usual word even for rests; only the caption turns MainA
    // into "2 Bars".
    EXPECT_EQ(patternName("Rests", 0, 1), "Rests_1Groove1_2MainA");
    EXPECT_EQ(roleCaption(1, true), "2 Bars");
}

TEST(DrumCatalogue, NamesReadBackAsTheirThreeCaptions)
{
    const struct
    {
        const char* name;
        const char* style;
        const char* groove;
        const char* pattern;
    } cases[] = {
        {"Pop2_4Groove4_1Intro", "Pop2", "Groove 4", "INTRO"},
        {"Rock2_3Groove3_2MainA", "Rock2", "Groove 3", "MAIN A"},
        {"Funky_8Groove8_5VarB", "Funky", "Groove 8", "VAR B"},
        {"Rests_1Groove1_2MainA", "Rests", "", "2 BARS"},
        {"Rests_1Groove1_8Outro", "Rests", "", "1 EIGHTH"},
        {"Odd", "Odd", "Groove ", ""},
    };
    for (const auto& c : cases)
    {
        const auto captions = captionsOf(c.name);
        EXPECT_EQ(captions.style, c.style) << c.name;
        EXPECT_EQ(captions.groove, c.groove) << c.name;
        EXPECT_EQ(captions.pattern, c.pattern) << c.name;
    }
}

TEST(DrumRests, TheStyleNameAndTheRestCaptions)
{
    const struct
    {
        const char* text;
        bool rests;
    } styles[] = {{"Rests", true}, {"RESTS", true}, {"rests", false}, {"Rests ", false}, {"", false}};
    // Just the two spellings "Rests" and "RESTS" count; lower case or a trailing space does not.
    for (const auto& c : styles)
        EXPECT_EQ(DrumRests::isStyleRests(c.text), c.rests) << '"' << c.text << '"';
    const struct
    {
        const char* role;
        const char* rest;
    } captions[] = {
        {"fill b", "3 Quarters"}, {"Var B", "1 Quarter"}, {"VAR A", "4 Bars"}, {"Chorus", "Chorus"}};
    for (const auto& c : captions)
        EXPECT_EQ(DrumRests::fillPatternNameForRest(c.role), c.rest);
}
} // namespace
