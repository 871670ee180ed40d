/*
 * Ties two switches to the mute and solo properties of a track's item, in both directions. A press
 * writes the switch's value to the item, and a change of either property reaches updateButtons
 * through the delegate, which reads both back. The constructor reads them once as well, so the
 * switches start out matching the item.
 */
#include "ui/studio/screens/drums/DrumsHeaderViewController.h"

#include "daw/DawIdentifiers.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/strips/StripImageNames.h"

namespace IDs = QN::DAW::IDs;

DrumsHeaderViewController::DrumsHeaderViewController(const QN::DAW::ProjectItem& track)
    : StudioHeaderView(track, 0), delegate(MainQueueItemDelegate::make(
                                       [this](const juce::Identifier& property)
                                       {
                                           // Other properties of the item are ignored, so their
                                           // changes cause no refresh here.
                                           if (property == IDs::muteButton || property == IDs::soloButton)
                                               updateButtons();
                                       }))
{
    setComponentID("DrumsHeaderViewController");
    getItemWrapper().setDelegate(delegate);
    // One pass sets up both switches; the property's name also serves as the component ID, and the
    // highlighted image's name is the normal one plus the lit suffix.
    for (auto [control, name, id] : {std::tuple{&muteButton, StripImageNames::mute, &IDs::muteButton},
                                     std::tuple{&soloButton, StripImageNames::solo, &IDs::soloButton}})
    {
        control->setImage(UXButton::State::normal, StripImageNames::named(name));
        control->setImage(UXButton::State::highlighted,
                          StripImageNames::named(std::string(name) + StripImageNames::litSuffix));
        control->setComponentID(id->toString());
        addAndMakeVisible(control);
    }
    muteButton.onValueChanged = [this] { muteButtonPressed(); };
    soloButton.onValueChanged = [this] { soloButtonPressed(); };
    updateButtons();
}

void DrumsHeaderViewController::updateButtons()
{
    const auto* item = getItemWrapper().getItem();
    muteButton.setValue(float(double(item->getProperty(IDs::muteButton))));
    soloButton.setValue(float(double(item->getProperty(IDs::soloButton))));
}

void DrumsHeaderViewController::muteButtonPressed()
{
    getItemWrapper().getItem()->setProperty(IDs::muteButton, double(muteButton.value()), false);
}

void DrumsHeaderViewController::soloButtonPressed()
{
    getItemWrapper().getItem()->setProperty(IDs::soloButton, double(soloButton.value()), false);
    // The property is written first, so that the studio's recomputation finds the new solo state.
    // With no shared studio the state is still stored.
    if (auto* studio = StudioManager::shared()) studio->soloButtonPressed();
}

void DrumsHeaderViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff202124));
    g.setColour(juce::Colour(0xff3a3b3d));
    // The last pixel row inside the bounds is the height minus one; a line at the full height
    // would be clipped away.
    g.drawHorizontalLine(getHeight() - 1, 0.0f, float(getWidth()));
}

// Mute and solo side by side on the right half, as on the audio tracks' headers.
void DrumsHeaderViewController::resized()
{
    auto area = getLocalBounds().reduced(4);
    // The left quarter and the lower half stay free. A 200 by 60 header shrinks to 192 by 52,
    // loses 48 on the left, and gives each switch half of a 144 by 26 strip, which is 68 by 22
    // after its margin.
    area.removeFromLeft(area.getWidth() / 4);
    auto top = area.removeFromTop(area.getHeight() / 2);
    muteButton.setBounds(top.removeFromLeft(top.getWidth() / 2).reduced(2));
    soloButton.setBounds(top.reduced(2));
}
