#include "tests/ui/stomps/TempoPanelsFixture.h"
#include "ui/main/controls/UXKnobTrigger.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"
#include "ui/stomps/panels/TempoSyncSwap.h"

#include <gtest/gtest.h>

namespace
{
constexpr int learnedCc = 7;

class TempoSyncPanels : public TempoPanels
{
protected:
    // The panel shows the division control exactly while the model is synced, and never both controls. A
    // model whose division reaches nothing (it keeps its own tempo) has no division control to show.
    void expectSwapShows(const TempoSyncRow& row, bool synced) const
    {
        EXPECT_EQ(value(row.sync), synced ? 1.0f : 0.0f);
        ASSERT_NE(controlOf(row.free), nullptr);
        EXPECT_EQ(controlOf(row.free)->isVisible(), !synced);
        if (const UXButton* division = controlOf(row.division))
        {
            EXPECT_EQ(division->isVisible(), synced);
        }
    }
    static bool hasDivisionControl(const TempoSyncRow& row)
    {
        return layoutIds(TempoSyncSwap::filmRowOf(row)->model).contains(row.division);
    }
    // The brightness a user sees where the row's sync light stands.
    float syncLightBrightness(const TempoSyncRow& row) const
    {
        const ViewPlace& place = *row.syncLight;
        const juce::Point<int> centre{int(place.x * float(panel->getWidth())),
                                      int(place.y * float(panel->getHeight()))};
        return seenAt(*panel, centre).getPerceivedBrightness();
    }
};
} // namespace

TEST_F(TempoSyncPanels, EverySyncedModelShowsExactlyOneOfItsTwoControlsWhicheverWayTheSwitchMoves)
{
    ASSERT_EQ(TempoSyncSwap::rows().size(), 15u);
    for (const TempoSyncRow& row : TempoSyncSwap::rows())
    {
        SCOPED_TRACE(row.className);
        const FilmStripRow* film = TempoSyncSwap::filmRowOf(row);
        ASSERT_NE(film, nullptr);
        show(row.className, film->model);
        EXPECT_EQ(tags(), layoutIds(film->model));
        expectDrawn();
        if (hasDivisionControl(row))
        {
            const auto* division = dynamic_cast<const UXKnobTrigger*>(controlOf(row.division));
            ASSERT_NE(division, nullptr) << "the division control snaps to its positions";
            EXPECT_EQ(division->triggerValuesCount, TempoSyncSwap::divisionPositions);
        }
        UXButton& sync = *controlOf(row.sync);

        set(row.sync, 0.0f);
        expectSwapShows(row, false);
        // A touch on the switch.
        tap(sync);
        deliver();
        expectSwapShows(row, true);
        // A change in the core (another screen, the foot controller's mode).
        set(row.sync, 0.0f);
        expectSwapShows(row, false);
        // A bound MIDI control, heard by the next audio block.
        core->apply(ParameterChange::learn({section, ParamId(row.sync)}, learnedCc));
        deliver();
        control(learnedCc, 127);
        playBlock();
        deliver();
        expectSwapShows(row, true);
        // A preset stored synced, loaded over a free-running pedal; the pedalboard refreshes its panels.
        PresetsManager& presets = *PresetsManager::shared();
        ASSERT_TRUE(presets.saveToFile(path("synced.xml")));
        set(row.sync, 0.0f);
        ASSERT_TRUE(presets.loadFromFile(path("synced.xml"), false));
        playBlock();
        deliver();
        panel->engineValuesToControls();
        expectSwapShows(row, true);
        // Any stored sync value other than 0 is on.
        set(row.sync, 0.0f);
        set(row.sync, 0.3f);
        expectSwapShows(row, true);
    }
}

TEST_F(TempoSyncPanels, ADivisionKeepsItsPositionAcrossAReload)
{
    for (const TempoSyncRow& row : TempoSyncSwap::rows())
    {
        if (!hasDivisionControl(row)) continue;
        SCOPED_TRACE(row.className);
        show(row.className, TempoSyncSwap::filmRowOf(row)->model);
        set(row.sync, 1.0f);
        const float fifth = 5.0f / 12.0f;
        set(row.division, fifth);
        reload(row.className);
        EXPECT_FLOAT_EQ(controlOf(row.division)->value(), fifth);
        EXPECT_FLOAT_EQ(value(row.division), fifth);
    }
}

TEST_F(TempoSyncPanels, ASyncLightIsLitExactlyWhileTheDivisionControlShows)
{
    int lights = 0;
    for (const TempoSyncRow& row : TempoSyncSwap::rows())
    {
        if (!row.syncLight) continue;
        SCOPED_TRACE(row.className);
        ++lights;
        show(row.className, TempoSyncSwap::filmRowOf(row)->model);
        set(row.sync, 0.0f);
        const float dark = syncLightBrightness(row);
        tap(*controlOf(row.sync));
        deliver();
        EXPECT_GT(syncLightBrightness(row), dark + 0.2f);
        set(row.sync, 0.0f);
        EXPECT_FLOAT_EQ(syncLightBrightness(row), dark);
    }
    EXPECT_EQ(lights, 2) << "the tape echo's and the shape shifter's";
}
