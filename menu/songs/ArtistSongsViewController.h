#pragma once

#include "menu/songs/ArtistAlbumsModel.h"
#include "menu/songs/ArtistHitsModel.h"
#include "menu/songs/ArtistPageHeader.h"
#include "menu/songs/ArtistSongsModel.h"
#include "menu/songs/PreviewPlayer.h"
#include "ui/kit/OneShotTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class NavigationStack;

// The songs of one album. Tapping a song plays its preview and flips its artwork to the playing picture;
// tapping it again stops it, tapping another song moves the preview there. The buy button opens the
// song's store address outside the application and stops a preview. Leaving the page stops the preview.
// Main thread only.
class ArtistSongsViewController : public juce::Component, private juce::ListBoxModel
{
public:
    static constexpr const char* playingImageName = "ArtistHitsPreviewActive";
    static constexpr int deselectAfterBuyMs = 200;

    ArtistSongsViewController(NavigationStack& stack, std::weak_ptr<const ArtistHitsModel> hits,
                              ArtistAlbumsItemModel album, PreviewPlayerFactory previewPlayer,
                              std::function<void(const std::string&)> openOutside);
    ~ArtistSongsViewController() override;

    void reload();
    void startPreview();
    void stopPreview();
    void handlePreviewAnimation();
    void cellBuyPressed(int row);
    void didSelectRow(int row);

    const ArtistSongsModel& songsModel() const { return songs; }
    juce::ListBox& tableView() { return table; }
    std::optional<int> lastSelection() const { return selection; }
    bool isPlaying() const { return player != nullptr; }
    ArtistPageHeader& header() { return bar; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;

private:
    int getNumRows() override;
    void paintListBoxItem(int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow(int row, bool selected, juce::Component* existing) override;
    void listBoxItemClicked(int row, const juce::MouseEvent&) override;

    NavigationStack& stack;
    std::weak_ptr<const ArtistHitsModel> hits;
    ArtistAlbumsItemModel album;
    PreviewPlayerFactory makePlayer;
    std::function<void(const std::string&)> openOutside;
    ArtistSongsModel songs;
    ArtistPageHeader bar;
    juce::ListBox table;
    std::optional<int> selection;
    std::unique_ptr<PreviewPlayer> player;
    OneShotTimer deselectTimer;
};
