/*
 * Builds a row of section buttons whose clicks all pass through one gate: the delegate is asked,
 * the selection moves, then the delegate is told. Without a delegate no click selects anything.
 */
#include "ui/main/root/TopSelectorViewController.h"

TopSelectorViewController::TopSelectorViewController(const std::array<std::string, buttonCount>& imageNames)
{
    for (int tag = 0; tag < buttonCount; ++tag)
    {
        auto& button = buttons[size_t(tag)];
        button = std::make_unique<SectionButton>(imageNames[size_t(tag)], tag);
        button->onClick = [this, tag] { selectIndex(tag); };
        addAndMakeVisible(*button);
    }
}

void TopSelectorViewController::selectIndex(int index)
{
    if (index < 0 || index >= buttonCount || !delegate || !delegate->topSelectorCanBePressed()) return;
    if (buttons[size_t(index)]->isSelected()) return;
    // The selection is complete before the delegate hears of it, so selectedIndex already gives
    // the new tag inside that call.
    for (auto& button : buttons)
        button->setSelected(button->tag() == index);
    delegate->topSelectorPressed(index);
}

int TopSelectorViewController::selectedIndex() const
{
    for (const auto& button : buttons)
        if (button->isSelected()) return button->tag();
    return -1;
}

void TopSelectorViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff202020));
}

void TopSelectorViewController::resized()
{
    // Whole pixels: a width of 393 gives five buttons of 78, and the last 3 pixels show the
    // background.
    const int width = getWidth() / buttonCount;
    for (int tag = 0; tag < buttonCount; ++tag)
        buttons[size_t(tag)]->setBounds(tag * width, 0, width, getHeight());
}
