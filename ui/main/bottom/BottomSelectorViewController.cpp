/*
 * Builds the bottom bar's controls, wires their presses to the delegate and the managers, and
 * keeps their looks in step with the app. State flows in a loop: a press asks a manager or the
 * studio to change something, and the button's new look usually comes back through a notification
 * handler rather than from the press itself. The meters, the tuner reading and the beat light are
 * polled by the timer instead. The shared state sits in Parts, and the managers may be null at any
 * time, so the handlers check them at each use. The setters read the current state at once,
 * because notifications tell of later changes only.
 */
#include "ui/main/bottom/BottomSelectorViewController.h"

#include "app/core/AppManager.h"
#include "app/storage/DeviceInfo.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/main/bottom/BottomSelectorParts.h"
#include "ui/studio/manager/StudioManager.h"

#include <cmath>

namespace
{
namespace Names = Platform::Notifications;

// Indexed by tag, so the order must match the Tag enum: entry 3 is the drums image because
// drumsTag is 3.
constexpr std::array<const char*, 8> sectionImages = {
    "BottomSectionPresets", "BottomSectionSong",  "BottomSectionLooper", "BottomSectionDrums",
    "BottomSectionStudio",  "BottomSectionTools", "BottomSectionMenu",   "BottomSectionCalibration"};
} // namespace

BottomSelectorViewController::BottomSelectorViewController(Idiom idiom, bool acousticEdition)
    : BottomSelectorViewController(idiom, acousticEdition, QNUEDeviceInfo::isiPhone4ScreenSize())
{
}

// The small-phone flag is dropped on a tablet, so later code can test it without checking the
// idiom again.
BottomSelectorViewController::BottomSelectorViewController(Idiom idiom, bool acousticEdition,
                                                           bool smallPhoneScreen)
    : parts(std::make_unique<Parts>(idiom, acousticEdition, smallPhoneScreen && idiom == Idiom::phone))
{
    // The section buttons come first because buildPages puts them into their area and asks
    // menuButton() whether to add the badge. Observers and timer start last, when the scroll view
    // or pager and the controls their handlers touch exist.
    buildSectionButtons();
    buildPages();
    buildControls();
    observe();
    enableTimer(true);
}

BottomSelectorViewController::~BottomSelectorViewController()
{
    // A tick reads parts, so the timer stops before they are destroyed.
    stopTimer();
    // Parts destroys its members in reverse order, so the watcher goes before the button, which
    // would be left holding a pointer to it.
    parts->metronomeButton.removeMouseListener(&parts->releaseWatcher);
}

// The ordinary buttons of every edition (calibration only in the acoustic one) and, on a tablet of the
// acoustic edition, the acoustic area's seven with the calibration button in place of the menu.
void BottomSelectorViewController::buildSectionButtons()
{
    Parts& p = *parts;
    for (int tag = 0; tag < Parts::sectionCount; ++tag)
    {
        // Slot 7 is filled here on an acoustic phone alone, giving eight buttons there and seven
        // elsewhere. On an acoustic tablet the calibration button goes into acousticButtons below.
        if (tag == calibrationTag && !(p.acousticEdition && !p.tablet())) continue;
        p.buttons[size_t(tag)] = std::make_unique<SectionButton>(sectionImages[size_t(tag)], tag);
    }
    // An acoustic tablet holds both sets, but shownButtons() picks this one, so the ordinary
    // buttons exist there without being put into the bar.
    if (p.tablet() && p.acousticEdition)
        for (int tag = 0; tag < Parts::sectionCount; ++tag)
            if (tag != menuTag)
                p.acousticButtons[size_t(tag)] =
                    std::make_unique<SectionButton>(sectionImages[size_t(tag)], tag);
    // The raw pointer stays good because the button owns the callback that captures it, and the
    // slots are not refilled after this.
    for (Parts::Buttons* set : {&p.buttons, &p.acousticButtons})
        for (auto& button : *set)
            if (button) button->onClick = [this, b = button.get()] { buttonPressed(*b); };
    p.news.onTap = [this]
    {
        // The delegate is looked up at the tap, since it is set after construction and may be
        // cleared.
        if (parts->delegate) parts->delegate->bottomSelectorNewsCirclePressed();
    };
    // Keeps the badge above the section buttons, which share its parent, whatever the order they
    // are added in.
    p.news.setAlwaysOnTop(true);
}

