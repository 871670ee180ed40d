#pragma once

// A stomp panel's world: a real offline core over controllers that hold the bindings a test gives them and
// note the learns asked of them, the images the build draws, and panels made through the registry the way
// the pedalboard makes them.
#include "app/core/ModelFaces.h"
#include "controllers/Controllers.h"
#include "dsp/engine/ModelFactories.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXButton.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/VN4StompViewControllerDataSourceImpl.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct StompControllers final : IdleControllers
{
    static std::optional<MidiAssociation> find(const std::vector<MidiAssociation>& list, ParameterRef parameter)
    {
        // The first match wins, so a second binding of the same parameter in the list is not seen.
        const auto found = std::ranges::find(list, parameter, &MidiAssociation::parameter);
        // The result is a copy, so a test may replace the list afterwards.
        return found == list.end() ? std::nullopt : std::optional(*found);
    }
    std::optional<MidiAssociation> getMidiAssociationForParameter(ParameterRef parameter) override
    {
        return find(midi, parameter);
    }
    std::optional<MidiAssociation> getSkyplankAssociationForParameter(ParameterRef parameter) override
    {
        return find(foot, parameter);
    }
    bool isSkyplankExternalPedalAssociatedToParameter(ParameterRef parameter) override
    {
        // Only a ccNumber above 3 counts as an external pedal: 5 does, 0 and 3 do not.
        return std::ranges::any_of(foot, [&](const MidiAssociation& a)
                                   { return a.parameter == parameter && a.ccNumber > 3; });
    }
    bool skyplankAssociationsEnabled() override { return footEnabled; }
    bool midiLearnActive() override { return learning; }
    // Only notes the request; learning stays as the test set it.
    void midiLearnStartSection(int section, int parameter) override { learnStarts.emplace_back(section, parameter); }

    std::vector<MidiAssociation> midi, foot;
    // Does not filter lookups: bindings in foot are still found while this is false.
    bool footEnabled = false;
    std::vector<std::pair<int, int>> learnStarts; // section, parameter
    bool learning = false;
};

class StompPanelTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        AppManager::Environment env = offlineEnvironment();
        auto recording = std::make_unique<StompControllers>();
        // Taken before the move below, which leaves the unique_ptr empty.
        controllers = recording.get();
        env.controllers = std::move(recording);
        env.loadDefaultRig = false;
        start("vantorfull", std::move(env));
        ImageStore::shared().setFolder(builtImages());
        ImageStore::shared().clearRecord();
        // Runs what the start left queued, so that it does not arrive in the middle of a test.
        Platform::MainQueue::main().drain();
    }
    void TearDown() override
    {
        // A test may never have opened a panel. One that exists goes before the base tears down,
        // since it was set up with a reference to the core.
        if (panel) panel->removeObservers();
        panel.reset();
        // The store is shared between tests, so a changed idiom would carry over.
        ImageStore::shared().setIdiom(Idiom::tablet);
        CoreTest::TearDown();
    }
    static juce::File builtImages()
    {
        return juce::File(Platform::currentAppFolders().resources).getChildFile("Images");
    }
    // The panel of the model loaded into the section, made and loaded as the pedalboard does, in a tablet
    // quarter.
    StompControllerBase& open(int model, Section section = Section::stomp0)
    {
        // The old panel goes before the load, so it does not see the model change.
        if (panel) panel->removeObservers();
        panel.reset();
        load(model, index(section));
        panel = makeStompPanel(VN4StompViewControllerDataSourceImpl().stompViewControllerClassNameForModelId(model));
        if (!panel) throw std::runtime_error("no panel for model " + std::to_string(model));
        panel->setup(section, *core);
        panel->setBounds(0, 0, 256, 688);
        panel->setVisible(true);
        panel->viewDidLoad();
        return *panel;
    }
    // Every connected control of the panel's outlets.
    static std::vector<UXButton*> controlsOf(const StompControllerBase& p)
    {
        std::vector<UXButton*> all(p.knob.begin(), p.knob.end());
        all.insert(all.end(), p.switches.begin(), p.switches.end());
        all.push_back(p.onOffSwitch);
        all.insert(all.end(), p.slider.begin(), p.slider.end());
        // Outlets a panel leaves unset are null, and callers dereference every entry.
        std::erase(all, nullptr);
        return all;
    }
    UXButton* control(int tag) const
    {
        // Knobs come before sliders in the list, so a parameter on both, like tag 2 on a knob and
        // a fader, yields the knob.
        for (UXButton* c : controlsOf(*panel))
            if (c->tag() == tag) return c;
        return nullptr;
    }
    // Reads the first stomp, as set writes it, even if open was given another section.
    float value(int id) const { return core->section(Section::stomp0).value(ParamId(id)); }
    void set(int id, float v)
    {
        core->apply(ParameterChange::set({Section::stomp0, ParamId(id)}, v));
        // Delivers queued notices now, so the panel can be checked as soon as set returns.
        Platform::MainQueue::main().drain();
    }
    // The first continuous parameter the panel shows on a knob.
    UXKnob& firstKnob() const { return *panel->knobs.front(); }

    StompControllers* controllers = nullptr;
    std::unique_ptr<StompControllerBase> panel;
};
