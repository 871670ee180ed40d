#pragma once

#include "ui/kit/UXAsyncImageView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

// The rows of the artist pages, 56 points high on black, with a 55 x 55 artwork view (tag 999) at the left.
class ArtistTableCell : public juce::Component
{
public:
    static constexpr int rowHeight = 56;
    static constexpr int artworkTag = 999;

    // A tap on the cell reaches its row in the table; its buttons take their own.
    ArtistTableCell() { setInterceptsMouseClicks(false, true); }

    // The artwork view, made on the first configuration, `artworkX` points from the left.
    UXAsyncImageView& artworkView(int artworkX);
    UXAsyncImageView* artwork() const { return artworkImage.get(); }
    virtual void setSelected(bool selected);
    bool isSelected() const { return selected; }

    void paint(juce::Graphics& g) override;

    // The row and artwork address the cell shows: the artwork loads again only when they change.
    int shownRow = -1;
    std::string shownArtwork;

protected:
    static void styleLabel(juce::Label& label, float height, juce::Colour colour);

private:
    std::unique_ptr<UXAsyncImageView> artworkImage;
    bool selected = false;
};

// An album: its title and artist, and a disclosure mark.
class ArtistAlbumTableViewCell : public ArtistTableCell
{
public:
    ArtistAlbumTableViewCell();
    juce::Label albumTitle, artistName;

    void paint(juce::Graphics& g) override;
    void resized() override;
};

// A song: its title, its artist and the buy button, which is selected with the row.
class ArtistSongTableViewCell : public ArtistTableCell
{
public:
    ArtistSongTableViewCell();
    juce::Label hitTitle, descriptionText;
    juce::TextButton buyButton{"Buy"};
    int buyTag = 0; // the row
    std::function<void(int row)> onBuy;

    void setSelected(bool isSelected) override;
    void resized() override;
};