// Tablet: the three pages wrap round beside the section buttons' area (the fourth view). Phone: the four
// pages side by side in the scroll view, the first holding the section buttons.
void BottomSelectorViewController::buildPages()
{
    Parts& p = *parts;
    // On a phone the buttons sit straight on view 1; on a tablet they sit in an area of their own,
    // placed inside view 4 below.
    auto& sectionsArea =
        p.tablet() ? (p.acousticEdition ? p.padButtonsViewAcoustic : p.padButtonsView) : view(1);
    for (auto& button : p.shownButtons())
        if (button) sectionsArea.addAndMakeVisible(*button);
    // The acoustic tablet is left out because its shown set has no menu button to carry the badge.
    // The badge is added hidden, and stays so until the owner shows it.
    if (menuButton() && (!p.tablet() || !p.acousticEdition)) sectionsArea.addChildComponent(p.news);
    if (p.tablet())
    {
        p.infinite = std::make_unique<InfiniteScrollView>();
        // Added as levels, tuner, transport, which are views 2, 1 and 3 on a tablet. The view
        // numbers differ from the phone's, where the tuner is view 3 and the transport view 4.
        for (const int n : {2, 1, 3})
            p.infinite->addPageView(view(n));
        view(4).addAndMakeVisible(sectionsArea);
        addAndMakeVisible(view(4));
        addAndMakeVisible(*p.infinite);
    }
    else
    {
        p.scroll = std::make_unique<BottomSelectorScrollView>();
        // The false keeps the viewport from deleting the content, which is a plain member of Parts
        // and not on the heap by itself.
        p.scroll->setViewedComponent(&p.scrollContent, false);
        for (int n = 1; n <= 4; ++n)
            p.scrollContent.addAndMakeVisible(view(n));
        p.dots = std::make_unique<PageControl>();
        p.dots->setNumberOfPages(4);
        // The dots follow the pager, whether the page changes by a drag or by an arrow.
        p.scroll->onPageChanged = [this](int page) { parts->dots->setCurrentPage(page); };
        addAndMakeVisible(*p.scroll);
        addAndMakeVisible(*p.dots);
    }
    addArrows();
}

void BottomSelectorViewController::addArrows()
{
    for (int n = 1; n <= 4; ++n)
    {
        auto& page = parts->views[size_t(n - 1)];
        const bool paged = parts->tablet() ? n != 4 : true;
        // On a tablet views 1 to 3 get both arrows, as the pages wrap round, and view 4 gets none.
        // On a phone view 1 has just a next arrow, view 4 just a previous one, and views 2 and 3
        // have both.
        const bool hasPrev = paged && (parts->tablet() || n > 1);
        const bool hasNext = paged && (parts->tablet() || n < 4);
        const juce::Colour colour = juce::Colours::white.withAlpha(0.55f);
        if (hasPrev)
        {
            // The number is the arrow's direction as a fraction of a turn: 0.5 points left, and
            // 0.0 below points right.
            page.prev = std::make_unique<juce::ArrowButton>("previous", 0.5f, colour);
            page.prev->onClick = [this, n] { prevPressed(n); };
            page.addAndMakeVisible(*page.prev);
        }
        if (hasNext)
        {
            page.next = std::make_unique<juce::ArrowButton>("next", 0.0f, colour);
            page.next->onClick = [this, n] { nextPressed(n); };
            page.addAndMakeVisible(*page.next);
        }
    }
}

