#pragma once

#include "menu/songs/ArtistAlbumsModel.h"
#include "menu/songs/ArtistHitsModel.h"
#include "menu/songs/ArtistPageHeader.h"
#include "menu/songs/PreviewPlayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class NavigationStack;

// The first page of the artist song browser, pushed by the song player's screen: it downloads the song
// list from the router, parses it and lists one row per album; choosing an album pushes its songs page.
// Without a connection, or without a router address, it says "No Service"; a failed download or an
// unreadable list offers to retry. A retry appends to the same hits and lists each album once. Main thread.
class ArtistAlbumsViewController : public juce::Component, private juce::ListBoxModel
{
public:
    static constexpr int timeoutMs = 60'000;

    struct Services
    {
        // The signed song list address; empty when there is no router.
        std::function<std::string()> songsListUrl;
        // 0 without an internet connection.
        std::function<int()> internetConnectionStatus;
        PreviewPlayerFactory previewPlayer;
        // The desktop's browser by default.
        std::function<void(const std::string& address)> openOutside;
    };
    // The router's song list, the machine's reachability, previews played on the default output device.
    static Services defaultServices();

    ArtistAlbumsViewController(NavigationStack& stack, Services services);
    // What the song player's artist-songs action calls: a new albums page with the default services, pushed
    // (animated) on the player's stack.
    static void pushOnto(NavigationStack& stack);
    ~ArtistAlbumsViewController() override;

    void requestConnection();
    void reload();

    const ArtistHitsModel& hitsModel() const { return *hits; }
    const ArtistAlbumsModel* albumsModel() const { return albums.get(); }
    juce::ListBox& tableView() { return table; }
    bool isLoading() const { return receiving != nullptr; }
    bool indicatorShown() const { return indicator.isVisible(); }
    ArtistPageHeader& header() { return bar; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    int getNumRows() override;
    void paintListBoxItem(int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow(int row, bool selected, juce::Component* existing) override;
    void listBoxItemClicked(int row, const juce::MouseEvent&) override;

    void finished(bool ok, const juce::MemoryBlock& body);
    void displayErrorAlert(const std::string& title, const std::string& message);
    void cancelAndLeave();
    void cancelDownload();

    class Indicator : public juce::Component, private juce::Timer
    {
    public:
        void start();
        void stop();
        void paint(juce::Graphics& g) override;

    private:
        void timerCallback() override;
        float angle = 0.0f;
    };

    NavigationStack& stack;
    Services services;
    std::shared_ptr<ArtistHitsModel> hits;
    std::unique_ptr<ArtistAlbumsModel> albums;
    ArtistPageHeader bar;
    juce::ListBox table;
    Indicator indicator;
    std::shared_ptr<std::atomic<bool>> receiving;
};
