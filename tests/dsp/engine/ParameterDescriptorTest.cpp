/*
 * Checks how a parameter descriptor turns a normalised position into display text, a display value
 * and an engine value, and how a display value turns back into a position. Most tests build a
 * descriptor with the local factory, which sets display and engine ranges separately, and compare
 * the result with worked values. A further test repeats two texts under a decimal-comma locale.
 * The last one covers the note division tables, whose names also appear among the display texts.
 */
#include "dsp/engine/NoteDivision.h"
#include "dsp/engine/ParameterDescriptor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace Models;

namespace
{
// A negative `curve` means the engine curve follows the display kind. The ratio case overrides it:
// it displays as a ratio while its engine curve is linear.
ParameterDescriptor make(int kind, float d0, float d1, const char* format = "%02.1f", float e0 = 0.0f,
                         float e1 = 1.0f, int curve = -1)
{
    ParameterDescriptor d;
    d.displayKind = kind;
    d.engineCurve = curve < 0 ? kind : curve;
    d.displayMin = d0;
    d.displayMax = d1;
    d.engineMin = e0;
    d.engineMax = e1;
    d.format = format;
    return d;
}

struct TextCase
{
    const char* what;
    ParameterDescriptor d;
    float position;
    const char* text;
};
} // namespace

TEST(ParameterDescriptor, DisplayTextsOfEveryTextKind)
{
    // Table kinds scale the position to an index: 0.5 on 0 to 12 gives 6, "1/8D", and 1.0 on 0 to
    // 20 gives 20, which has no key name and yields an empty text. Pan at 0.5002 is 0.04, which
    // would print as 0.0, so it reads as the centre. The cut text keeps 19 characters.
    const TextCase cases[] = {
        {"linear", make(kindLinear, 0, 10), 0.4f, "4.0"},
        {"frequency top", make(kindFrequency, 20, 20000, "%02.0f"), 1.0f, "20.00 kHz"},
        {"linear frequency", make(kindFrequencyLinear, 0, 2000), 0.25f, "500 Hz"},
        {"pan centre", make(kindPan, -100, 100), 0.5f, "C"},
        {"pan left", make(kindPan, -100, 100), 0.0f, "100.0 L"},
        {"pan right", make(kindPan, -100, 100), 1.0f, "100.0 R"},
        {"pan prints as zero", make(kindPan, -100, 100), 0.5002f, "C"},
        {"pan swapped", make(kindPanSwapped, -100, 100), 1.0f, "100.0 L"},
        {"division first", make(kindDivisionAscending, 0, 12, nullptr), 0.0f, "1/32"},
        {"division last", make(kindDivisionAscending, 0, 12, nullptr), 1.0f, "1/2D"},
        {"division middle", make(kindDivisionAscending, 0, 12, nullptr), 0.5f, "1/8D"},
        {"descending first", make(kindDivisionDescending, 0, 12, nullptr), 0.0f, "1/2D"},
        {"ratio", make(kindRatio, 0, 1, "%1.1f:1", 0.0f, 0.9833f, kindLinear), 0.0f, "1.0:1"},
        {"power gain dB", make(kindPowerGainDb, 0, 1, "%02.1f dB"), 0.8308f, "-4.4 dB"},
        {"mode names", make(kindModeNames, 0, 7), 1.0f, "Dotted"},
        {"note value format", make(kindNoteValueFormat, 0, 4, "%s note"), 0.75f, "1/4 note"},
        {"key names", make(kindKeyNames, 0, 11), 1.0f, "B"},
        {"interval names", make(kindIntervalNames, 0, 4), 0.5f, "-2nd"},
        {"harmony names", make(kindHarmonyNames, 0, 10), 1.0f, "-Oct +Oct"},
        {"table index outside", make(kindKeyNames, 0, 20), 1.0f, ""},
        {"plain without format", make(kindPlain, 0, 1, nullptr), 0.3f, ""},
        {"long text is cut", make(kindLinear, 0, 1, "%f and some more words"), 0.5f, "0.500000 and some m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayText(c.d, c.position), c.text) << c.what;
}

TEST(ParameterDescriptor, FrequencyThresholdIsTestedBeforeRounding)
{
    // The format rounds 999.6 to 1000, but the switch to kHz looks at the unrounded value, so the
    // text stays in Hz instead of becoming "1.00 kHz".
    auto d = make(kindFrequency, 20, 20000, "%02.0f");
    const float position = fromDisplayValue(d, 999.6f);
    EXPECT_EQ(displayText(d, position), "1000 Hz");
}

TEST(ParameterDescriptor, MappingsRoundTripThroughFromDisplayValue)
{
    struct Case
    {
        ParameterDescriptor d;
        float value;
    };
    const Case cases[] = {
        {make(kindLinear, 0, 10), 4.0f},          {make(kindReversed, 0, 10), 3.0f},
        {make(kindDecibels, 0.5f, 4), -1.5f},     {make(kindGain, -20, 6), 0.5f},
        {make(kindFrequency, 20, 20000), 440.0f}, {make(kindPower3718, 0, 500), 120.0f},
        {make(kindPowerGainDb2, 0, 2), 0.7f},     {make(kindPan, -100, 100), 30.0f},
    };
    for (const auto& c : cases)
    {
        const float position = fromDisplayValue(c.d, c.value);
        float shown = toDisplayValue(c.d, position);
        // For 0.7 the display shows about -3.1 dB, and 10^(-3.1/20) brings it back to 0.7 for the
        // comparison.
        if (c.d.displayKind == kindPowerGainDb2) // its display is in dB, its from-value linear
            shown = std::pow(10.0f, shown / 20.0f);
        // The tolerance is relative above 1 and absolute below: 0.44 for 440, but 0.001 for 0.5.
        EXPECT_NEAR(shown, c.value, 1e-3f * std::max(1.0f, std::fabs(c.value))) << "kind " << c.d.displayKind;
    }
    // A round trip would also pass if both directions shared the same error, so these two pin the
    // position itself.
    EXPECT_NEAR(fromDisplayValue(make(kindLinear, 0, 10), 4.0f), 0.4f, 1e-6f);
    EXPECT_NEAR(fromDisplayValue(make(kindPowerGainDb, 0, 1, "%02.1f dB"), 0.59968102f), 0.8308f, 1e-4f);
}

TEST(ParameterDescriptor, EngineCurves)
{
    // The plain kind passes its input through, even far outside both ranges.
    EXPECT_FLOAT_EQ(toEngineValue(make(kindPlain, 0, 4), 57.0f), 57.0f);
    EXPECT_FLOAT_EQ(toEngineValue(make(kindLinear, 0, 1, "", 2.0f, 4.0f), 0.5f), 3.0f);
    // Reversed runs from the maximum down: 4 - 0.25 * 2 = 3.5.
    EXPECT_FLOAT_EQ(toEngineValue(make(kindReversed, 0, 1, "", 2.0f, 4.0f), 0.25f), 3.5f);
    // The gain curve reads its range as dB, so -20 gives 10^(-20/20) = 0.1; the decibel curve
    // below goes the other way, 10 giving 20 dB.
    EXPECT_NEAR(toEngineValue(make(kindGain, 0, 1, "", -20.0f, 0.0f), 0.0f), 0.1f, 1e-6f);
    EXPECT_NEAR(toEngineValue(make(kindDecibels, 0, 1, "", 0.0f, 10.0f), 1.0f), 20.0f, 1e-4f);
    // The exponent puts the middle position at about 1000 Hz.
    EXPECT_NEAR(toEngineValue(make(kindFrequency, 0, 1, "", 20.0f, 20000.0f), 0.5f),
                20.0f + 19980.0f * std::pow(0.5f, 4.349631f), 1e-2f);
    EXPECT_FLOAT_EQ(toEngineValue(make(kindDivisionAscending, 0, 12), 0.7f), 0.7f);
    // Here `make` copies the unknown kind into the engine curve too, so all three conversions meet
    // a value they have no case for and return 0.
    for (int outside : {-1, 20})
    {
        auto d = make(outside, 0, 10);
        EXPECT_EQ(toEngineValue(d, 0.5f), 0.0f);
        EXPECT_EQ(toDisplayValue(d, 0.5f), 0.0f);
        EXPECT_EQ(fromDisplayValue(d, 0.5f), 0.0f);
    }
}

TEST(ParameterDescriptor, TextsIgnoreTheProcessLocale)
{
    // A locale with a decimal comma, where one is installed.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later `setlocale` call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(displayText(make(kindLinear, 0, 10), 0.4f), "4.0");
    EXPECT_EQ(displayText(make(kindPan, -100, 100), 0.25f), "50.0 L");
    // The locale is process-wide, so it must be restored for later tests; the checks above are
    // EXPECTs, which let a failing run get here.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NoteDivision, AscendingAndDescendingTables)
{
    EXPECT_STREQ(noteDivisionAscending(0)->name, "1/32");
    EXPECT_STREQ(noteDivisionAscending(12)->name, "1/2D");
    EXPECT_FALSE(noteDivisionAscending(13));
    EXPECT_FALSE(noteDivisionAscending(-1));
    // Descending index i mirrors ascending index 12 - i, and an index outside 0 to 12 gives an
    // empty result.
    const auto dotted = noteDivisionDescending(0);
    ASSERT_TRUE(dotted);
    EXPECT_STREQ(dotted->name, "1/2D");
    EXPECT_EQ(dotted->division, 4);
    EXPECT_EQ(dotted->type, 1);
    EXPECT_STREQ(noteDivisionDescending(12)->name, "1/32");
    const auto triplet = noteDivisionAscending(5);
    EXPECT_EQ(triplet->division, 2);
    EXPECT_EQ(triplet->type, 2);
    EXPECT_FALSE(noteDivisionDescending(13));
}