// The levels page (view 2), the tuner's (view 3 on a phone, 1 on a tablet) and the transport's (view 4 on
// a phone, 3 on a tablet).
void BottomSelectorViewController::buildControls()
{
    Parts& p = *parts;
    juce::Component& levels = view(2);
    juce::Component& tuner = view(p.tablet() ? 1 : 3);
    juce::Component& transport = view(p.tablet() ? 3 : 4);

    for (juce::Label* label : {&p.inMeterLabel, &p.outMeterLabel})
    {
        label->setFont(appFont(10.0f, true));
        label->setColour(juce::Label::textColourId, juce::Colour(200, 195, 185));
        label->setJustificationType(juce::Justification::centredLeft);
        // Presses go through the label to the page under it, so a drag begun on the text is
        // treated like one begun on the page.
        label->setInterceptsMouseClicks(false, false);
        levels.addAndMakeVisible(*label);
    }
    for (SettingsMeter* meter : {&p.inputMeter, &p.outputMeterL, &p.outputMeterR})
    {
        meter->setLedsOutlineColor(juce::Colour(45, 39, 39));
        meter->setLogScale(true);
        levels.addAndMakeVisible(*meter);
    }
    // These run for the user's moves and double taps. updateLevelSliders sets values without
    // notification, so a level read from the settings is not written back to them.
    p.inputSlider.onValueChange = [this] { levelSliderMoved(parts->inputSlider); };
    p.outputSlider.onValueChange = [this] { levelSliderMoved(parts->outputSlider); };
    levels.addAndMakeVisible(p.inputSlider);
    levels.addAndMakeVisible(p.outputSlider);

    p.tunerView.setBackdrop(juce::Colours::black, 8.0f);
    p.tunerView.setMiniStyle(0);
    // The tuner view is added after the button and lies in front of it where they overlap, so it
    // must let presses through for the button to receive them.
    p.tunerView.setInterceptsMouseClicks(false, false);
    p.tunerButton.onClick = [this] { tunerButtonPressed(); };
    tuner.addAndMakeVisible(p.tunerButton);
    tuner.addAndMakeVisible(p.tunerView);

    for (SectionButton* button : {&p.rewindButton, &p.playButton, &p.recButton, &p.metronomeButton})
    {
        button->onClick = [this, button] { transportButtonPressed(*button); };
        transport.addAndMakeVisible(*button);
    }
    // JUCE calls a component's own mouseUp before its listeners', so the click is handled while
    // holdEnded is still set and the mark is cleared after it. When the finger is released off the
    // button there is no click, and this clearing keeps the next tap from being swallowed.
    p.metronomeButton.addMouseListener(&p.releaseWatcher, false);
    p.metronomeHold.onHold = [this](juce::Point<float>) { metronomeLongPressed(); };
    // Added hidden; metronomeNotificationObserver shows it in state 2.
    transport.addChildComponent(p.metronomeImage);
    p.disabledButton.setColour(juce::TextButton::buttonColourId, juce::Colours::black.withAlpha(0.6f));
    p.disabledButton.setColour(juce::TextButton::textColourOffId, juce::Colours::white.withAlpha(0.7f));
    p.disabledButton.onClick = []
    { Platform::NotificationCenter::shared().post(Names::Screens::studioDisabledPressed); };
    // Added after the transport buttons so that, once shown, it lies in front of them and takes
    // the presses where it covers them.
    transport.addChildComponent(p.disabledButton);
}

void BottomSelectorViewController::observe()
{
    // The observers object is the last member of Parts and so is destroyed first, ahead of the
    // controls that the handlers use.
    auto& o = parts->observers;
    o.observe(Names::Studio::transportStateDidChange, this,
              &BottomSelectorViewController::transportNotificationObserver);
    o.observe(Names::Core::metronomeChanged, this,
              &BottomSelectorViewController::metronomeNotificationObserver);
    // Both level notifications lead to one refresher that re-reads both sliders, so it need not
    // know which level changed.
    o.observe(Names::Core::levelSettingChanged, this, &BottomSelectorViewController::updateLevelSliders);
    o.observe(Names::Core::analogGainSettingChanged, this, &BottomSelectorViewController::updateLevelSliders);
    o.observe(Names::Tuner::activation, this, &BottomSelectorViewController::tunerActivationObserver);
    o.observe(Names::Engine::routeChanged, this, &BottomSelectorViewController::updateRouteRelatedStuff);
    o.observe(Names::Looper::active, this, &BottomSelectorViewController::looperActiveNotificationObserver);
    o.observe(Names::Studio::rewindTriggered, this,
              &BottomSelectorViewController::rewindTriggeredNotificationObserver);
}

