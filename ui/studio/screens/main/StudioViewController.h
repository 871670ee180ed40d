#pragma once

#include "platform/base/NotificationCenter.h"
#include "ui/kit/Idiom.h"
#include "ui/tools/metronome/BPMPicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

class AppManager;
class ChannelStripPanel;
class GridView;
class ProjectExporter;
class ProjectsViewController;
class RulerView;
class SectionButton;
class TimelineViewport;
class TrackLanesContainer;

// The studio's main screen: the arrangement of the current project (ruler, grid and the track lanes in a
// zoomable timeline), the transport and edit bars, the channel-strip panel of the selected track, the pages
// it hosts (the mixer, sends, master effects and tape recorder, handed over by the main screen) and the
// projects screen. Everything about the project, the transport and the tracks goes through the studio
// manager; it follows them by their notifications while it is on screen. Main thread only.
class StudioViewController final : public juce::Component, private BPMPickerDelegate
{
public:
    static constexpr int timerMs = 50;
    static constexpr int rewindFlashMs = 400;
    static constexpr int rewindScrollMs = 100;
    static constexpr int loopFlashMs = 300;
    static constexpr int metronomeHoldMs = 1000;
    static constexpr int projectsFadeMs = 400;
    static constexpr int stripSlideMs = 300;
    static constexpr double leastZoom = 1.0;
    static constexpr double greatestZoom = 64.0;
    static constexpr const char* snapshotFile = "Screenshot.png";

    StudioViewController(AppManager& core, Idiom idiom);
    ~StudioViewController() override;

    Idiom idiom() const { return layoutIdiom; }

    // What the main screen hands over: the pages (not owned; none leaves the page empty) and, on the
    // tablet, the project button of its own top bar.
    void setMixerViewController(juce::Component* page);
    void setRecorderViewController(juce::Component* page);
    void setMasterFxViewController(juce::Component* page);
    void setProjectSelectorButton(SectionButton* button);

    // Life: the screen appears when it is put on screen and disappears when taken off.
    void viewWillAppear();
    void viewDidDisappear();
    bool isAppeared() const { return appeared; }

    // Sections and pages.
    void displaySection(SectionButton& button);
    void studioButtonPressed();
    void projectsButtonPressed();
    bool projectsScreenShown() const;
    void updateChannelStrip();
    void rebuildFromProject();
    void createHeaders();
    // Writes the screen as the project's picture; false when it cannot.
    bool saveProjectSnapshot();
    void displayTipsIfNecessary();
    // The tip set the screen shows now; empty when it closes the tips or a page shows its own.
    std::string tipsSet() const;

    // The transport and edit bars.
    void recButtonPressed();
    void playButtonPressed();
    void rewindButtonPressed();
    void undoButtonPressed();
    void redoButtonPressed();
    void gridButtonPressed();
    void bpmButtonPressed();
    void metronomeButtonPressed();
    void metronomeLongPressed();
    void loopButtonPressed();
    void loopInButtonPressed();
    void loopOutPressed();
    void loopOpenButtonPressed();
    void editOpenButtonPressed();
    void editCopyButtonPressed();
    void editPasteButtonPressed();
    void editBounceButtonPressed();
    void helpPressed();
    void updateButtons();
    void updateBpmButton();
    void updateMetronomeButton();
    void updateMetronomeAnimation();
    void updateRuler();
    void updateHelpButton();

    // The timeline.
    void scrollViewDidScroll();
    void scrollViewWillBeginDragging();
    void scrollViewWillBeginZooming(float pointerX);
    void scrollViewDidZoom(double factor, float pointerX);
    void scrollViewDidEndZooming();
    void updateSizeAndDisplay();
    void updateTracksSizes();
    void enableTimer(bool on);
    bool isTimerEnabled() const;
    void timerCallback();
    void updateCursorPosition();
    void autoScrollAroundCursor();
    void updateCursorAndScrollViewPosition();
    void scrollToCursor();
    enum class DragPhase
    {
        began,
        changed,
        ended,
        cancelled,
    };
    // A drag of the play cursor, the pointer at `x` in the cursor view.
    void handleIndicatorDrag(DragPhase phase, float x);
    void handleRulerTap(float xInRuler);
    void updateTimeDigits();
    void invertTimeDigits();
    double zoomScale() const;
    std::string timeDigitsText() const;

    // The channel-strip panel.
    void handleFlapDrag(DragPhase phase, double velocity);
    int channelStripState() const;

    // The parts a user sees and touches.
    SectionButton& button(const std::string& name) const;
    TimelineViewport& tracksScrollView() const;
    TrackLanesContainer& tracksContainer() const;
    // The tablet's column of track headers beside the lanes (empty on the phone).
    const juce::Component& headersColumn() const;
    RulerView& ruler() const;
    GridView& grid() const;
    ChannelStripPanel& channelStrip() const;
    BPMPicker& bpmPicker() const;
    ProjectsViewController& projectsViewController() const;
    ProjectExporter& projectExporter() const;
    juce::Component& transportBar() const;
    juce::Component* shownPage() const;
    juce::Component& disabledButton() const;
    juce::Component* loopEditPad() const;

    void resized() override;
    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override;
    void visibilityChanged() override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    struct Parts;

    void connectStrips();
    void build();
    void startOnArrangement();
    void layoutBars(juce::Rectangle<int> bar);
    bool isLandscapePhone() const;
    // A bar button shown (alpha 1, taking presses) or hidden (alpha 0) where another takes its place.
    void showButton(const char* name, bool shown);
    void layoutTimeline();
    void observeAlways();
    void observeWhileVisible();
    void projectLoaded();
    void closeProjectsScreen();
    void transportNotificationObserver();
    void metronomeNotificationObserver();
    void loopChangedNotificationObserver();
    void rewindTriggeredNotificationObserver();
    void looperActiveNotificationObserver();
    void tooltipsButtonPressedNotificationObserver(const Platform::Notification& notification);
    void trackSelectedChanged(const Platform::Notification& notification);
    void bpmChangedNotificationObserver();
    void enableMetronomeButtonTimer(bool on);
    void flash(SectionButton& button);
    void displayLoopEditView(juce::Component& pad, SectionButton& from);
    void runEditCommand(const char* outlet, Platform::NotificationName command);
    void showPage(juce::Component* page);
    void setBarsForPage(bool arrangementOrMixer);
    void placeStrip(int state);
    void followAppearance();

    // Copy, paste and bounce.
    void channelStripCopySelectedNotificationObserver();
    void singleTrackExportEndedNotificationObserver(const Platform::Notification& notification);
    void channelStripPasteSelectedNotificationObserver();
    void pasteOperationCompleteNotificationObserver();
    void channelStripBounceSelectedNotificationObserver();
    void bounceToTrackExportEndedNotificationObserver(const Platform::Notification& notification);

    // The tempo picker's delegate.
    void didSelectBPM(float bpm) override;
    bool canCloseBPM() override;
    void cancelPressedBPM() override;
    void donePressedBPM() override;
    void closeBpmPicker();

    AppManager& core;
    const Idiom layoutIdiom;
    std::unique_ptr<Parts> parts;
    bool appeared = false;
};
