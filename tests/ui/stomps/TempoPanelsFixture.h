#pragma once

// A stomp panel of the tempo family on a real core: the model loaded in the first stomp section and playing
// (not bypassed), the panel made by the registry as the pedalboard makes it, loaded and shown, and the
// images the build draws.
#include "app/core/ModelFaces.h"
#include "platform/services/AppFolders.h"
#include "tests/app/core/MidiCoreFixture.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/stomps/LayoutIds.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompPanelClasses.h"

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

class TempoPanels : public CoreControllers
{
protected:
    static constexpr Section section = Section::stomp0;

    void SetUp() override
    {
        CoreControllers::SetUp();
        startWithMidi();
        ImageStore::shared().setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
        ImageStore::shared().clearRecord();
    }
    void TearDown() override
    {
        if (panel) panel->removeObservers();
        panel.reset();
        CoreControllers::TearDown();
    }

    // Loads the model, running, and shows its panel.
    StompControllerBase& show(const char* className, int model)
    {
        load(model, index(section));
        core->apply(ParameterChange::bypass(section, false));
        Platform::MainQueue::main().drain();
        return reload(className);
    }
    // A new panel for the section as it stands, as the pedalboard makes one after a model change.
    StompControllerBase& reload(const char* className)
    {
        if (panel) panel->removeObservers();
        panel = makeStompPanel(className);
        EXPECT_NE(panel, nullptr) << className;
        panel->setup(section, *core);
        panel->setBounds(0, 0, 240, 360);
        panel->viewDidLoad();
        panel->setVisible(true);
        return *panel;
    }
    // Lets the engine's reports reach the panel.
    static void deliver() { Platform::MainQueue::main().drain(); }

    SectionView view() const { return core->section(section); }
    float value(int id) const { return view().value(ParamId(id)); }
    void set(int id, float to)
    {
        core->apply(ParameterChange::set({section, ParamId(id)}, to));
        deliver();
    }

    // Every control in the panel's outlets.
    std::vector<UXButton*> controls() const
    {
        std::vector<UXButton*> all(panel->knob.begin(), panel->knob.end());
        all.insert(all.end(), panel->switches.begin(), panel->switches.end());
        all.push_back(panel->onOffSwitch);
        all.insert(all.end(), panel->slider.begin(), panel->slider.end());
        std::erase(all, nullptr);
        return all;
    }
    UXButton* controlOf(int tag) const
    {
        for (UXButton* control : controls())
            if (control->tag() == tag) return control;
        return nullptr;
    }
    std::multiset<int> tags() const
    {
        std::multiset<int> found;
        for (const UXButton* control : controls()) found.insert(control->tag());
        return found;
    }
    // Every knob of the panel draws a film, and every image the panels named is drawn by the build.
    void expectDrawn() const
    {
        for (const UXKnob* knob : panel->knobs)
            EXPECT_GT(knob->filmCount(), 1) << "knob " << knob->tag();
        EXPECT_EQ(ImageStore::shared().unresolvedNames(), std::set<std::string>{});
    }

    // A touch on a control, as a user taps it.
    static void tap(juce::Component& control)
    {
        const juce::Point<float> centre = control.getLocalBounds().getCentre().toFloat();
        control.mouseDown(pointerAt(control, centre, 0.0, centre));
        control.mouseUp(pointerAt(control, centre, 80.0, centre));
    }
    // A drag up a knob by `points`.
    static void turn(juce::Component& control, float points)
    {
        const juce::Point<float> centre = control.getLocalBounds().getCentre().toFloat();
        dragAcross(control, control, centre, centre.translated(0.0f, -points), 200.0);
    }

    // Plays `blocks` blocks of a loud 220 Hz tone through the rig.
    void play(int blocks)
    {
        float* inputs[1] = {tone.data()};
        float* outputs[2] = {outLeft.data(), outRight.data()};
        for (int block = 0; block < blocks; ++block)
        {
            for (size_t i = 0; i < tone.size(); ++i)
                tone[i] = 0.8f * std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * float(played++) / 48000.0f);
            core->dspBridge().process(inputs, outputs, 1, 2, int(tone.size()), nullptr);
        }
    }

    std::unique_ptr<StompControllerBase> panel;
    std::vector<float> tone = std::vector<float>(256);
    long played = 0;
};
