#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/PagingViewport.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXLevelCursor.h"
#include "ui/studio/screens/mixer/MasterFxViewController.h"
#include "ui/studio/screens/mixer/PadTapeAnimation.h"
#include "ui/studio/screens/mixer/ScreenPresence.h"
#include "ui/studio/screens/mixer/TrackKnobsPage.h"
#include "ui/studio/screens/mixer/TrackPreViewController.h"
#include "ui/studio/screens/mixer/VNTimeDigits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

class ChannelStrip;

// The mix of the current project. Tablet: the track input page fixed at the top over four pages side by
// side (volumes, sends, track EQs, master effects) chosen by their section buttons or a drag, with the page's
// title, the transport counter (seconds or musical time, switched by its caption) and the tape animation.
// Phone: a row of the eight tracks' strips and a row of their sends, scrolling together, one of them shown
// (`setDisplaySends`). Both have the position slider and its cursor, which show and move the transport as a
// share of the project's duration, and the project's name, whose tap opens the projects screen; a 0.04-second
// timer refreshes them while the screen is shown, and stands still while the studio freezes. Main thread only.
class MixerViewController final : public juce::Component, private juce::Timer
{
public:
    static constexpr int refreshMs = 40;
    static constexpr int pageCount = 4;
    static constexpr int phoneStripWidth = 80;
    static constexpr const char* secondsCaption = "hh    mm    ss";
    static constexpr const char* musicalCaption = "musical time";

    MixerViewController(Idiom idiom, std::unique_ptr<TrackPreViewController> trackPre,
                        std::unique_ptr<MasterFxViewController> masterFx);
    ~MixerViewController() override;

    Idiom idiom() const { return layoutIdiom; }
    // Phone: shows the sends row instead of the strips.
    void setDisplaySends(bool sends);
    bool displaySends() const { return sends; }
    void sectionButtonPressed(int page);
    // The transport moves to the slider's value as a share of the project's duration (to the next bar's
    // start on the tablet with the grid on).
    void positionSliderMoved();
    void invertTimeDigits();
    void updatePosition();
    bool isTimerEnabled() const { return isTimerRunning(); }
    // The page the paging view rests on (tablet).
    int currentPage() const;
    // The tips shown for a page; empty for none.
    static std::string tipsKeyForPage(int page);

    TrackPreViewController* trackPreViewController() const { return trackPre.get(); }
    MasterFxViewController* masterFxViewController() const { return masterFx.get(); }
    TrackKnobsPage& volumesViewController() const { return *knobPages[0]; }
    TrackKnobsPage& sendsViewController() const { return *knobPages[1]; }
    TrackKnobsPage& eqsViewController() const { return *knobPages[2]; }
    PagingViewport& mixerScrollView() { return pages; }
    juce::Viewport& phoneStripsView() { return stripsView; }
    juce::Viewport& phoneSendsView() { return sendsView; }
    const std::vector<std::unique_ptr<ChannelStrip>>& channelStrips() const { return strips; }
    juce::Button& sectionButton(int page) const { return *sectionButtons[size_t(page)]; }
    const UXKnob& sectionTitleKnob() const { return sectionTitle; }
    UXLevelCursor& positionSlider() { return position; }
    const UXLevelCursor& cursorSlider() const { return cursor; }
    const VNTimeDigits& timeDigits() const { return digits; }
    juce::Button& timeDigitsLabel() { return digitsCaption; }
    juce::Button& documentNameLabel() { return documentName; }
    const PadTapeAnimation& tapeAnimation() const { return tape; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void parentHierarchyChanged() override { presence.update(); }
    void visibilityChanged() override { presence.update(); }

private:
    struct LinkedViewport;

    void buildTablet();
    void buildPhone();
    void buildPhoneStrips();
    void viewWillAppear();
    void viewDidDisappear();
    void timerCallback() override { updatePosition(); }
    void commonScrollViewDidEndScroll();
    void applyStripsOrSends();
    void updateTimeDigits();
    void updateDocumentNameLabel();
    void handleTransportStateChange();
    void displayMasterFxFromStrip();
    void displayTipsIfNecessary();

    const Idiom layoutIdiom;
    std::unique_ptr<TrackPreViewController> trackPre;
    std::unique_ptr<MasterFxViewController> masterFx;
    std::array<std::unique_ptr<TrackKnobsPage>, 3> knobPages;
    juce::Component pagesContent, stripsContent, sendsContent;
    PagingViewport pages;
    std::unique_ptr<LinkedViewport> linkedStrips, linkedSends;
    juce::Viewport& stripsView;
    juce::Viewport& sendsView;
    std::vector<std::unique_ptr<ChannelStrip>> strips;
    std::vector<std::unique_ptr<juce::TextButton>> sectionButtons;
    UXKnob sectionTitle;
    UXLevelCursor position, cursor;
    VNTimeDigits digits;
    juce::TextButton digitsCaption, documentName;
    PadTapeAnimation tape;
    bool sends = false, digitsInSeconds = true;
    ScreenPresence presence;
    Platform::ScopedObservers always, whileShown;
};
