/*
 * Draws the bar over an artist page and gives those pages their shared table setup and layout. The
 * bar does no navigation itself: its button calls onBack, which the page supplies and which is
 * looked up at each click, so it may be set after construction.
 */
#include "menu/songs/ArtistPageHeader.h"

#include "ui/kit/AppFont.h"

ArtistPageHeader::ArtistPageHeader()
{
    titleLabel.setFont(appFont(17.0f, true));
    titleLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    titleLabel.setJustificationType(juce::Justification::centred);
    back.setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    back.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    back.onClick = [this]
    {
        if (onBack) onBack();
    };
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(back);
}

void ArtistPageHeader::setTitle(const juce::String& title)
{
    titleLabel.setText(title, juce::dontSendNotification);
}

void ArtistPageHeader::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff141414));
    g.setColour(juce::Colours::darkgrey);
    g.fillRect(getLocalBounds().removeFromBottom(1));
}

void ArtistPageHeader::resized()
{
    auto area = getLocalBounds();
    back.setBounds(area.removeFromLeft(80).reduced(4));
    // 84 is cut from both sides, not just the button's, so the title stays centred: in a 320 wide
    // bar it runs from 84 to 236.
    titleLabel.setBounds(getLocalBounds().reduced(84, 0));
}

void setUpArtistTable(juce::ListBox& table, juce::ListBoxModel* model, int rowHeight)
{
    table.setModel(model);
    table.setRowHeight(rowHeight);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colours::black);
}

juce::Rectangle<int> layOutArtistPage(juce::Rectangle<int> page, ArtistPageHeader& bar, juce::ListBox& table)
{
    // removeFromTop also shortens page, so what is left is the table's area.
    bar.setBounds(page.removeFromTop(ArtistPageHeader::height));
    table.setBounds(page);
    return page;
}
