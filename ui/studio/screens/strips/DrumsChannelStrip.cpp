/*
 * Puts the shared mixer controls on the drum track's node. A user's move goes from `controls` into
 * the node; a property change comes back through the binding's first handler, and a finished
 * project load through its second, both ending in `updateGui`.
 */
#include "ui/studio/screens/strips/DrumsChannelStrip.h"

// `controls` is declared before `binding`, so it is built first and may only keep the reference at
// that point. The binding does not call its handlers while it is being built, hence the
// `updateGui` at the end.
DrumsChannelStrip::DrumsChannelStrip(Idiom layoutIdiom)
    : ChannelStrip(0), controls(binding, layoutIdiom), idiom(layoutIdiom),
      binding(
          QN::DAW::NodeKind::drumsTrack, 0, [this](const juce::Identifier&) { updateGui(); },
          [this] { updateGui(); })
{
    setComponentID("DrumsChannelStrip");
    controls.addTo(*this);
    setSendsView(idiom == Idiom::phone ? &controls.sends : nullptr);
    titleLabel.setText("DRUMS", juce::dontSendNotification);
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setColour(juce::Label::textColourId, juce::Colours::lightgrey);
    addAndMakeVisible(titleLabel);
    updateGui();
}

std::string DrumsChannelStrip::displayValueForParameter(const juce::Identifier& property) const
{
    return binding.displayText(property);
}

void DrumsChannelStrip::viewWillAppear()
{
    binding.rebuild();
    updateGui();
}

void DrumsChannelStrip::paint(juce::Graphics& g)
{
    controls.paintStrip(g, *this);
}

// The EQ and, on the tablet, the sends in a column beside the fader and the meter; mute and solo below.
void DrumsChannelStrip::resized()
{
    const bool tablet = idiom == Idiom::tablet;
    auto area = getLocalBounds().reduced(tablet ? 6 : 3);
    titleLabel.setBounds(area.removeFromTop(tablet ? 28 : 22));
    auto bottom = area.removeFromBottom(tablet ? 34 : 26);
    controls.muteButton.setBounds(bottom.removeFromLeft(bottom.getWidth() / 2).reduced(2));
    controls.soloButton.setBounds(bottom.reduced(2));
    // A cell is 36 + 12 + 12 = 60 high on the tablet and 50 on the phone, where the three EQ cells
    // take 150 off the top.
    const int cell = MixerStripControls::knobSide + MixerStripControls::captionHeight + (tablet ? 12 : 2);
    auto knobs = tablet ? area.removeFromLeft(area.getWidth() / 2) : area.removeFromTop(3 * cell);
    for (UXKnob* k : {&controls.eqHiKnob, &controls.eqMidKnob, &controls.eqLowKnob})
        k->setBounds(MixerStripControls::knobIn(knobs.removeFromTop(cell)));
    // The sends get what the EQ cells leave of the left half; on the phone the container places
    // them.
    if (tablet) controls.sends.setBounds(knobs);
    controls.meter.setBounds(area.removeFromRight(tablet ? 14 : 10).reduced(0, 6));
    controls.volumeSlider.setBounds(area.reduced(tablet ? 8 : 6, 4));
}
