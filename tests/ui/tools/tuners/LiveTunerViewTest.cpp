#include "ui/tools/tuners/LiveTunerView.h"

#include "tests/ui/kit/GuiTest.h"

#include <cmath>

namespace
{
struct Arc
{
    LiveTunerView view;
    explicit Arc(Idiom idiom = Idiom::tablet) : view(idiom) { view.setBounds(0, 0, 900, 400); }
    int litOn(int from) const
    {
        int n = 0;
        for (int d = from; d < from + LiveTunerView::divisionsPerSide; ++d) n += view.isDivisionLit(d) ? 1 : 0;
        return n;
    }
};
} // namespace

// A first reading lights, from the centre outwards, one division per 47/24 cents past 3 on its side, or the
// marker and both arrows in tune.
TEST(LiveTunerView, AReadingLightsItsSideOfTheArc)
{
    const struct
    {
        float cents;
        int flat, sharp;
        bool central, flatArrow, sharpArrow;
    } cases[] = {{-2.0f, 0, 0, true, true, true},   {3.0f, 0, 0, true, true, true},
                 {-50.0f, 25, 0, false, true, false}, {50.0f, 0, 25, false, false, true},
                 {10.0f, 0, 5, false, false, true},   {-20.0f, 10, 0, false, true, false},
                 {80.0f, 0, 25, false, false, true}};
    for (const auto& c : cases)
    {
        Arc arc;
        arc.view.noteDetected(true, 7, c.cents);
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(arc.view.noteName(), "E");
        EXPECT_EQ(arc.litOn(0), c.flat);
        EXPECT_EQ(arc.litOn(25), c.sharp);
        EXPECT_EQ(arc.view.isCentralLit(), c.central);
        EXPECT_EQ(arc.view.flatArrow().isOn(), c.flatArrow);
        EXPECT_EQ(arc.view.sharpArrow().isOn(), c.sharpArrow);
    }
}

// The lit count glides 0.9 a reading following the magnitude only: -50 then +50 swaps sides at once; from
// -50 to -10 it takes 23 readings to shrink to 4 divisions past the centre one.
TEST(LiveTunerView, TheLitCountGlidesWithTheMagnitude)
{
    Arc arc;
    arc.view.noteDetected(true, 0, -50.0f);
    arc.view.noteDetected(true, 0, 50.0f);
    EXPECT_EQ(arc.litOn(25), 25);
    EXPECT_EQ(arc.litOn(0), 0);
    arc.view.noteDetected(true, 0, -50.0f);
    int readings = 0;
    while (arc.view.actualAnimationValue() != 4.0f && readings < 100)
    {
        arc.view.noteDetected(true, 0, -10.0f);
        ++readings;
    }
    EXPECT_EQ(readings, 23);
    EXPECT_EQ(arc.litOn(0), 5);
    arc.view.noteDetected(true, 0, 0.0f);
    EXPECT_EQ(arc.view.litDivisions(), 0) << "in tune shows only the marker";
    arc.view.noteDetected(false, 0, 0.0f);
    EXPECT_EQ(arc.view.noteName(), "");
    EXPECT_FALSE(arc.view.isCentralLit() || arc.view.flatArrow().isOn() || arc.view.sharpArrow().isOn());
}

// The divisions stand on the arc of radius R around a point R + H/2 below the top, 1.5 steps of R/350
// degrees off the vertical for the innermost, mirrored either side.
TEST(LiveTunerView, TheDivisionsStandOnTheArc)
{
    for (const auto& [idiom, radius, height] : {std::tuple{Idiom::tablet, 560.0f, 40.0f}, {Idiom::phone, 400.0f, 20.0f}})
    {
        Arc arc(idiom);
        const juce::Point<float> pivot(450.0f, radius + height / 2.0f);
        for (int d : {0, 12, 24, 25, 37, 49})
        {
            EXPECT_NEAR(arc.view.divisionCentre(d).getDistanceFrom(pivot), radius, 0.01f) << d;
            const float step = radius / 350.0f;
            EXPECT_NEAR(std::fabs(arc.view.divisionAngle(d)), (1.5f + float(d % 25)) * step, 1e-4f) << d;
            EXPECT_EQ(arc.view.divisionCentre(d).x < 450.0f, d < 25) << d;
        }
    }
}
