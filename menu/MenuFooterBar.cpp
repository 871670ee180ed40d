/*
 * Builds a text button for each item and spreads the buttons over the bar's width. Setting new
 * items discards the old buttons and lays out again, since the bar's own size has not changed.
 */
#include "menu/MenuFooterBar.h"

#include "ui/kit/AppFont.h"

void MenuFooterBar::setItems(std::vector<Item> items)
{
    buttons.clear();
    entries = std::move(items);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto button = std::make_unique<juce::TextButton>(entries[i].name);
        button->setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button->setColour(juce::TextButton::textColourOffId, entries[i].enabled ? juce::Colours::white : juce::Colours::grey);
        button->onClick = [this, i] {
            if (onPress) onPress(i);
        };
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    resized();
}

void MenuFooterBar::resized()
{
    const auto font = appFont(20.0f, true);
    std::vector<int> widths;
    int total = 0;
    for (const auto& item : entries)
        total += widths.emplace_back(std::max(100, font.getStringWidth(item.name) + 16));
    const int gaps = std::max<int>(1, static_cast<int>(entries.size()) - 1);
    // Three buttons of 100 in a bar of 400 leave 50 per gap, so they start at 0, 150 and 300. If
    // the bar is too narrow the gap is 0 and the last buttons run past its edge.
    const int space = entries.size() > 1 ? std::max(0, getWidth() - total) / gaps : 0;
    int x = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        buttons[i]->setBounds(x, (getHeight() - 30) / 2, widths[i], 30);
        x += widths[i] + space;
    }
}

void MenuFooterBar::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}