void BottomSelectorViewController::setDelegate(BottomSelectorDelegate* owner)
{
    parts->delegate = owner;
}

void BottomSelectorViewController::setSettingsDelegate(AppManager* core)
{
    // Null is allowed: the sliders then keep their last values, and the input controls count as
    // the user's own, undimmed and live.
    parts->settings = core;
    updateLevelSliders();
    updateRouteRelatedStuff();
}

void BottomSelectorViewController::setTunerManager(QN::ZRB::TK::TunerManager* tuner)
{
    parts->tuner = tuner;
    // Sets the button alone; the tuner view's animation is reset when an activation notification
    // arrives.
    parts->tunerButton.setSelected(tuner && tuner->isActive());
}

void BottomSelectorViewController::setLooperManager(QN::ZRB::TK::LooperManager* looper)
{
    parts->looper = looper;
    // Runs the notification's handler by hand to show the present state; a null looper hides the
    // cover.
    looperActiveNotificationObserver();
}

void BottomSelectorViewController::setMetronomeManager(QN::ZRB::TK::MetronomeManager* metronome)
{
    parts->metronome = metronome;
    // A null metronome reads as state 0, which deselects the button and hides the light.
    metronomeNotificationObserver();
}

// ---- presses ------------------------------------------------------------------------------------

bool BottomSelectorViewController::canBePressed(juce::Button& button) const
{
    // Section and transport presses ask here, while the tuner switch, the arrows and the sliders
    // act without asking. With no delegate the answer is false, so a caller that gets true may use
    // the delegate without a check of its own.
    return parts->delegate && parts->delegate->bottomSelectorCanBePressed(button);
}

void BottomSelectorViewController::buttonPressed(SectionButton& button)
{
    if (!canBePressed(button)) return;
    if (parts->tablet())
    {
        // The selection is left to the owner on a tablet, hence the return before the phone's
        // handling.
        parts->delegate->bottomSelectorSectionPressedPad(button);
        return;
    }
    // At most one section stays selected, and a second press clears it. With Song selected, a
    // press on Drums clears Song and selects Drums; another press on Drums leaves none selected.
    if (!button.isSelected())
    {
        // The siblings include the page's next arrow, which is a button too; clearing its toggle
        // state does no harm to its click. No notification is sent, so the clearing triggers no
        // further presses.
        for (juce::Component* sibling : button.getParentComponent()->getChildren())
            if (auto* other = dynamic_cast<juce::Button*>(sibling))
                other->setToggleState(false, juce::dontSendNotification);
        // Must follow the loop, which clears the toggle state of the pressed button as well.
        button.setSelected(true);
    }
    else
    {
        button.setSelected(false);
    }
    // Called last, because the owner reads the button's selection to tell opening from closing.
    parts->delegate->bottomSelectorSectionPressedPhone(button);
}

void BottomSelectorViewController::transportButtonPressed(SectionButton& button)
{
    if (!canBePressed(button)) return;
    // Handled before the studio is looked up, so the metronome works even when there is no
    // StudioManager.
    if (&button == &parts->metronomeButton)
    {
        metronomeTapped();
        return;
    }
    StudioManager* studio = StudioManager::shared();
    if (studio == nullptr) return;
    // Play toggles between playing and stopping. The last branch is rewind, which is ignored
    // during a recording. No button is selected here: that follows from the studio's
    // notifications.
    if (&button == &parts->recButton)
        recordPressed(*studio);
    else if (&button == &parts->playButton)
        studio->isPlaying() ? studio->stop() : studio->play();
    else if (!studio->isRecording())
        studio->rewind();
}

