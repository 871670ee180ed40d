#pragma once

#include "daw/ProjectItem.h"
#include "ui/studio/screens/drums/DrumsArcSlider.h"
#include "ui/studio/screens/drums/VNMixButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class StudioManager;

// The ring-shaped mix strip the drum screen lays over its circle: a level slider over a ring, and the
// EXPORT, SOLO, MUTE and parameter (VOLUME, SEND 1, SEND 2) buttons, all centred on the strip's centre. Bound
// to the drum track node's item, it shows and writes the item's "volumeFader", "auxFader1" or "auxFader2"
// (as the parameter button selects), "muteButton" and "soloButton", all without undo; solo also asks the
// studio to recompute which tracks solo silences. EXPORT stops the transport and goes to `onExport`.
// Without a track item the controls change nothing. Main thread only.
class DrumsMixView final : public juce::Component, private DrumsArcButtonDelegate
{
public:
    struct Radii
    {
        float inner, outer;
    };
    // The 3.5-inch phone's rings are smaller; elsewhere the strip sits this far below its laid-out place.
    static Radii radiiFor(bool smallPhoneScreen);
    static constexpr int largeScreenDrop = 44;

    explicit DrumsMixView(bool smallPhoneScreen = false);
    ~DrumsMixView() override;

    // The drum track node's item, or null; the studio for solo and the transport, or null.
    void setTrack(QN::DAW::ProjectItem* track, StudioManager* studio);
    // Reads the five values into the controls.
    void updateMixViewControls();
    std::function<void(juce::Component& source)> onExport;

    VNMixButton background;
    DrumsArcSlider fxSlider;
    VNMixSoloButton soloButton;
    VNMixExportButton exportButton;
    VNMixFxButton fxButton;
    VNMixMuteButton muteButton;

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }
    void resized() override;

private:
    const juce::Identifier& selectedLevel() const;
    void mixSliderMoved();
    void toggle(VNMixButton& button, const juce::Identifier& property);

    bool onArcButtonCanDrag(DrumsArcButton&) override { return false; }
    void onArcButtonTouchDown(DrumsArcButton& button) override;
    void onArcButtonTouchUp(DrumsArcButton&) override {}
    void onArcButtonTouchCancel(DrumsArcButton&) override {}
    void onArcButtonDragStart(DrumsArcButton&, juce::Point<float>) override {}
    void onArcButtonDragMove(DrumsArcButton&, juce::Point<float>) override {}
    void onArcButtonDragEnd(DrumsArcButton&, juce::Point<float>) override {}
    float lengthInBeatsForArcButton(DrumsArcButton&) override { return 0.0f; }

    QN::DAW::ProjectItem* track = nullptr;
    StudioManager* studio = nullptr;
};
