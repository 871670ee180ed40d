#include "ui/tools/tuners/KeenpitchViewController.h"

#include "platform/base/ScopedObservers.h"
#include "platform/services/UserDefaults.h"
#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/tools/tuners/Click.h"
#include "tools/tuners/KeenpitchManager.h"
#include "tools/tuners/TunerManager.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
struct PrecisionTuner : TestFolder
{
    QN::ZRB::TK::TunerUnit unit;
    QN::ZRB::TK::TunerManager basic{unit};
    QN::ZRB::TK::PrecisionTunerEngine engine;
    QN::ZRB::TK::KeenpitchManager keenpitch{engine};
    std::unique_ptr<Platform::UserDefaults> store;
    std::unique_ptr<KeenpitchViewController> screen;

    void SetUp() override
    {
        TestFolder::SetUp();
        engine.init();
        engine.setSampleRate(48000.0f);
        engine.setMaxBlockSize(256);
        store = std::make_unique<Platform::UserDefaults>(path("defaults.xml"));
        screen = std::make_unique<KeenpitchViewController>(basic, keenpitch, *store);
        screen->setBounds(0, 0, 320, 568);
        screen->setVisible(true);
        screen->willAppear();
    }
    void TearDown() override
    {
        screen.reset();
        TestFolder::TearDown();
    }
    // A second of a tone into the precision tuner, as the rig's tuner step hands it over.
    void play(double hz)
    {
        std::vector<float> x(256);
        double phase = 0.0;
        for (int b = 0; b < 48000 / 256; ++b)
        {
            for (auto& v : x)
            {
                v = 0.3f * float(std::sin(phase));
                phase += 2.0 * juce::MathConstants<double>::pi * hz / 48000.0;
            }
            engine.analyse(x.data(), 256);
        }
    }
};
} // namespace

// Showing the screen hands the tuner step to the precision tuner; closing switches the tuner off, ends the
// bypass and says so.
TEST_F(PrecisionTuner, ShowingBypassesTheBasicTunerAndClosingEndsIt)
{
    EXPECT_TRUE(unit.isBasicTunerBypassed());
    EXPECT_TRUE(screen->livePanel().isVisible());
    click(screen->livePanel().onButton());
    EXPECT_TRUE(basic.isActive());
    EXPECT_TRUE(screen->isAnimating());
    click(screen->livePanel().muteButton());
    EXPECT_TRUE(basic.isMute());
    int closed = 0;
    Platform::ScopedObservers observers;
    observers.observe(QN::ZRB::TK::keenPitchClosedNotification, [&](const Platform::Notification&) { ++closed; });
    click(screen->closeButton());
    EXPECT_FALSE(basic.isActive());
    EXPECT_FALSE(unit.isBasicTunerBypassed());
    EXPECT_FALSE(screen->isAnimating());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(basic.isMute()) << "the mute flag stays; with the tuner off it silences nothing";
}

// Switching on holds A0 in tune for four ticks without a note; a played note then shows with its cents.
TEST_F(PrecisionTuner, ATonePlayedShowsItsNoteAfterTheOpeningA)
{
    click(screen->studioButton());
    KeenpitchStudioViewController& studio = screen->studioPanel();
    ASSERT_TRUE(studio.isVisible());
    screen->setTunerOn(true); // the ticks below stand for the timer's
    for (int i = 0; i < KeenpitchViewController::stayOnTicksAtStart; ++i)
    {
        screen->animationTick();
        EXPECT_EQ(studio.noteText(), "A0") << i;
        EXPECT_EQ(studio.centsText(), "0.00") << i;
    }
    // 10 cents above the D of 146.83 Hz.
    play(146.832 * std::pow(2.0, 10.0 / 1200.0));
    screen->animationTick();
    EXPECT_EQ(studio.noteText(), "D3");
    EXPECT_NEAR(studio.centsText().getFloatValue(), 10.0f, 1.0f) << studio.centsText();
    EXPECT_EQ(studio.rightMark().drawColour(), TunerTriangle::redColour) << "sharp lights the right mark red";
    EXPECT_EQ(studio.leftMark().drawColour(), TunerTriangle::offColour);
}

// In tune is -3 up to, not including, +3 cents: the green zone and both marks green.
TEST_F(PrecisionTuner, TheStudioPanelHighlightsTheInTuneZone)
{
    KeenpitchStudioViewController& studio = screen->studioPanel();
    const struct
    {
        float cents;
        bool zone;
        juce::Colour left, right;
    } cases[] = {{-3.0f, true, TunerTriangle::greenColour, TunerTriangle::greenColour},
                 {2.9f, true, TunerTriangle::greenColour, TunerTriangle::greenColour},
                 {3.0f, false, TunerTriangle::greenColour, TunerTriangle::greenColour},
                 {-8.0f, false, TunerTriangle::redColour, TunerTriangle::offColour},
                 {12.0f, false, TunerTriangle::offColour, TunerTriangle::redColour}};
    for (const auto& c : cases)
    {
        studio.updateAnimation(true, "E", 2, c.cents);
        EXPECT_EQ(studio.seismographView().isGreenZoneHighlighted(), c.zone) << c.cents;
        EXPECT_EQ(studio.leftMark().drawColour(), c.left) << c.cents;
        EXPECT_EQ(studio.rightMark().drawColour(), c.right) << c.cents;
    }
}

// A click inside the seismograph switches trace and wave, and the tuner's oscilloscope with it.
TEST_F(PrecisionTuner, AClickOnTheSeismographTogglesTraceAndWave)
{
    click(screen->studioButton());
    KeenpitchStudioViewController& studio = screen->studioPanel();
    ASSERT_TRUE(studio.waveMode());
    const auto centre = studio.seismographView().getBounds().getCentre().toFloat();
    SyntheticPointer(studio).tap(centre);
    EXPECT_FALSE(studio.waveMode());
    EXPECT_FALSE(studio.seismographView().waveMode());
    EXPECT_TRUE(studio.playheadMark().isVisible());
    SyntheticPointer(studio).tap(centre);
    EXPECT_TRUE(studio.waveMode());
}

// The live wings light one step per 46/11 cents past 4, none below about 8 cents, all ten from about 46.
TEST_F(PrecisionTuner, TheLiveWingsGrowWithTheDeviation)
{
    KeenpitchLiveViewController& live = screen->livePanel();
    const struct
    {
        float cents;
        int left, right;
        bool middle;
    } cases[] = {{0.0f, 0, 0, true},   {4.0f, 0, 0, true},    {8.0f, 0, 0, false},  {9.0f, 0, 1, false},
                 {46.0f, 0, 10, false}, {80.0f, 0, 10, false}, {-9.0f, 1, 0, false}, {-30.0f, 6, 0, false}};
    for (const auto& c : cases)
    {
        live.updateAnimation(true, "G", 3, c.cents);
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(live.noteText(), "G3");
        if (c.left > 0)
        {
            EXPECT_EQ(live.leftWing().level(), c.left);
        }
        if (c.right > 0)
        {
            EXPECT_EQ(live.rightWing().level(), c.right);
        }
        EXPECT_EQ(live.leftWing().getAlpha(), c.cents < -4.0f ? 1.0f : 0.0f);
        EXPECT_EQ(live.rightWing().getAlpha(), c.cents > 4.0f ? 1.0f : 0.0f);
        EXPECT_EQ(live.middleMark().getAlpha(), c.middle ? 1.0f : 0.0f);
        EXPECT_EQ(KeenpitchLiveViewController::levelOf(c.cents), std::max(c.left, c.right));
    }
}