void BottomSelectorViewController::recordPressed(StudioManager& studio)
{
    // Checked before record() is called, so a refused press leaves the studio's state untouched.
    if (studio.isLooping())
    {
        QNUEAlertController::presentAlertControllerWithTitle("Warning",
                                                             "Recording is disabled while loop is active",
                                                             {QNUEAlertAction::actionWithTitle("Cancel", 1)});
        return;
    }
    studio.record();
    // Recording needs a running transport, so playback is started if it is not on yet. If record()
    // leaves the studio not recording, playback stays as it was.
    if (studio.isRecording() && !studio.isPlaying()) studio.play();
}

void BottomSelectorViewController::metronomeTapped()
{
    // The exchange reads and clears the mark in one step, and it comes first so that the mark is
    // used up even without a metronome.
    if (std::exchange(parts->holdEnded, false) || parts->metronome == nullptr) return;
    const unsigned state = parts->metronome->getState();
    // State 2 goes to 1, a selected button to 0 and an unselected one to 1. State 2 is tested
    // first because metronomeNotificationObserver selects the button in that state too, and the
    // selection test alone would then switch the metronome off.
    parts->metronome->setState(state == 2 ? 1u : parts->metronomeButton.isSelected() ? 0u : 1u);
}

void BottomSelectorViewController::metronomeLongPressed()
{
    if (parts->metronome == nullptr) return;
    // Set while the finger is still down, so that the click at the release finds it in
    // metronomeTapped and does not undo the new state.
    parts->holdEnded = true;
    parts->metronome->setState(2);
    // Comes after setState because it reads the state back; it selects for state 1 alone, so state
    // 2 leaves the button unselected.
    updateMetronomeButton();
}

void BottomSelectorViewController::tunerButtonPressed()
{
    // The button's look is not touched here; tunerActivationObserver sets it from the tuner's
    // actual state.
    if (parts->tuner) parts->tuner->setActive(!parts->tuner->isActive());
}

void BottomSelectorViewController::levelSliderMoved(BottomLevelSlider& slider)
{
    if (parts->settings == nullptr) return;
    const float level = float(slider.getValue());
    // The slider is told by its address: whatever is not the input slider sets the output level.
    if (&slider == &parts->inputSlider)
        parts->settings->setInputLevel(level);
    else
        parts->settings->setOutputLevel(level);
}

void BottomSelectorViewController::nextPressed(int n)
{
    // The tablet's pager wraps and needs no index. On a phone the target stays within 0 to 3,
    // since view 4 has no next arrow and view 1 no previous one.
    if (parts->tablet())
        parts->infinite->scrollToNextPage();
    else
        parts->scroll->setCurrentPage(pageIndex(n) + 1, true);
}

void BottomSelectorViewController::prevPressed(int n)
{
    if (parts->tablet())
        parts->infinite->scrollToPreviousPage();
    else
        parts->scroll->setCurrentPage(pageIndex(n) - 1, true);
}

// The phone page a view stands on: its centre's share of the scroll view's width.
int BottomSelectorViewController::pageIndex(int n)
{
    // With a scroll view 320 wide, a view from 320 to 640 has its centre at 480, and 480 / 320
    // gives page 1, counted from 0. The centre still gives the right page when a view is a little
    // narrower than its page. The floor of 1 avoids a division by zero before the first layout.
    return view(n).getBounds().getCentreX() / juce::jmax(1, parts->scroll->getWidth());
}

// ---- what the bar follows -----------------------------------------------------------------------

void BottomSelectorViewController::transportNotificationObserver()
{
    // Without a studio both buttons are deselected.
    const StudioManager* studio = StudioManager::shared();
    parts->recButton.setSelected(studio && studio->isRecording());
    parts->playButton.setSelected(studio && studio->isPlaying());
}

