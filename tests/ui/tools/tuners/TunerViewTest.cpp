#include "ui/tools/tuners/TunerView.h"

#include "tests/ui/kit/GuiTest.h"

#include <cmath>

namespace
{
struct Needle
{
    TunerView view;
    explicit Needle(bool mini = false)
    {
        view.setBounds(0, 0, 300, 90);
        if (mini) view.setMiniStyle(0);
    }
};
} // namespace

// A first reading jumps to its place: within 50/11 cents the middle segment and both indicators (in tune);
// each further 50/11 cents one segment out; past the ends the lane clamps.
TEST(TunerView, AReadingLightsTheSegmentOfItsCents)
{
    const struct
    {
        int note;
        float cents;
        const char* name;
        float target;
        int segment;
        bool flat, sharp;
    } cases[] = {
        {0, 0.0f, "A", 12.0f, 12, true, true},       {3, 3.0f, "C", 12.0f, 12, true, true},
        {1, 10.0f, "Bb", 14.2f, 14, false, true},     {6, -10.0f, "Eb", 9.8f, 10, true, false},
        {11, 50.0f, "Ab", 23.0f, 23, false, true},    {7, -50.0f, "E", 1.0f, 1, true, false},
        {10, 60.0f, "G", 25.2f, 24, false, true},     {4, -70.0f, "C#", -3.4f, 0, true, false},
    };
    for (const auto& c : cases)
    {
        Needle n;
        n.view.noteDetected(true, c.note, c.cents);
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(n.view.noteName(), c.name);
        EXPECT_NEAR(n.view.targetAnimationValue(), c.target, 1e-4);
        EXPECT_EQ(n.view.litSegment(), c.segment);
        EXPECT_EQ(n.view.flatIndicator().isOn(), c.flat);
        EXPECT_EQ(n.view.sharpIndicator().isOn(), c.sharp);
    }
}

// From a needle the next reading is approached 0.9 segments a call: 11 segments take 12 steps and a clamp.
TEST(TunerView, TheNeedleGlidesTowardsTheNextReading)
{
    Needle n;
    n.view.noteDetected(true, 0, -50.0f); // segment 1
    n.view.noteDetected(true, 0, 0.0f);
    int calls = 1;
    while (n.view.actualAnimationValue() != n.view.targetAnimationValue() && calls < 50)
    {
        n.view.noteDetected(true, 0, 0.0f);
        ++calls;
    }
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(n.view.litSegment(), 12);
}

// Switching on shows A in tune for twelve readings without a note; the next one hides it and clears the lane.
TEST(TunerView, ActivationHoldsAInTuneForTwelveReadings)
{
    for (bool mini : {false, true})
    {
        Needle n(mini);
        n.view.resetAnimationOnActivation();
        for (int i = 0; i < TunerView::activationTicks; ++i)
        {
            n.view.noteDetected(false, 5, 20.0f);
            ASSERT_EQ(n.view.noteName(), "A") << i;
            ASSERT_EQ(n.view.litSegment(), 12) << i;
        }
        n.view.noteDetected(false, 5, 20.0f);
        EXPECT_EQ(n.view.noteName(), "");
        EXPECT_EQ(n.view.litSegment(), -1);
        EXPECT_FALSE(n.view.flatIndicator().isOn() || n.view.sharpIndicator().isOn());
    }
}

// The lane's middle segment alone is full height (the tallest, 11 points, in the compact style); at most one
// segment is lit.
TEST(TunerView, TheLaneStandsItsSegmentsInARowAndLightsOne)
{
    for (bool mini : {false, true})
    {
        Needle n(mini);
        const TunerViewLane& lane = n.view.needleLane();
        ASSERT_EQ(lane.numSegments(), 25);
        EXPECT_EQ(lane.getWidth(), mini ? 198 : 300);
        const float cell = float(lane.getWidth()) / 25.0f;
        for (int i = 0; i < 25; ++i)
        {
            const auto b = lane.segmentBounds(i);
            EXPECT_EQ(b.getX(), juce::roundToInt(cell * float(i)));
            // The compact lane is lower than the inset: its side segments stand 4 points high, 6 to 10.
            const int height = i == 12 ? (mini ? 11 : lane.getHeight()) : std::abs(lane.getHeight() - 20);
            EXPECT_EQ(b.getHeight(), height) << i;
            EXPECT_EQ(b.getY(), i == 12 ? 0 : (mini ? 6 : 10)) << i;
        }
    }
    TunerViewLane lane;
    lane.setBounds(0, 0, 250, 54);
    lane.setNumSegments(25);
    lane.setValue(-1);
    EXPECT_EQ(lane.litSegment(), -1) << "nothing lit, nothing to put out";
    lane.setValue(7);
    lane.setValue(9);
    EXPECT_EQ(lane.litSegment(), 9);
    EXPECT_EQ(seenAt(lane, lane.segmentBounds(9).getCentre()), TunerViewTriangle::defaultOn);
    EXPECT_NE(seenAt(lane, lane.segmentBounds(7).getCentre()), TunerViewTriangle::defaultOn);
}
