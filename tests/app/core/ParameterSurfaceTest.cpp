// The screens' road to the rig: what they read through a section view and what they change through the
// core's one write path, each change drawn by one notification.
#include "tests/app/core/MidiCoreFixture.h"

#include "app/storage/PresetsManager.h"
#include "dsp/engine/ModelFactories.h"
#include "platform/base/Notifications.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Index of the effect that the tests load into a stomp.
constexpr int chorus = 6;
constexpr Platform::NotificationName changed = Platform::Notifications::Engine::modelParameterChanged;
constexpr Platform::NotificationName presetLoaded = Platform::Notifications::Core::presetLoaded;

struct ParameterSurface : CoreControllers
{
    // The notifications one step draws once the main thread has run what it posted.
    std::vector<std::string> drawnBy(const std::function<void()>& step)
    {
        // Drained before the listener exists, so that notifications still queued from the setup
        // are not counted as the step's own.
        Platform::MainQueue::main().drain();
        PostedNames posted({changed, presetLoaded});
        step();
        // Work the step posted runs here, while the listener is still alive. Only the two names
        // given to it are recorded.
        Platform::MainQueue::main().drain();
        return posted.names;
    }
    // The first of the section's parameters that is neither a switch nor its bypass.
    static ParamId firstKnob(const SectionView& view)
    {
        // Takes a view and hides the inherited firstKnob(Section). The list is kept in a local
        // because the iterator found below points into it.
        const std::vector<ParamId> ids = view.parameterIds();
        const auto knob = std::ranges::find_if(ids, [&](ParamId id) { return !view.isSwitch(id); });
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. With
        // no knob the failure is recorded and none is returned, so end() is not dereferenced.
        EXPECT_NE(knob, ids.end());
        return knob != ids.end() ? *knob : SectionView::none;
    }
};
} // namespace

TEST_F(ParameterSurface, AKnobABypassALearnAndAPresetLoadEachDrawOneNotification)
{
    // Sets the midi and controllers pointers, which are null until then and are used below.
    AppManager& app = startWithMidi();
    load(chorus, 1);
    const SectionView stomp = app.section(Section::stomp1);
    ASSERT_TRUE(stomp.isLoaded());
    const ParameterRef knob = stomp[firstKnob(stomp)];
    const std::vector<std::string> one = {std::string(changed.text())};

    EXPECT_EQ(drawnBy([&] { app.apply(ParameterChange::set(knob, 0.25f)); }), one);
    EXPECT_FLOAT_EQ(stomp.value(knob.id), 0.25f);

    EXPECT_EQ(drawnBy([&] { app.apply(ParameterChange::bypass(Section::stomp1, true)); }), one);
    EXPECT_TRUE(stomp.isBypassed());
    // The bypass is also an ordinary parameter, and 1 means bypassed.
    EXPECT_EQ(stomp.value(stomp.bypassId()), 1.0f);

    EXPECT_EQ(drawnBy([&] { app.apply(ParameterChange::learn(knob, 7)); }), one);
    EXPECT_EQ(controllers->midiAssociationsForCC(7),
              (std::vector<MidiAssociation>{{stomp.name(knob.id), knob, 7}}));
    // The learned control moves the knob in the audio block, without allocating or locking there.
    EXPECT_EQ(drawnBy(
                  [&]
                  {
                      // Played before the guard exists, so what the fake input allocates is not
                      // charged to the audio block. The notification is delivered by the drain
                      // after this step, outside the guard.
                      control(7, 127);
                      RealTimeGuard guard;
                      playBlock();
                      EXPECT_EQ(guard.allocations(), 0);
                      EXPECT_EQ(guard.mutexLocks(), 0);
                  }),
              one);
    // Control value 127 of 127 is the top of the knob's range, 1.0.
    EXPECT_FLOAT_EQ(stomp.value(knob.id), 1.0f);

    PresetsManager& presets = *PresetsManager::shared();
    // Saved with the knob at 1.0, the bypass on and control 7 learned. The knob then moves to 0.5,
    // so reading 1.0 after the load proves that the value came from the file.
    ASSERT_TRUE(presets.saveToFile(path("rig.xml")));
    app.apply(ParameterChange::set(knob, 0.5f));
    // The audio thread's next block reports the applied preset.
    EXPECT_EQ(drawnBy(
                  [&]
                  {
                      // A failed ASSERT leaves just this lambda. No block is then played and the
                      // comparison of names fails as well.
                      ASSERT_TRUE(presets.loadFromFile(path("rig.xml"), false));
                      playBlock();
                  }),
              std::vector<std::string>{std::string(presetLoaded.text())});
    // The values restored by the load must not draw parameter changes of their own: presetLoaded
    // alone was expected above.
    const SectionView loaded = app.section(Section::stomp1);
    EXPECT_EQ(loaded.model(), modelIn(Section::stomp1, chorus));
    EXPECT_FLOAT_EQ(loaded.value(knob.id), 1.0f);
    EXPECT_TRUE(loaded.isBypassed());
    EXPECT_EQ(controllers->midiAssociationsForCC(7).size(), 1u) << "the learn came back with the preset";
}