void BottomSelectorViewController::metronomeNotificationObserver()
{
    const unsigned state = parts->metronome ? parts->metronome->getState() : 0u;
    // Any state but 0 selects the button here, and the light marks state 2 out from state 1.
    parts->metronomeButton.setSelected(state != 0);
    parts->metronomeImage.setVisible(state == 2);
}

void BottomSelectorViewController::updateMetronomeButton()
{
    parts->metronomeButton.setSelected(parts->metronome && parts->metronome->getState() == 1);
}

void BottomSelectorViewController::tunerActivationObserver()
{
    const bool active = parts->tuner && parts->tuner->isActive();
    parts->tunerButton.setSelected(active);
    // Done on activation only, so that the display starts afresh; on deactivation the next tick
    // reports no note.
    if (active) parts->tunerView.resetAnimationOnActivation();
}

void BottomSelectorViewController::looperActiveNotificationObserver()
{
    parts->disabledButton.setVisible(parts->looper && parts->looper->isActive());
}

// Each rewind lights the button for the whole flash, whatever flash was still running.
void BottomSelectorViewController::rewindTriggeredNotificationObserver()
{
    parts->rewindButton.setSelected(true);
    // The end is set before the count goes up and the wait begins, as endRewindFlash reads it.
    // With rewinds at 0 and 300 ms, the first wait ends at 400, finds the count at 2 instead of 1
    // and does nothing; the second ends at 700 and deselects the button.
    parts->rewindFlashEnd = juce::Time::getMillisecondCounterHiRes() + rewindFlashMilliseconds;
    endRewindFlash(++parts->rewindFlashes);
}

// The message loop's timers may fire early: a flash still short of its end waits for the rest.
void BottomSelectorViewController::endRewindFlash(int flash)
{
    const double left = parts->rewindFlashEnd - juce::Time::getMillisecondCounterHiRes();
    // Rounds up, so 0.3 ms left waits 1 ms rather than 0, and the floor covers an end that has
    // already passed.
    juce::Timer::callAfterDelay(juce::jmax(1, int(std::ceil(left))),
                                [bar = juce::Component::SafePointer(this), flash]
                                {
                                    // The bar may be gone by now; the safe pointer turns null
                                    // then, and must be tested before parts is reached. A
                                    // differing count means that a later rewind has taken over the
                                    // flash.
                                    if (!bar || bar->parts->rewindFlashes != flash) return;
                                    if (juce::Time::getMillisecondCounterHiRes() < bar->parts->rewindFlashEnd)
                                        bar->endRewindFlash(flash);
                                    else
                                        bar->deselectRewindButton();
                                });
}

void BottomSelectorViewController::deselectRewindButton()
{
    parts->rewindButton.setSelected(false);
}

void BottomSelectorViewController::updateLevelSliders()
{
    if (parts->settings == nullptr) return;
    // Without notification, otherwise onValueChange would send the value straight back to the
    // settings it was read from.
    parts->inputSlider.setValue(parts->settings->getInputLevel(), juce::dontSendNotification);
    parts->outputSlider.setValue(parts->settings->getOutputLevel(), juce::dontSendNotification);
}

void BottomSelectorViewController::updateRouteRelatedStuff()
{
    const AppManager* core = parts->settings;
    // The flag covers more than USB: Audiobus and Inter-App Audio set it too. Without a core it is
    // false.
    parts->inputRouteUSBAudio = core && (core->isAudiobusConnected() || core->isInterAppAudioConnected() ||
                                         core->inputRoute() == "USBAudio");
    const bool own = !parts->inputRouteUSBAudio;
    // Computed afresh on each call, so the same lines dim the controls and restore them when the
    // route changes back.
    parts->inMeterLabel.setAlpha(own ? 1.0f : dimmedAlpha);
    parts->inputSlider.setAlpha(own ? 1.0f : dimmedAlpha);
    // The input meter loses its presses like the slider, but its opacity is not changed here.
    parts->inputMeter.setInterceptsMouseClicks(own, own);
    parts->inputSlider.setInterceptsMouseClicks(own, own);
}

