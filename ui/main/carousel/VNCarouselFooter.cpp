/*
 * Lays out equal buttons on a plain bar and passes a tap on as the button's tag. A release inside
 * a button runs its onPress, which calls onButtonPressed; the tap itself selects nothing, so the
 * highlight moves only when selectButton() is called.
 */
#include "ui/main/carousel/VNCarouselFooter.h"

const juce::Colour VNCarouselFooter::backgroundColour{juce::uint8(45), juce::uint8(39), juce::uint8(39)};
const juce::Colour VNCarouselFooter::titleColour{juce::uint8(128), juce::uint8(130), juce::uint8(132)};
const juce::Colour VNCarouselFooter::selectedTitleColour{juce::uint8(230), juce::uint8(231), juce::uint8(232)};

VNCarouselFooter::Button::Button(juce::String title, int tag) : buttonTitle(std::move(title)), buttonTag(tag) {}

void VNCarouselFooter::Button::setSelected(bool on)
{
    selected = on;
    repaint();
}

void VNCarouselFooter::Button::paint(juce::Graphics& g)
{
    g.setColour(selected ? selectedTitleColour : titleColour);
    g.setFont(juce::Font(16.0f, juce::Font::bold));
    g.drawText(buttonTitle, getLocalBounds(), juce::Justification::centred, false);
}

void VNCarouselFooter::Button::mouseUp(const juce::MouseEvent& event)
{
    // A press dragged off the button and released outside is dropped, which lets the user cancel.
    if (getLocalBounds().toFloat().contains(event.position) && onPress) onPress();
}

VNCarouselFooter::VNCarouselFooter()
{
    for (const auto& [title, tag] : {std::pair{"BRAND", brandTag}, std::pair{"TYPE", typeTag}})
    {
        // The lambda outlives the loop's pair, so it captures this copy of the tag by value.
        const int pressed = tag;
        auto& button = *barButtons.emplace_back(std::make_unique<Button>(title, pressed));
        button.onPress = [this, pressed] {
            if (onButtonPressed) onButtonPressed(pressed);
        };
        addAndMakeVisible(button);
    }
    selectButton(brandTag);
}

void VNCarouselFooter::selectButton(int tag)
{
    // A tag that no button carries leaves every button unselected.
    for (const auto& button : barButtons)
        button->setSelected(button->tag() == tag);
}

void VNCarouselFooter::paint(juce::Graphics& g)
{
    g.fillAll(backgroundColour);
}

void VNCarouselFooter::resized()
{
    juce::Rectangle<int> area = getLocalBounds();
    // The division rounds down: a bar 321 wide gives two buttons of 160 and one column of bare
    // background at the right.
    const int width = area.getWidth() / int(barButtons.size());
    for (const auto& button : barButtons)
        button->setBounds(area.removeFromLeft(width));
}
