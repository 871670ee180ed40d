#pragma once

#include "ui/kit/Idiom.h"
#include "ui/main/controls/UXLevel.h"
#include "ui/main/controls/UXLevelCursor.h"
#include "ui/studio/screens/recorder/RecorderChannelStrip.h"
#include "ui/studio/screens/recorder/TapeCassetteView.h"
#include "ui/studio/screens/strips/GuardedObservers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The fine position control: a level whose lit strip stays hidden.
class FineTimeLevel final : public UXLevel
{
public:
    void hideStrip()
    {
        if (hasStrip()) clipperView().setVisible(false);
    }
};

// The tape recorder page of the studio: a row of recorder strips that scrolls sideways, a cassette whose
// reels turn while the transport plays, a coarse and a fine position control over the project's duration
// with a marker, the time in minutes and seconds (hours when needed) and the project's name, a tap on which
// opens the projects screen. While on screen it follows the transport and refreshes 20 times a second,
// except while the studio freezes. The position controls take no touches while recording. Main thread only.
class RecorderViewController : public juce::Component, private juce::Timer
{
public:
    static constexpr int refreshMs = 50;
    static constexpr float fineSensibility = 0.1f;

    explicit RecorderViewController(Idiom idiom);
    ~RecorderViewController() override;

    // The readout of a position: "MM:SS" below an hour, else "HH:MM:SS" with the hours uncapped.
    static std::string timeText(float seconds);

    void timeCursorMoved(UXLevel& sender);
    void projectNamePressed();
    void rebuildFromProject();
    void transportNotificationObserver();
    void updateTimeCursorInteraction();
    void updateTimeCursor();
    void updateTimeLabel();
    void timerCallback() override;
    void enableTimer(bool on);
    bool isTimerEnabled() const { return isTimerRunning(); }

    void viewWillAppear();
    void viewDidDisappear();
    bool isAppeared() const { return appeared; }

    const std::vector<std::unique_ptr<VN4RecorderChannelStripViewController>>& channelStrips() const
    {
        return strips;
    }

    TapeCassetteView tape;
    juce::Viewport channelsScrollView;
    UXLevel timeCursor;
    FineTimeLevel timeCursorFine;
    UXLevelCursor timeMarker;
    juce::Label timeLabel;
    // The project's name; a tap on it opens the projects screen.
    struct NameLabel final : juce::Label
    {
        std::function<void()> onTap;
        void mouseUp(const juce::MouseEvent& event) override
        {
            if (!event.mouseWasDraggedSinceMouseDown() && onTap) onTap();
        }
    } documentNameLabel;

    void parentHierarchyChanged() override { followAppearance(); }
    void visibilityChanged() override { followAppearance(); }
    void paint(juce::Graphics& g) override;

protected:
    Idiom idiom() const { return layoutIdiom; }
    std::vector<std::unique_ptr<VN4RecorderChannelStripViewController>> strips;
    juce::Component stripsContent;

    // The width of the position controls: the marker's track and its cap.
    int positionWidth() const;

private:
    // Tells the page when a view above it is shown, hidden or moved to another parent.
    struct AppearanceWatcher final : juce::ComponentMovementWatcher
    {
        explicit AppearanceWatcher(RecorderViewController& watched)
            : juce::ComponentMovementWatcher(&watched), page(watched)
        {
        }
        void componentMovedOrResized(bool, bool) override {}
        void componentPeerChanged() override { page.followAppearance(); }
        void componentVisibilityChanged() override { page.followAppearance(); }
        RecorderViewController& page;
    };

    void followAppearance();

    const Idiom layoutIdiom;
    bool appeared = false;
    AppearanceWatcher watcher{*this};
    GuardedObservers observers;
    GuardedObservers shownObservers;
};

// The page the main screen makes: eight strips, four across the visible width, over the meters' background
// and glass.
class VN4RecorderViewController final : public RecorderViewController
{
public:
    static constexpr int stripCount = 8;
    static constexpr int visibleStrips = 4;

    explicit VN4RecorderViewController(Idiom idiom, bool smallPhoneScreen = false);

    juce::ImageComponent metersBackground1, metersBackground2, glassBackground;

    void resized() override;
};
