/*
 * Joins two lasting flags, the toggle state for selected and a frozen flag, with the live pressed
 * state into one number that picks the image. The setters ignore a repeated value, so a look is
 * laid out and counted only when it changes. Painting looks the image up each time and draws a
 * plain box when none is valid.
 */
#include "ui/studio/screens/strips/VN4FxButton.h"

VN4FxButton::VN4FxButton() : juce::Button("fxButton")
{
    setComponentID("fxButton");
    // A click must leave the toggle state alone, because that state is the selected look.
    setClickingTogglesState(false);
}

void VN4FxButton::setSelected(bool on)
{
    if (on == isSelected()) return;
    setToggleState(on, juce::dontSendNotification);
    relayout();
}

void VN4FxButton::setFreezed(bool on)
{
    if (on == frozen) return;
    frozen = on;
    relayout();
}

int VN4FxButton::state() const
{
    int bits = frozen ? frozenState : 0;
    if (isSelected()) bits |= selectedState;
    if (isDown()) bits |= highlightedState;
    return bits;
}

void VN4FxButton::setImage(int forState, NamedImage image)
{
    images[forState] = std::move(image);
    repaint();
}

const NamedImage& VN4FxButton::imageForState(int wanted) const
{
    // Static, so that the returned reference outlives the call.
    static const NamedImage none;
    const int steady = wanted & ~highlightedState;
    // For 0x10005 this tries 0x10005, 0x10004, 0x10000, 4 and 0 in turn; an invalid image is
    // passed over like a missing one.
    for (int candidate : {wanted, steady, steady & frozenState, steady & selectedState, 0})
        if (const auto found = images.find(candidate); found != images.end() && found->second.isValid())
            return found->second;
    return none;
}

void VN4FxButton::relayout()
{
    ++layouts;
    resized();
    repaint();
}

void VN4FxButton::paintButton(juce::Graphics& g, bool, bool)
{
    const auto area = getLocalBounds().toFloat();
    if (const auto& image = imageForState(state()); image.isValid())
    {
        g.drawImage(image.image, area, juce::RectanglePlacement::centred);
        return;
    }
    const auto fill = frozen         ? juce::Colour(0xff3a78c8)
                      : isSelected() ? juce::Colour(0xffe08a1e)
                                     : juce::Colour(0xff3a3a3a);
    g.setColour(fill.brighter(isDown() ? 0.3f : 0.0f));
    g.fillRoundedRectangle(area.reduced(2.0f), 4.0f);
    g.setColour(juce::Colours::white);
    g.setFont(13.0f);
    g.drawText("FX", area, juce::Justification::centred);
}
