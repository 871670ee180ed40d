/*
 * Draws a parsed page and turns its links into a row of buttons. setPage replaces page and buttons
 * together; paint and resized both work from the same margin and button height, so the text ends
 * above the buttons.
 */
#include "menu/messages/AdsPageView.h"

#include "ui/kit/AppFont.h"

namespace
{
constexpr int margin = 12;
constexpr int buttonHeight = 32;
const juce::Colour ground = juce::Colour(0xE0181818);
} // namespace

AdsPageView::AdsPageView()
{
    // The ground lets the window behind show through, so that window must still be painted.
    setOpaque(false);
}

void AdsPageView::setPage(AdsPage page)
{
    shown = std::move(page);
    buttons.clear();
    for (const AdsPage::Link& link : shown.links)
    {
        auto button = std::make_unique<juce::TextButton>(juce::String::fromUTF8(link.title.c_str()));
        // The address is copied into the handler, while onLinkTapped is looked up at the tap and
        // may be set after the page.
        button->onClick = [this, address = link.address]
        {
            if (onLinkTapped) onLinkTapped(address);
        };
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    // The view's size has not changed, so JUCE would not call this itself and the new buttons
    // would keep empty bounds.
    resized();
    repaint();
}

void AdsPageView::paint(juce::Graphics& g)
{
    g.fillAll(ground);
    auto area = getLocalBounds().reduced(margin);
    // With links, 32 + 12 = 44 points stay free at the bottom.
    area.removeFromBottom(buttons.empty() ? 0 : buttonHeight + margin);
    g.setColour(juce::Colours::white);
    g.setFont(appFont(18.0f, true));
    g.drawFittedText(juce::String::fromUTF8(shown.title.c_str()), area.removeFromTop(24),
                     juce::Justification::centredLeft, 1);
    g.setFont(appFont(14.0f));
    g.drawFittedText(juce::String::fromUTF8(shown.text.c_str()), area, juce::Justification::topLeft,
                     std::max(1, area.getHeight() / 16));
}

void AdsPageView::resized()
{
    if (buttons.empty()) return;
    auto row = getLocalBounds().reduced(margin).removeFromBottom(buttonHeight);
    // The early return above keeps this from dividing by zero.
    const int width = row.getWidth() / int(buttons.size());
    for (auto& button : buttons)
        button->setBounds(row.removeFromLeft(width).reduced(4, 0));
}
