/*
 * Plays a tone through the engine and checks that a panel's light follows the engine's runtime
 * value by polling it. Polling stops for a bypass (unless the row keeps its light running), for a
 * section swap and for good once the panel's observers are removed; a hidden panel's light holds
 * its level. Audio advances when a test calls play(), and the light catches up while runUntil()
 * runs the message loop, so the tests alternate the two.
 */
#include "tests/ui/stomps/TempoPanelsFixture.h"
#include "ui/stomps/panels/EngineLightStompPanel.h"

#include <gtest/gtest.h>

namespace
{
using Shows = EngineLightRow::Shows;

// Half a step of what a user can tell apart: a meter's frame, a light's alpha in 8 bits.
constexpr float seen = 0.01f;

class EngineLights : public TempoPanels
{
protected:
    // Makes a new panel for the row and returns its light. Fetch it again after each show(), which
    // destroys the panel before.
    const EngineLight& showLight(const EngineLightRow& row)
    {
        const FilmStripRow* film = FilmStripStompPanel::rowOf(row.className);
        EXPECT_NE(film, nullptr);
        auto* lit = dynamic_cast<EngineLightStompPanel*>(&show(row.className, film->model));
        EXPECT_NE(lit, nullptr);
        return lit->light();
    }
    // What the light shows of the engine's value now.
    float expected(const EngineLightRow& row) const
    {
        // The runtime value is held to 0 to 1. At 0.25 an alpha light shows 0.25, while the other
        // kind runs the opposite way and shows 0.75.
        const float v = std::clamp(view().runtimeValue(0), 0.0f, 1.0f);
        return row.shows == Shows::alpha ? v : 1.0f - v;
    }
    // Plays a while, then lets the light catch up with the engine.
    bool follows(const EngineLightRow& row, const EngineLight& light)
    {
        // 100 blocks of 256 samples at 48 kHz are about 0.53 s of tone. The light then has up to a
        // second to come within `seen` of the value.
        play(100);
        return runUntil([&] { return std::abs(light.shownLevel() - expected(row)) < seen; }, 1.0);
    }
};
} // namespace

TEST_F(EngineLights, EveryLightFollowsTheEngineWhilePlayingAndGoesDarkWhenBypassedUnlessItKeepsTime)
{
    ASSERT_EQ(EngineLight::rows().size(), 6u);
    for (const EngineLightRow& row : EngineLight::rows())
    {
        SCOPED_TRACE(row.className);
        const EngineLight& light = showLight(row);
        EXPECT_EQ(tags(), layoutIds(FilmStripStompPanel::rowOf(row.className)->model));
        expectDrawn();
        EXPECT_TRUE(light.isPolling());
        EXPECT_TRUE(follows(row, light)) << light.shownLevel() << " for " << view().runtimeValue(0);

        core->apply(ParameterChange::bypass(section, true));
        deliver();
        EXPECT_EQ(light.isPolling(), !row.darkWhileBypassed);
        if (row.darkWhileBypassed)
        {
            EXPECT_EQ(light.shownLevel(), 0.0f);
        }

        tap(*panel->onOffSwitch);
        deliver();
        EXPECT_FALSE(view().isBypassed());
        EXPECT_TRUE(light.isPolling());
        EXPECT_TRUE(follows(row, light));
    }
}

TEST_F(EngineLights, ALightStopsForGoodWithThePanelsObserversAndPausesForASectionSwap)
{
    for (const EngineLightRow& row : EngineLight::rows())
    {
        SCOPED_TRACE(row.className);
        const EngineLight& light = showLight(row);

        panel->sectionSwapBegan();
        EXPECT_FALSE(light.isPolling());
        // The clock is read before the swap ends, so the measured pause cannot come out shorter
        // than the real one.
        const double ended = juce::Time::getMillisecondCounterHiRes();
        panel->sectionSwapEnded();
        ASSERT_TRUE(runUntil([&] { return light.isPolling(); }, 2.0));
        // The message loop's timers keep whole milliseconds.
        EXPECT_GE(juce::Time::getMillisecondCounterHiRes() - ended, EngineLight::swapResumeMilliseconds - 1.0)
            << "it comes back once the swap has settled";

        panel->removeObservers();
        EXPECT_FALSE(light.isPolling());
        const float shown = light.shownLevel();
        // The engine moves on and the loop runs, so a light still polling would have the chance to
        // change.
        play(100);
        runUntil([] { return false; }, 0.2);
        EXPECT_EQ(light.shownLevel(), shown);
        // Nothing brings it back: not a refresh, not the pedal turned off and on.
        panel->engineValuesToControls();
        EXPECT_FALSE(light.isPolling());
    }
}

TEST_F(EngineLights, ASecondSwapBeforeTheFirstSettlesKeepsTheLightPaused)
{
    const EngineLight& light = showLight(*EngineLight::rowOf("StompVarroGate"));
    panel->sectionSwapBegan();
    panel->sectionSwapEnded();
    runUntil([] { return false; }, 0.2);
    panel->sectionSwapBegan();
    // By now 0.6 s have passed since the first swap ended. A resume left from it that falls due in
    // this time must not restart the light during the second swap.
    runUntil([] { return false; }, 0.4);
    EXPECT_FALSE(light.isPolling());
    panel->sectionSwapEnded();
    EXPECT_TRUE(runUntil([&] { return light.isPolling(); }, 2.0));
}

TEST_F(EngineLights, ASwapEndedWhileBypassedLeavesTheLightDark)
{
    const EngineLightRow& meter = *EngineLight::rowOf("StompHaldenHoldfast");
    const EngineLight& light = showLight(meter);
    panel->sectionSwapBegan();
    panel->sectionSwapEnded();
    // The bypass follows the swap's end at once, while the delayed resume is still to come, so the
    // resume must respect it.
    core->apply(ParameterChange::bypass(section, true));
    deliver();
    runUntil([] { return false; }, 0.6);
    EXPECT_FALSE(light.isPolling());
    EXPECT_EQ(light.shownLevel(), 0.0f);
}

TEST_F(EngineLights, AHiddenPanelReadsNothing)
{
    const EngineLightRow& phaser = *EngineLight::rowOf("StompCalderPhaser");
    const EngineLight& light = showLight(phaser);
    ASSERT_TRUE(follows(phaser, light));
    panel->setVisible(false);
    runUntil([] { return false; }, 0.1);
    const float shown = light.shownLevel();
    play(37);
    // If the engine's value had stayed close to the light's, an unchanged light would prove
    // nothing.
    ASSERT_GT(std::abs(expected(phaser) - shown), seen) << "the light has moved on";
    runUntil([] { return false; }, 0.2);
    EXPECT_EQ(light.shownLevel(), shown);
    panel->setVisible(true);
    EXPECT_TRUE(runUntil([&] { return std::abs(light.shownLevel() - expected(phaser)) < seen; }, 1.0));
}