bool BottomSelectorViewController::isInputRouteUSBAudio() const
{
    return parts->inputRouteUSBAudio;
}

// ---- the refresh --------------------------------------------------------------------------------

void BottomSelectorViewController::enableTimer(bool on)
{
    // Switching on a running timer does nothing, so repeated calls do not restart the interval,
    // which is 0.04 * 1000 = 40 ms.
    if (!on)
        stopTimer();
    else if (!isTimerRunning())
        startTimer(juce::roundToInt(refreshSeconds * 1000.0));
}

void BottomSelectorViewController::tick()
{
    int note = 0;
    float cents = 0.0f;
    // The checks run left to right, so getNote is asked of an active tuner alone. When it finds
    // nothing, zeros are passed on in place of whatever it may have left in note and cents.
    const bool detected = parts->tuner && parts->tuner->isActive() && parts->tuner->getNote(note, cents);
    parts->tunerView.noteDetected(detected, detected ? note : 0, detected ? cents : 0.0f);
    // Without a core the meters are not updated and keep their last values.
    if (const AppManager* core = parts->settings)
    {
        parts->inputMeter.setValue(core->meterInputValue());
        parts->outputMeterL.setValue(core->meterOutputLeftValue());
        parts->outputMeterR.setValue(core->meterOutputRightValue());
    }
    updateMetronomeAnimation();
}

// In the silent state the light starts on a beat of the recorder and then runs at the beat's period.
void BottomSelectorViewController::updateMetronomeAnimation()
{
    BeatLight& light = parts->metronomeImage;
    const QN::ZRB::TK::MetronomeManager* metronome = parts->metronome;
    if (metronome == nullptr || metronome->getState() != 2)
    {
        // Polling stops the light within a tick of the metronome leaving state 2, even if no
        // notification came.
        if (light.isAnimating()) light.stopAnimating();
        return;
    }
    const StudioManager* studio = StudioManager::shared();
    // Between beats this returns and leaves a running light alone. The position is raised to at
    // least 0 before the cast, since a negative number would become a huge unsigned one.
    if (studio == nullptr || !metronome->shouldBlink(uint64_t(std::max(0, studio->getPosition())))) return;
    const double beat = metronome->blinkAnimationDuration();
    // The same period lets the animation run on undisturbed. A changed one, as after a change of
    // tempo, restarts it here, which is on a beat.
    if (light.isAnimating() && light.animationDuration() == beat) return;
    light.stopAnimating();
    light.startAnimating(beat);
}

// ---- accessors ----------------------------------------------------------------------------------

