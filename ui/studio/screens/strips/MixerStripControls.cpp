/*
 * Wires each control to one property of the bound node and keeps the pairs in `shown`, which the
 * update methods walk to bring node values back to the controls. A user's move takes the other
 * way: the control's handler writes the node, then reads its text back. The constructor does the
 * wiring, `addTo` then gives the controls their parents, and the captions are painted according to
 * those parents.
 */
#include "ui/studio/screens/strips/MixerStripControls.h"

#include "daw/DawIdentifiers.h"
#include "ui/kit/AppFont.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/strips/StripImageNames.h"
#include "ui/studio/screens/strips/TrackNodeBinding.h"

namespace IDs = QN::DAW::IDs;

namespace
{
// True, or absent from the node, means the phone shows send 1; false means send 2.
const juce::Identifier showAux1{"showAux1"};

// Knobs and faders keep their value text in different places; a control that is neither is left as
// it is.
void showText(UXButton& control, const std::string& text)
{
    if (auto* knob = dynamic_cast<UXKnob*>(&control)) knob->displayValueText = text;
    if (auto* cursor = dynamic_cast<UXCursor*>(&control)) cursor->setDisplayValueText(text);
}

// The lit image is found by suffix: "Studio_StripMute" gives "Studio_StripMute_on".
void setLook(UXButton& control, const char* name)
{
    control.setImage(UXButton::State::normal, StripImageNames::named(name));
    control.setImage(UXButton::State::highlighted,
                     StripImageNames::named(std::string(name) + StripImageNames::litSuffix));
}
} // namespace

MixerStripControls::MixerStripControls(TrackNodeBinding& binding, Idiom layoutIdiom)
    : send1Switch(StripImageNames::send1, 1), send2Switch(StripImageNames::send2, 2), node(binding),
      idiom(layoutIdiom)
{
    volumeSlider.setCursorImages(StripImageNames::named(StripImageNames::faderTrack),
                                 StripImageNames::named(StripImageNames::faderCap));
    wire(volumeSlider, IDs::volumeFader, unityVolume);
    wireSwitch(muteButton, IDs::muteButton, false);
    wireSwitch(soloButton, IDs::soloButton, true);
    wire(send1Knob, IDs::auxFader1, 0.0f, "SEND 1");
    wire(send2Knob, IDs::auxFader2, 0.0f, "SEND 2");
    wire(eqLowKnob, IDs::eqLowKnob, 0.5f, "LOW");
    wire(eqMidKnob, IDs::eqMidKnob, 0.5f, "MID");
    wire(eqHiKnob, IDs::eqHiKnob, 0.5f, "HIGH");
    setLook(muteButton, StripImageNames::mute);
    setLook(soloButton, StripImageNames::solo);
    for (auto* line : {&send1Line, &send2Line})
        line->setImage(StripImageNames::named(StripImageNames::sendLine).image);
    send1Switch.onClick = [this] { sendSwitchPressed(true); };
    send2Switch.onClick = [this] { sendSwitchPressed(false); };
    meter.setLogScale(true);
    // Both functions must be set before `sends` is first sized or painted, since it calls them
    // without a check and an empty `std::function` throws.
    sends.layout = [this] { layoutSends(); };
    sends.paintCaptions = [this](juce::Graphics& g) { paintCaptions(g, sends); };
}

void MixerStripControls::addTo(juce::Component& strip)
{
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &meter, &volumeSlider, &muteButton, &soloButton, &eqLowKnob, &eqMidKnob, &eqHiKnob})
        strip.addAndMakeVisible(control);
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &send1Line, &send2Line, &send1Knob, &send2Knob, &send1Switch, &send2Switch})
        sends.addAndMakeVisible(control);
    // The tablet shows both send knobs at once, so it has nothing to switch.
    send1Switch.setVisible(idiom == Idiom::phone);
    send2Switch.setVisible(idiom == Idiom::phone);
    strip.addAndMakeVisible(sends);
}

// This only wires the knob. The strip adds it to itself, and `paintStrip` draws the caption only
// if the strip is the knob's direct parent.
void MixerStripControls::wirePan(UXKnob& knob)
{
    wire(knob, IDs::panSlider, 0.5f, "PAN");
}

// The handler and `shown` keep the address of `property`, not a copy, so it must be an identifier
// that outlives these controls, never a temporary. `doubleTap` is the value a double tap sets.
void MixerStripControls::wire(UXButton& control, const juce::Identifier& property, float doubleTap,
                              const char* caption)
{
    if (auto* knob = dynamic_cast<UXKnob*>(&control))
    {
        knob->bindFilmStrips(StripImageNames::named(StripImageNames::knobFilm),
                             StripImageNames::named(StripImageNames::knobSample));
        captions.emplace_back(knob, caption);
    }
    control.setComponentID(property.toString());
    control.setDoubleTapSetsValue(doubleTap);
    control.onValueChanged = [this, &control, &property]
    {
        if (!node.isBound()) return;
        node.set(property, double(control.value()));
        // The text is read after the write, so it describes the new value.
        showText(control, node.displayText(property));
    };
    shown.emplace_back(&property, &control);
}