TEST_F(ParameterSurface, ATiltReadingMovesOnlyTheStompsWhoseTiltSwitchIsOn)
{
    AppManager& app = startWithMidi();
    int wah = -1;
    // Finds the first built effect that has a tilt switch, -1 meaning it has none. Searching keeps
    // the test independent of a fixed catalogue index.
    for (int model = 0; model < Models::effectModelCount && wah == -1; ++model)
        if (Models::effectModelEntry(model).flags.tiltSwitchId != -1 &&
            Models::effectModelEntry(model).isBuilt())
            wah = model;
    ASSERT_NE(wah, -1);
    // The same model goes into two stomps, so the switch turned on below is the difference under
    // test.
    load(wah, 0);
    load(wah, 2);
    const SectionView tilted = app.section(Section::stomp0), resting = app.section(Section::stomp2);
    const ParamId tiltSwitch(tilted.row()->flags.tiltSwitchId);
    app.apply(ParameterChange::set(tilted[tiltSwitch], 1.0f));
    ASSERT_TRUE(tilted.usesTilt());
    ASSERT_FALSE(resting.usesTilt());
    // Parameter 0 is the one a tilt moves. Its resting value is read first because the model's
    // default is not assumed.
    const float before = resting.value(ParamId(0));

    // A single name for the whole reading: the stomp at rest must add no notification.
    EXPECT_EQ(drawnBy(
                  [&] {
                      app.accelerometerDidAccelerate({0.0, 0.35, 0.0});
                  }),
              std::vector<std::string>{std::string(changed.text())});
    // A reading of 0.35 on the second axis puts the parameter at the middle of its range.
    EXPECT_FLOAT_EQ(tilted.value(ParamId(0)), 0.5f);
    EXPECT_FLOAT_EQ(resting.value(ParamId(0)), before);
}

// A screen keeps its view as a member: after the next selections the view reads the section's new
// model, and once the section is emptied the neutral answers, never the model it was taken with.
TEST_F(ParameterSurface, AKeptViewAnswersForTheModelTheSectionHoldsNow)
{
    constexpr int delay = 0;
    AppManager& app = startWithMidi();
    load(chorus, 1);
    const SectionView kept = app.section(Section::stomp1);
    ASSERT_EQ(kept.model().index, chorus);

    load(delay, 1);
    // The bridge's own model is the reference, so the kept view is compared with what the section
    // really holds. The reference must not be used once the section is emptied below.
    const Models::ModelBase& now = *app.dspBridge().modelInSection(1);
    EXPECT_EQ(kept.model().index, delay);
    EXPECT_EQ(kept.row(), now.catalogueRow());
    EXPECT_EQ(kept.parameterCount(), now.parameterCount());
    const ParamId knob = firstKnob(kept);
    EXPECT_EQ(kept.name(knob), now.parameterDescriptor(knob.value).name);
    // Writing through the kept view must reach the new model too, not just reading.
    app.apply(ParameterChange::set(kept[knob], 0.75f));
    EXPECT_FLOAT_EQ(kept.value(knob), 0.75f);

    load(-1, 1); // empties the section; the chorus, kept until now as the last model out, is deleted
    ASSERT_EQ(app.dspBridge().modelInSection(1), nullptr);
    EXPECT_FALSE(kept.isLoaded());
    EXPECT_EQ(kept.model().index, -1);
    EXPECT_EQ(kept.row(), nullptr);
    // A section without a model counts as bypassed, unlike the other yes-or-no answers, which are
    // false.
    EXPECT_TRUE(kept.isBypassed());
    EXPECT_EQ(kept.bypassId(), SectionView::none);
    EXPECT_TRUE(kept.parameterIds().empty());
    // The knob's id belonged to the delay. An id left over from a removed model gives an empty
    // name and a zero value.
    EXPECT_EQ(kept.name(knob), "");
    EXPECT_EQ(kept.value(knob), 0.0f);
}

TEST_F(ParameterSurface, ASectionWithoutAModelGivesTheNeutralAnswers)
{
    AppManager& app = startWithMidi();
    // The empty effect is loaded by an index of its own, yet the view must report the section as
    // not loaded.
    load(Models::emptyEffectIndex, 3);
    const SectionView empty = app.section(Section::stomp3);
    EXPECT_FALSE(empty.isLoaded());
    EXPECT_TRUE(empty.parameterIds().empty()) << "the empty effect shows no parameters";

    // Taking a view of a section with no model must work, and its index reads -1.
    const SectionView none = app.section(Section(9));
    EXPECT_FALSE(none.isLoaded());
    EXPECT_EQ(none.model().index, -1);
    EXPECT_EQ(none.row(), nullptr);
    EXPECT_TRUE(none.isBypassed());
    for (const ParamId id : {none.bypassId(), none.pedalId(), none.cabId(), none.parameterId(0)})
        EXPECT_EQ(id, SectionView::none);
    EXPECT_TRUE(none.parameterIds().empty());
    EXPECT_FALSE(none.descriptor(ParamId(0)));
    EXPECT_EQ(none.name(ParamId(0)), "");
    EXPECT_EQ(none.displayText(ParamId(0)), "");
    EXPECT_EQ(none.value(ParamId(0)), 0.0f);
    // Joined into one expectation, so a single true answer fails it.
    EXPECT_FALSE(none.isSwitch(ParamId(0)) || none.isPassthrough(ParamId(0)) || none.isHeavyCpu() ||
                 none.usesTilt() || none.hasTweeterLevel());
    EXPECT_EQ(none.runtimeValue(0), 0.0f);
    // none[ParamId(0)] still yields a reference that can be applied; the write must be dropped
    // quietly.
    EXPECT_EQ(drawnBy([&] { app.apply(ParameterChange::set(none[ParamId(0)], 0.5f)); }),
              std::vector<std::string>{})
        << "a change to no model draws nothing";
}