SectionButton* BottomSelectorViewController::presetsButton()
{
    // From the ordinary set, filled in every edition; on an acoustic tablet the button returned is
    // not the one shown.
    return parts->buttons[presetsTag].get();
}
SectionButton* BottomSelectorViewController::toolsButton()
{
    return parts->buttons[toolsTag].get();
}
SectionButton* BottomSelectorViewController::songButton()
{
    return parts->buttons[songTag].get();
}
SectionButton* BottomSelectorViewController::looperButton()
{
    return parts->buttons[looperTag].get();
}
SectionButton* BottomSelectorViewController::drumsButton()
{
    return parts->buttons[drumsTag].get();
}
SectionButton* BottomSelectorViewController::studioButton()
{
    return parts->buttons[studioTag].get();
}
SectionButton* BottomSelectorViewController::menuButton()
{
    return parts->buttons[menuTag].get();
}
SectionButton* BottomSelectorViewController::presetsAcousticButton()
{
    // The acoustic set is filled on an acoustic tablet alone, so this and its fellows return null
    // elsewhere.
    return parts->acousticButtons[presetsTag].get();
}
SectionButton* BottomSelectorViewController::toolsAcousticButton()
{
    return parts->acousticButtons[toolsTag].get();
}
SectionButton* BottomSelectorViewController::songAcousticButton()
{
    return parts->acousticButtons[songTag].get();
}
SectionButton* BottomSelectorViewController::looperAcousticButton()
{
    return parts->acousticButtons[looperTag].get();
}
SectionButton* BottomSelectorViewController::drumsAcousticButton()
{
    return parts->acousticButtons[drumsTag].get();
}
SectionButton* BottomSelectorViewController::studioAcousticButton()
{
    return parts->acousticButtons[studioTag].get();
}
SectionButton* BottomSelectorViewController::adjustAcousticButton()
{
    // The calibration button under its tablet name; on an acoustic phone this is null and
    // calibrationButton() finds the button.
    return parts->acousticButtons[calibrationTag].get();
}
SectionButton* BottomSelectorViewController::recorderButton()
{
    // Goes through shownButtons(), so it gives the button on screen in either set, on a phone as
    // well.
    return parts->shownButtons()[studioTag].get();
}
SectionButton* BottomSelectorViewController::calibrationButton()
{
    // Null outside the acoustic edition, as neither set then has tag 7.
    return parts->shownButtons()[calibrationTag].get();
}
GlobalMenuNewsCircle& BottomSelectorViewController::newsCircle()
{
    return parts->news;
}
TunerView& BottomSelectorViewController::tunerView()
{
    return parts->tunerView;
}
SectionButton& BottomSelectorViewController::tunerButton()
{
    return parts->tunerButton;
}
SettingsMeter& BottomSelectorViewController::inputMeter()
{
    return parts->inputMeter;
}
SettingsMeter& BottomSelectorViewController::outputMeterL()
{
    return parts->outputMeterL;
}
SettingsMeter& BottomSelectorViewController::outputMeterR()
{
    return parts->outputMeterR;
}
juce::Label& BottomSelectorViewController::inMeterLabel()
{
    return parts->inMeterLabel;
}
BottomLevelSlider& BottomSelectorViewController::inputSlider()
{
    return parts->inputSlider;
}
BottomLevelSlider& BottomSelectorViewController::outputSlider()
{
    return parts->outputSlider;
}
SectionButton& BottomSelectorViewController::recButton()
{
    return parts->recButton;
}
SectionButton& BottomSelectorViewController::playButton()
{
    return parts->playButton;
}
SectionButton& BottomSelectorViewController::rewindButton()
{
    return parts->rewindButton;
}
SectionButton& BottomSelectorViewController::metronomeButton()
{
    return parts->metronomeButton;
}
BeatLight& BottomSelectorViewController::metronomeImage()
{
    return parts->metronomeImage;
}
HoldRecogniser& BottomSelectorViewController::metronomeLongPress()
{
    return parts->metronomeHold;
}
juce::Button& BottomSelectorViewController::disabledButton()
{
    return parts->disabledButton;
}
BottomSelectorScrollView* BottomSelectorViewController::scrollView()
{
    // Null on a tablet, as are the dots; the pager of infiniteScrollView() is null on a phone
    // instead.
    return parts->scroll.get();
}
PageControl* BottomSelectorViewController::pageControl()
{
    return parts->dots.get();
}
InfiniteScrollView* BottomSelectorViewController::infiniteScrollView()
{
    return parts->infinite.get();
}
juce::Component& BottomSelectorViewController::view(int n)
{
    // Out-of-range numbers are clamped: 0 gives view 1 and 9 gives view 4.
    return parts->views[size_t(juce::jlimit(1, 4, n) - 1)];
}
juce::Button* BottomSelectorViewController::prevArrow(int n)
{
    // The number must be 1 to 4, as it is not clamped here the way view() does it. The result is
    // null for view 1 on a phone and view 4 on a tablet.
    return parts->views[size_t(n - 1)].prev.get();
}
juce::Button* BottomSelectorViewController::nextArrow(int n)
{
    // The same range holds here; view 4 has no next arrow in either idiom.
    return parts->views[size_t(n - 1)].next.get();
}