void MixerStripControls::wireSwitch(UXSwitch& button, const juce::Identifier& property, bool solo)
{
    button.setComponentID(property.toString());
    button.onValueChanged = [this, &button, &property, solo]
    {
        if (!node.isBound()) return;
        node.set(property, double(button.value()));
        // The studio is told only after the node holds the new solo value.
        if (solo && StudioManager::shared() != nullptr) StudioManager::shared()->soloButtonPressed();
    };
    shown.emplace_back(&property, &button);
}

void MixerStripControls::updateGui()
{
    if (!node.isBound()) return;
    for (const auto& [property, control] : shown)
        control->setValue(float(node.number(*property)));
    updateSends();
}

// The result tells whether a control here shows the property, not whether it was updated: it is
// true even while unbound, when the control keeps its value.
bool MixerStripControls::updateControl(const juce::Identifier& property)
{
    for (const auto& [key, control] : shown)
        if (*key == property)
        {
            if (node.isBound()) control->setValue(float(node.number(property)));
            return true;
        }
    return false;
}

void MixerStripControls::updateSends()
{
    if (!node.isBound() || idiom == Idiom::tablet) return;
    // Exactly one send's knob is visible afterwards, with its switch selected; its line follows
    // unless `hideLines` is set.
    const bool first = node.flag(showAux1, true);
    send1Switch.setSelected(first);
    send2Switch.setSelected(!first);
    send1Knob.setVisible(first);
    send2Knob.setVisible(!first);
    send1Line.setVisible(first && !hideLines);
    send2Line.setVisible(!first && !hideLines);
}

void MixerStripControls::sendSwitchPressed(bool first)
{
    if (!node.isBound()) return;
    node.set(showAux1, first);
    // Redraws at once instead of waiting for the node's change to come back through the message
    // queue.
    updateSends();
}

void MixerStripControls::timerCallback()
{
    if (node.isBound()) meter.setValue(node.level());
}

// Both phone knobs, and both lines, share one place, as `updateSends` shows only one of each. In a
// column 80 wide the inset leaves 74, so each switch gets a half of 37, less 2 on every side: 33
// by 22. The tablet branch gives the lines no bounds.
void MixerStripControls::layoutSends()
{
    auto area = sends.getLocalBounds().reduced(3);
    if (idiom == Idiom::tablet)
    {
        send1Knob.setBounds(knobIn(area.removeFromTop(area.getHeight() / 2)));
        send2Knob.setBounds(knobIn(area));
        return;
    }
    auto switches = area.removeFromTop(26);
    send1Switch.setBounds(switches.removeFromLeft(switches.getWidth() / 2).reduced(2));
    send2Switch.setBounds(switches.reduced(2));
    const auto knobArea = knobIn(area.removeFromTop(knobSide + captionHeight + 4));
    send1Knob.setBounds(knobArea);
    send2Knob.setBounds(knobArea);
    send1Line.setBounds(area.removeFromTop(8));
    send2Line.setBounds(send1Line.getBounds());
}

// A cell 74 by 52 loses 12 at the top for the caption; the 36-point knob is centred in the
// remaining 40, with 2 above and below.
juce::Rectangle<int> MixerStripControls::knobIn(juce::Rectangle<int> cell)
{
    return cell.withTrimmedTop(captionHeight).withSizeKeepingCentre(knobSide, knobSide);
}

void MixerStripControls::paintCaptions(juce::Graphics& g, const juce::Component& parent) const
{
    g.setColour(juce::Colour(0xff9a9ca0));
    g.setFont(appFont(9.0f, true));
    // The parent test splits the captions between the strip and `sends`, each painting in its own
    // coordinates; the visibility test drops the hidden send's caption.
    for (const auto& [knob, caption] : captions)
        if (knob->getParentComponent() == &parent && knob->isVisible())
            g.drawText(
                caption,
                knob->getBounds().expanded(16, 0).withHeight(captionHeight).translated(0, -captionHeight),
                juce::Justification::centred);
}

void MixerStripControls::paintStrip(juce::Graphics& g, const juce::Component& strip) const
{
    g.fillAll(juce::Colour(0xff1c1d1f));
    g.setColour(juce::Colour(0xff3a3b3d));
    g.drawRect(strip.getLocalBounds());
    paintCaptions(g, strip);
}
