/*
 * Draws the feedback killer's pedal and turns its controls into calls on a FeedKillManager.
 * Pressing a notch or the footswitch changes the manager, updates the display and saves the
 * record. Learning runs on a timer: Learn starts the measurement, ticks fill the ring, and the
 * last tick ends the measurement, shows the notches and saves them. Until `setManager` supplies a
 * manager, the panel shows itself bypassed with its notches free.
 */
#include "ui/stomps/feedkill/FeedKillStompController.h"

#include "ui/kit/ImageStore.h"
#include "ui/stomps/feedkill/FeedKillManager.h"

#include <cstdio>

FeedKillStompController::FeedKillStompController()
{
    auto& images = ImageStore::shared();
    onOffLed.setImage(images.imageNamed("LedOn").image);
    onOffLed.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(onOffLed);
    for (int i = 0; i < int(filterButtons.size()); ++i)
    {
        // The callbacks capture the button by reference, which holds because the array owns it on
        // the heap and the callbacks live inside the button itself.
        auto& button = *(filterButtons[size_t(i)] = std::make_unique<FeedKillButton>(i));
        button.onTap = [this, &button] { filterButtonPressed(button); };
        button.onLongPress = [this, &button] { filterButtonLongPressed(button); };
        addAndMakeVisible(button);
    }
    learnButton.onClick = [this] { learnPressed(); };
    addAndMakeVisible(learnButton);
    bypassSwitch.setImage(UXButton::State::normal, images.imageNamed("FeedKillFootswitch"));
    bypassSwitch.setImage(UXButton::State::highlighted, images.imageNamed("FeedKillFootswitchOn"));
    bypassSwitch.onValueChanged = [this] { bypassPressed(); };
    addAndMakeVisible(bypassSwitch);
    progressCircle.useMappedImagesWithSample("FeedKillProgressSample", "FeedKillProgressFilm", true);
    progressCircle.setInterceptsMouseClicks(false, false);
    // Added hidden, as the ring shows only while learning.
    addChildComponent(progressCircle);
    // Setting the size calls `resized`, which dereferences the filter buttons, so they must exist
    // by now.
    setSize(width, height);
    rebuild();
}

FeedKillStompController::~FeedKillStompController()
{
    stopTimer();
}

void FeedKillStompController::setManager(FeedKillManager* manager)
{
    feedKill = manager;
    rebuild();
}

void FeedKillStompController::rebuild()
{
    const bool active = feedKill && feedKill->isActive();
    bypassSwitch.setValue(active ? 1.0f : 0.0f);
    bypassSwitch.repaint();
    onOffLed.setVisible(active);
    rebuildFilterButtons();
}

void FeedKillStompController::rebuildFilterButtons()
{
    // States come first, because the label step reads the state stored in the button, not the
    // manager's.
    for (int i = 0; i < int(filterButtons.size()); ++i)
        filterButtons[size_t(i)]->setFeedbackState(feedKill ? feedKill->getStatus(i) : 0);
    for (auto& button : filterButtons)
        updateFilterButtonLabel(*button);
}

void FeedKillStompController::updateFilterButtonLabel(FeedKillButton& button)
{
    if (button.feedbackState() == 0 || !feedKill) return;
    button.setButtonText(frequencyTitle(feedKill->getFrequency(button.tag())));
}

std::string FeedKillStompController::frequencyTitle(float hz)
{
    // The fraction of a hertz is dropped before the range is chosen: 999.9 becomes 999 and shows
    // as "999", while 2360 is divided to 2.36 and shows as "2.4k".
    const int whole = int(hz);
    char text[32];
    if (whole >= 1000)
        std::snprintf(text, sizeof text, "%.1fk", double(float(whole) / 1000.0f));
    else
        std::snprintf(text, sizeof text, "%d", whole);
    return text;
}

void FeedKillStompController::bypassPressed()
{
    const bool active = bypassSwitch.value() != 0.0f;
    if (feedKill) feedKill->setActive(active);
    onOffLed.setVisible(active);
    save();
}

void FeedKillStompController::learnPressed()
{
    // The button's look is the learning flag. A second press before the last tick therefore stops
    // the measurement early and hides the ring, without saving.
    const bool learning = !learnButton.isSelected();
    learnButton.setSelected(learning);
    if (feedKill) feedKill->startMeasurement(learning);
    activateTimer(learning);
}

void FeedKillStompController::activateTimer(bool on)
{
    if (on)
    {
        // A running count goes on undisturbed; restarting it would throw the ring back to zero.
        if (isTimerRunning()) return;
        ticks = 0;
        progressCircle.setValue(0.0f);
        progressCircle.setVisible(true);
        startTimer(tickMilliseconds);
        return;
    }
    progressCircle.setVisible(false);
    rebuildFilterButtons();
    stopTimer();
}

void FeedKillStompController::timerCallback()
{
    ++ticks;
    // Both counts are converted to float, since an integer division would leave the ring at 0
    // until the last tick.
    progressCircle.setValue(float(ticks) / float(learnTicks));
    if (ticks < learnTicks) return;
    activateTimer(false);
    learnButton.setSelected(false);
    if (feedKill) feedKill->startMeasurement(false);
    // `activateTimer` refreshed the buttons while the measurement was still on, so they are read
    // again after the stop, before the save.
    rebuildFilterButtons();
    save();
}

void FeedKillStompController::filterButtonPressed(FeedKillButton& button)
{
    if (!feedKill) return;
    const int state = button.feedbackState();
    // A tap swaps 1 and 2, turning a learned notch on or off. A free notch (0) has nothing to
    // switch and stays free.
    if (state == 1 || state == 2) feedKill->setStatus(state == 1 ? 2 : 1, button.tag());
    rebuildFilterButtons();
    save();
}

void FeedKillStompController::filterButtonLongPressed(FeedKillButton& button)
{
    if (!feedKill) return;
    // Frees the notch whether it was on or off; its frequency is not written here.
    feedKill->setStatus(0, button.tag());
    rebuildFilterButtons();
    save();
}

void FeedKillStompController::save()
{
    if (feedKill) feedKill->saveState();
}

void FeedKillStompController::paint(juce::Graphics& g)
{
    const NamedImage body = ImageStore::shared().imageNamed("FeedKillStompBackground");
    if (body.isValid()) g.drawImage(body.image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

// The LED on top, the four notches two by two, Learn with its ring, the footswitch at the foot.
void FeedKillStompController::resized()
{
    onOffLed.setBounds(121, 22, 16, 16);
    // Even indices go left and the first two on top: index 2 lands at x 22, y 116, and index 3 at
    // x 136, y 116.
    for (int i = 0; i < int(filterButtons.size()); ++i)
        filterButtons[size_t(i)]->setBounds(i % 2 == 0 ? 22 : 136, i < 2 ? 62 : 116, 100, 44);
    learnButton.setBounds(49, 182, 100, 40);
    progressCircle.setBounds(163, 178, 48, 48);
    bypassSwitch.setBounds(93, 262, 72, 72);
}
