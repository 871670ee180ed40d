#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/SectionButton.h"
#include "ui/kit/SettingsMeter.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXLevelCursorVerticalBottom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

class TrackNodeBinding;

// The mixer controls that the audio and drum strips share: meter, volume fader, mute and solo, the two
// send knobs with the switches that choose the one shown on the phone and their lines, and the three EQ
// knobs. Each control writes its property of the bound node (without undo; nothing while unbound) and shows
// the node's text for it; `updateGui` and `updateControl` show the node's values. The send controls sit in
// `sends`, which the phone's strip container places beside the strip. Main thread only.
class MixerStripControls
{
public:
    // The double-tap value of the fader: unity gain.
    static constexpr float unityVolume = 0.7273f;
    // A knob's side (its film's) and the caption line above it.
    static constexpr int knobSide = 36;
    static constexpr int captionHeight = 12;

    // A knob's place in a cell: at the cell's bottom centre, its caption above it.
    static juce::Rectangle<int> knobIn(juce::Rectangle<int> cell);

    MixerStripControls(TrackNodeBinding& binding, Idiom idiom);

    // Adds the controls to the strip, the send controls inside `sends`, and `sends` to the strip.
    void addTo(juce::Component& strip);
    // Wires a pan knob of the strip's own like the other knobs.
    void wirePan(UXKnob& knob);

    // Every control from the node, then the sends' switch; nothing while unbound.
    void updateGui();
    // The control of a property from the node; false for a property no control here shows.
    bool updateControl(const juce::Identifier& property);
    // On the phone only: the switch's send shown, the other hidden, and the lines with them, or neither
    // line when the strip hides them.
    void updateSends();
    void setHidesSendLines(bool on) { hideLines = on; }
    void timerCallback();
    // The captions of the knobs that `parent` holds, above each.
    void paintCaptions(juce::Graphics& g, const juce::Component& parent) const;
    // A strip's body: its panel, its frame and its knobs' captions.
    void paintStrip(juce::Graphics& g, const juce::Component& strip) const;

    // The volume fader, which a double tap puts back at unity gain.
    struct StripFader final : UXLevelCursorVerticalBottom
    {
        void mouseDown(const juce::MouseEvent& event) override
        {
            if (!doubleTapSetsValueApply(event)) UXLevelCursorVerticalBottom::mouseDown(event);
        }
    } volumeSlider;
    UXSwitch muteButton, soloButton;
    UXKnob send1Knob, send2Knob, eqLowKnob, eqMidKnob, eqHiKnob;
    SectionButton send1Switch, send2Switch;
    juce::ImageComponent send1Line, send2Line;
    SettingsMeter meter;
    // The column of the send controls, laid out by itself: on the tablet the two knobs one above the other,
    // on the phone the switches above the one knob shown and its line.
    struct SendsColumn final : juce::Component
    {
        std::function<void()> layout;
        std::function<void(juce::Graphics&)> paintCaptions;
        void resized() override { layout(); }
        void paint(juce::Graphics& g) override { paintCaptions(g); }
    } sends;

private:
    void wire(UXButton& control, const juce::Identifier& property, float doubleTap,
              const char* caption = nullptr);
    void wireSwitch(UXSwitch& button, const juce::Identifier& property, bool solo);
    void sendSwitchPressed(bool first);
    void layoutSends();

    TrackNodeBinding& node;
    const Idiom idiom;
    bool hideLines = false;
    // Each valued control with the property it shows, in the order they are redrawn.
    std::vector<std::pair<const juce::Identifier*, UXButton*>> shown;
    std::vector<std::pair<const UXKnob*, const char*>> captions;
};
