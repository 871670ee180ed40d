#pragma once

#include "ui/kit/GlobalMenuNewsCircle.h"
#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/InfiniteScrollView.h"
#include "ui/kit/PageControl.h"
#include "ui/kit/SectionButton.h"
#include "ui/kit/SettingsMeter.h"
#include "ui/main/bottom/BeatLight.h"
#include "ui/main/bottom/BottomLevelSlider.h"
#include "ui/main/bottom/BottomSelectorDelegate.h"
#include "ui/main/bottom/BottomSelectorScrollView.h"
#include "ui/tools/tuners/TunerView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AppManager;
class StudioManager;
namespace QN::ZRB::TK
{
class LooperManager;
class MetronomeManager;
class TunerManager;
} // namespace QN::ZRB::TK

// The strip along the bottom of the main screen: the section buttons of the bottom pages, the news badge,
// the compact tuner with its switch, the input and output meters with their level sliders, the recorder's
// transport, the metronome with its beat light, and the cover over the transport while the looper is
// active. On a phone it pages sideways through its pages; on a tablet it wraps round three pages beside
// the section buttons. It polls the tuner, the meters and the metronome 25 times a second. Main thread only.
class BottomSelectorViewController : public juce::Component, private juce::Timer
{
public:
    // The section buttons' tags, which the main screen dispatches on.
    enum Tag
    {
        presetsTag = 0,
        songTag = 1,
        looperTag = 2,
        drumsTag = 3,
        studioTag = 4,
        toolsTag = 5,
        menuTag = 6,
        calibrationTag = 7,
    };
    static constexpr double refreshSeconds = 0.04;
    // The bar's height in points, in both idioms.
    static constexpr int barHeight = 58;
    static constexpr double metronomeHoldSeconds = 1.0;
    static constexpr int rewindFlashMilliseconds = 400;
    static constexpr float dimmedAlpha = 0.5f;
    // On a 3.5-inch phone the pages' content is this much shorter than the bar and the pages sit half of it
    // higher.
    static constexpr int smallPhoneInset = 14;

    // On a phone, laid out for the device's screen (a 3.5-inch one has its pages raised).
    BottomSelectorViewController(Idiom idiom, bool acousticEdition);
    BottomSelectorViewController(Idiom idiom, bool acousticEdition, bool smallPhoneScreen);
    ~BottomSelectorViewController() override;

    // None of these is owned; each outlives the bar or is cleared first.
    void setDelegate(BottomSelectorDelegate* owner);
    // The core's settings: the meters, the levels and the input route. Setting it re-reads the sliders.
    void setSettingsDelegate(AppManager* core);
    void setTunerManager(QN::ZRB::TK::TunerManager* tuner);
    // Setting it shows or hides the transport's cover.
    void setLooperManager(QN::ZRB::TK::LooperManager* looper);
    // The recorder's metronome.
    void setMetronomeManager(QN::ZRB::TK::MetronomeManager* metronome);

    // The section buttons; the acoustic edition's tablet buttons and the calibration button are null in the
    // other editions.
    SectionButton* presetsButton();
    SectionButton* toolsButton();
    SectionButton* songButton();
    SectionButton* looperButton();
    SectionButton* drumsButton();
    SectionButton* studioButton();
    SectionButton* menuButton();
    SectionButton* presetsAcousticButton();
    SectionButton* toolsAcousticButton();
    SectionButton* songAcousticButton();
    SectionButton* looperAcousticButton();
    SectionButton* drumsAcousticButton();
    SectionButton* studioAcousticButton();
    SectionButton* adjustAcousticButton();
    // The tablet's recorder button (tag 4) and the acoustic edition's calibration button (tag 7, else null).
    SectionButton* recorderButton();
    SectionButton* calibrationButton();

    // The unread-news badge: the main screen sets its count and visibility.
    GlobalMenuNewsCircle& newsCircle();

    // The refresh timer, on from the start; one tick reads the tuner, the meters and the metronome.
    void enableTimer(bool on);
    bool isTimerEnabled() const { return isTimerRunning(); }
    void tick();

    // The refreshers the notifications and the tick run.
    // Input controls dimmed and deaf while the input level is not the user's (Audiobus, Inter-App Audio or
    // a USB input).
    void updateRouteRelatedStuff();
    void updateLevelSliders();
    void updateMetronomeAnimation();
    // Selected only while the metronome clicks (state 1).
    void updateMetronomeButton();
    void deselectRewindButton();
    bool isInputRouteUSBAudio() const;

    // The controls, as the user sees them.
    TunerView& tunerView();
    SectionButton& tunerButton();
    SettingsMeter& inputMeter();
    SettingsMeter& outputMeterL();
    SettingsMeter& outputMeterR();
    juce::Label& inMeterLabel();
    BottomLevelSlider& inputSlider();
    BottomLevelSlider& outputSlider();
    SectionButton& recButton();
    SectionButton& playButton();
    SectionButton& rewindButton();
    SectionButton& metronomeButton();
    BeatLight& metronomeImage();
    // The long press on the metronome button; it listens to the button.
    HoldRecogniser& metronomeLongPress();
    juce::Button& disabledButton();
    // The pages: the phone's scroll view and page control, or the tablet's wrap-around pager (each null in
    // the other idiom); page `n` is the nib's "view n", 1 to 4 (on a tablet the fourth holds the section
    // buttons).
    BottomSelectorScrollView* scrollView();
    PageControl* pageControl();
    InfiniteScrollView* infiniteScrollView();
    juce::Component& view(int n);
    // The arrows of the page: to the page before and after it (null where the page has none).
    juce::Button* prevArrow(int n);
    juce::Button* nextArrow(int n);

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override { tick(); }
    void buildSectionButtons();
    void buildPages();
    void addArrows();
    void buildControls();
    void observe();
    void layoutPhone();
    void layoutTablet();

    // The actions of the controls; nothing acts unless the delegate lets it.
    bool canBePressed(juce::Button& button) const;
    void buttonPressed(SectionButton& button);
    void transportButtonPressed(SectionButton& button);
    void recordPressed(StudioManager& studio);
    void metronomeTapped();
    void metronomeLongPressed();
    void tunerButtonPressed();
    void levelSliderMoved(BottomLevelSlider& slider);
    void nextPressed(int n);
    void prevPressed(int n);
    int pageIndex(int n);

    void transportNotificationObserver();
    void metronomeNotificationObserver();
    void tunerActivationObserver();
    void looperActiveNotificationObserver();
    void rewindTriggeredNotificationObserver();
    void endRewindFlash(int flash);

    struct Parts;
    std::unique_ptr<Parts> parts;
};
