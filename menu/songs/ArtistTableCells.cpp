/*
 * Builds the rows of the artist pages: a base cell with background, bottom line and artwork, and
 * the album and song cells that add their labels. Labels and artwork ignore the mouse so that a
 * tap falls through to the row, and only the buy button takes clicks. The songs page reuses cells
 * for other rows, so what belongs to a row, such as buyTag, must be set again each time.
 */
#include "menu/songs/ArtistTableCells.h"

#include "ui/kit/AppFont.h"

namespace
{
constexpr int textX = 64;
} // namespace

UXAsyncImageView& ArtistTableCell::artworkView(int artworkX)
{
    if (artworkImage == nullptr)
    {
        artworkImage = std::make_unique<UXAsyncImageView>();
        artworkImage->setComponentID(juce::String(artworkTag));
        artworkImage->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*artworkImage);
    }
    // Set on every call, so a view already made follows a new artworkX.
    artworkImage->setBounds(artworkX, 0, UXAsyncImageView::imageSide, UXAsyncImageView::imageSide);
    return *artworkImage;
}

void ArtistTableCell::setSelected(bool isSelected)
{
    selected = isSelected;
    repaint();
}

void ArtistTableCell::paint(juce::Graphics& g)
{
    g.fillAll(selected ? juce::Colours::grey : juce::Colours::black);
    g.setColour(juce::Colours::darkgrey);
    g.fillRect(getLocalBounds().removeFromBottom(1));
}

void ArtistTableCell::styleLabel(juce::Label& label, float height, juce::Colour colour)
{
    label.setFont(appFont(height));
    label.setColour(juce::Label::textColourId, colour);
    label.setInterceptsMouseClicks(false, false);
}

ArtistAlbumTableViewCell::ArtistAlbumTableViewCell()
{
    styleLabel(albumTitle, 16.0f, juce::Colours::white);
    styleLabel(artistName, 13.0f, juce::Colours::lightgrey);
    addAndMakeVisible(albumTitle);
    addAndMakeVisible(artistName);
}

void ArtistAlbumTableViewCell::paint(juce::Graphics& g)
{
    // The base fills the whole cell, so it has to come before the mark.
    ArtistTableCell::paint(g);
    // The disclosure mark.
    const float x = float(getWidth()) - 20.0f, y = float(getHeight()) / 2.0f;
    juce::Path mark;
    mark.startNewSubPath(x - 4.0f, y - 6.0f);
    mark.lineTo(x + 2.0f, y);
    mark.lineTo(x - 4.0f, y + 6.0f);
    g.setColour(juce::Colours::grey);
    g.strokePath(mark, juce::PathStrokeType(2.0f));
}

void ArtistAlbumTableViewCell::resized()
{
    // In a 300 x 56 cell the text starts at 64, is 204 wide and splits into two lines of 22.
    auto text = getLocalBounds().withTrimmedLeft(textX).withTrimmedRight(32).reduced(0, 6);
    albumTitle.setBounds(text.removeFromTop(text.getHeight() / 2));
    artistName.setBounds(text);
}

ArtistSongTableViewCell::ArtistSongTableViewCell()
{
    styleLabel(hitTitle, 16.0f, juce::Colours::white);
    styleLabel(descriptionText, 13.0f, juce::Colours::lightgrey);
    // The toggle state mirrors the row's selection, so a click must not change it.
    buyButton.setClickingTogglesState(false);
    buyButton.onClick = [this]
    {
        if (onBuy) onBuy(buyTag);
    };
    addAndMakeVisible(hitTitle);
    addAndMakeVisible(descriptionText);
    addAndMakeVisible(buyButton);
}

void ArtistSongTableViewCell::setSelected(bool isSelected)
{
    ArtistTableCell::setSelected(isSelected);
    // A notification would count as a click and run onBuy.
    buyButton.setToggleState(isSelected, juce::dontSendNotification);
}

void ArtistSongTableViewCell::resized()
{
    auto area = getLocalBounds();
    // A 72 x 56 strip less 8 and 14 on each side leaves a 56 x 28 button.
    buyButton.setBounds(area.removeFromRight(72).reduced(8, 14));
    auto text = area.withTrimmedLeft(textX).reduced(0, 6);
    hitTitle.setBounds(text.removeFromTop(text.getHeight() / 2));
    descriptionText.setBounds(text);
}
