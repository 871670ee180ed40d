/*
 * Handles presses on the transport and edit bars and keeps the buttons in step with the studio.
 * Play, record and loop presses change the studio manager without touching their own button; the
 * observers read the state back and select it, so changes made elsewhere show too. Recording and
 * looping block each other here: record is refused while looping, and the loop buttons do nothing
 * while recording. The tempo picker on the tablet and the loop and edit pads share the single
 * popover slot in parts, so opening one replaces another. Edit commands leave as notifications.
 */
#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "tools/MetronomeManager.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/main/StudioViewControllerParts.h"

#include <cstdio>

namespace names = Platform::Notifications;

namespace
{
constexpr juce::Point<int> bpmPopoverSize{320, 260};
constexpr int phonePickerHeight = 260;

void post(Platform::NotificationName name)
{
    Platform::NotificationCenter::shared().post(name);
}
} // namespace

// ---- transport ----------------------------------------------------------------------------------

void StudioViewController::recButtonPressed()
{
    auto& studio = parts->studio;
    if (studio.isLooping())
    {
        QNUEAlertController::presentAlertControllerWithTitle("Warning", "Recording is disabled while loop is active",
                                                             {QNUEAlertAction::actionWithTitle("Cancel", 1)});
        return;
    }
    studio.record();
    // Both states are read after record() has run, so a press that leaves recording off does not
    // start playback, and a transport already playing is left to run on.
    if (studio.isRecording() && !studio.isPlaying()) studio.play();
}

void StudioViewController::playButtonPressed()
{
    auto& studio = parts->studio;
    if (studio.isPlaying())
        studio.stop();
    else
        studio.play();
}

void StudioViewController::rewindButtonPressed()
{
    if (!parts->studio.isRecording()) parts->studio.rewind();
}

void StudioViewController::transportNotificationObserver()
{
    button("recButton").setSelected(parts->studio.isRecording());
    button("playButton").setSelected(parts->studio.isPlaying());
}

void StudioViewController::rewindTriggeredNotificationObserver()
{
    auto& p = *parts;
    button("rewindButton").setSelected(true);
    p.rewindFlash.start(rewindFlashMs, [this] { button("rewindButton").setSelected(false); });
    // The two timers run side by side: the view scrolls to the cursor after 100 ms, while the
    // button is still lit, and the button goes dark at 400 ms.
    p.rewindScroll.start(rewindScrollMs, [this] { scrollToCursor(); });
}

// ---- undo, grid ---------------------------------------------------------------------------------

void StudioViewController::undoButtonPressed()
{
    parts->studio.undo();
    // One step can change both answers, since undoing the last step leaves nothing to undo but
    // something to redo, so both buttons are refreshed together.
    updateButtons();
}

void StudioViewController::redoButtonPressed()
{
    parts->studio.redo();
    updateButtons();
}

void StudioViewController::gridButtonPressed()
{
    SectionButton& grid = button("gridButton");
    // The new grid state comes from the button's own selection, not from the studio. That works as
    // long as updateButtons() has brought the selection in line with isGridActive().
    grid.setSelected(!grid.isSelected());
    parts->studio.setGridActive(grid.isSelected());
}

void StudioViewController::updateButtons()
{
    button("undoButton").setEnabled(parts->studio.canUndo());
    button("redoButton").setEnabled(parts->studio.canRedo());
    button("gridButton").setSelected(parts->studio.isGridActive());
}

// ---- tempo --------------------------------------------------------------------------------------

void StudioViewController::updateBpmButton()
{
    char title[32];
    // One decimal is shown, so a tempo of 120 reads "120.0 BPM"; snprintf cuts off whatever would
    // not fit in the 32 characters, terminator included.
    std::snprintf(title, sizeof title, "%.1f BPM", double(core.dawMetronomeManager().getTempo()));
    button("bpmButton").setButtonText(title);
}

void StudioViewController::bpmChangedNotificationObserver()
{
    scrollViewDidScroll();
    parts->tracksContainer.pinchGestureFinished();
    updateBpmButton();
}

void StudioViewController::bpmButtonPressed()
{
    auto& p = *parts;
    SectionButton& bpm = button("bpmButton");
    bpm.setSelected(true);
    // The picker is one lasting object, reused at each opening, so it is given the current tempo
    // before it is shown; otherwise it could open on an earlier value.
    p.bpmPicker.setBPM(core.dawMetronomeManager().getTempo());
    if (layoutIdiom == Idiom::tablet)
    {
        p.popover = std::make_unique<Popover>(Popover::hostFor(*this), p.bpmPicker, bpm, bpmPopoverSize);
        p.popover->setPassthroughViews({&button("helpButton")});
        p.popover->didDismiss = [this] { closeBpmPicker(); };
        return;
    }
    // The phone's picker fills the full width along the bottom edge: in a view 800 high it starts
    // at y = 540.
    p.bpmPicker.setBounds(0, getHeight() - phonePickerHeight, getWidth(), phonePickerHeight);
    addAndMakeVisible(p.bpmPicker);
    displayTipsIfNecessary();
}

// The position keeps its beat under the new tempo.
void StudioViewController::didSelectBPM(float bpm)
{
    auto& studio = parts->studio;
    // The beat must be read before the tempo changes. Beat 4 lies 2 s in at 120 BPM but 4 s in at
    // 60 BPM, so the same place in time would afterwards count as another beat.
    const double beats = studio.getPositionInBeats();
    core.dawMetronomeManager().setTempo(bpm);
    studio.setPositionInBeats(float(beats));
}

bool StudioViewController::canCloseBPM()
{
    return layoutIdiom == Idiom::phone;
}

void StudioViewController::cancelPressedBPM()
{
    closeBpmPicker();
}

void StudioViewController::donePressedBPM()
{
    closeBpmPicker();
}

// The tablet's popover goes and its button is deselected; the phone's picker has taken its own view away.
void StudioViewController::closeBpmPicker()
{
    auto& p = *parts;
    if (auto* parent = p.bpmPicker.getParentComponent(); parent != nullptr && layoutIdiom == Idiom::phone)
        parent->removeChildComponent(&p.bpmPicker);
    // The slot may hold the loop or edit pad instead of the picker; comparing the content keeps
    // this from closing a popover that belongs to another button. With no popover at all, the work
    // ends here too.
    if (p.popover == nullptr || &p.popover->content() != &p.bpmPicker) return;
    p.popover->dismiss();
    p.popover.reset();
    button("bpmButton").setSelected(false);
    displayTipsIfNecessary();
}

// ---- metronome ----------------------------------------------------------------------------------

void StudioViewController::metronomeButtonPressed()
{
    // A set holdEnded flag swallows this one press and is cleared in the same step, so the next
    // press counts again.
    if (std::exchange(parts->holdEnded, false)) return;
    auto& metronome = core.dawMetronomeManager();
    const unsigned state = metronome.getState();
    // State 2 is tested first because the selection is ambiguous there: the observer selects the
    // button for 2, updateMetronomeButton() does not. So 2 goes to 1 either way, a selected button
    // goes to 0 and an unselected one to 1.
    metronome.setState(state == 2 ? 1u : button("metronomeButton").isSelected() ? 0u : 1u);
}

void StudioViewController::metronomeLongPressed()
{
    core.dawMetronomeManager().setState(2);
    updateMetronomeButton();
}

void StudioViewController::updateMetronomeButton()
{
    button("metronomeButton").setSelected(core.dawMetronomeManager().getState() == 1);
}

void StudioViewController::metronomeNotificationObserver()
{
    const unsigned state = core.dawMetronomeManager().getState();
    button("metronomeButton").setSelected(state != 0);
    // The beat light is shown in state 2 alone, while the button is selected in states 1 and 2
    // alike.
    parts->metronomeImage.setVisible(state == 2);
}

void StudioViewController::updateMetronomeAnimation()
{
    auto& p = *parts;
    if (p.studio.isFreeezing()) return;
    const auto& metronome = core.dawMetronomeManager();
    BeatLight& light = p.metronomeImage;
    if (metronome.getState() != 2)
    {
        if (light.isAnimating()) light.stopAnimating();
        return;
    }
    // A negative position is raised to 0 first, since converting -1 to uint64_t would give an
    // enormous position. A new animation waits for a blink point, so it starts in time with the
    // beat.
    if (!metronome.shouldBlink(uint64_t(std::max(0, p.studio.getPosition())))) return;
    const double beat = metronome.blinkAnimationDuration();
    // Called repeatedly, this leaves a running animation alone while the beat length is unchanged;
    // restarting it would break its rhythm. After a tempo change the lengths differ, and it
    // restarts with the new one.
    if (light.isAnimating() && light.animationDuration() == beat) return;
    light.stopAnimating();
    light.startAnimating(beat);
}

void StudioViewController::enableMetronomeButtonTimer(bool on)
{
    parts->metronomeTimer.enable(on, timerMs);
}

// ---- loop ---------------------------------------------------------------------------------------

void StudioViewController::loopButtonPressed()
{
    auto& studio = parts->studio;
    if (studio.isRecording()) return;
    studio.setLoopEnabled(!studio.isLooping());
    // Asked again after the switch: turning the loop on moves the position to the loop start,
    // turning it off leaves the position where it is.
    if (studio.isLooping()) studio.setPositionInBeats(studio.getLoopStart());
}

void StudioViewController::loopInButtonPressed()
{
    auto& studio = parts->studio;
    if (studio.isRecording()) return;
    // The position is a sample count while loop bounds are kept in beats, hence the conversion.
    studio.setLoopStart(studio.getBeatBySample(float(studio.getPosition())));
    flash(button("loopInButton"));
}

void StudioViewController::loopOutPressed()
{
    auto& studio = parts->studio;
    if (studio.isRecording()) return;
    studio.setLoopEnd(studio.getBeatBySample(float(studio.getPosition())));
    // Unlike setting the loop start, setting the end during a loop sends the position back to the
    // start.
    if (studio.isLooping()) studio.setPositionInBeats(studio.getLoopStart());
    flash(button("loopOutButton"));
}

// Selected now, deselected 0.3 s later; a second flash within that time ends with the first one's.
void StudioViewController::flash(SectionButton& sender)
{
    // Each button has its own timer, keyed by its address, so two buttons can flash at once. The
    // callback holds a reference, so the button must outlive its timer.
    auto& timer = parts->flashes[&sender];
    sender.setSelected(true);
    if (!timer.isRunning()) timer.start(loopFlashMs, [&sender] { sender.setSelected(false); });
}

void StudioViewController::loopChangedNotificationObserver()
{
    // Looked up with find so that, when there is no such button, the ruler below is still brought
    // up to date.
    if (auto found = parts->buttons.find("loopButton"); found != parts->buttons.end())
        found->second->setSelected(parts->studio.isLooping());
    updateRuler();
}

void StudioViewController::updateRuler()
{
    parts->ruler.updateLoopPosition();
    parts->ruler.updateLoopColors();
}

// ---- pads ---------------------------------------------------------------------------------------

void StudioViewController::loopOpenButtonPressed()
{
    displayLoopEditView(parts->loopPad, button("loopOpenButton"));
}

void StudioViewController::editOpenButtonPressed()
{
    displayLoopEditView(parts->editPad, button("editOpenButton"));
}

void StudioViewController::displayLoopEditView(juce::Component& pad, SectionButton& from)
{
    auto& p = *parts;
    if (p.popover) p.popover->dismiss();
    // The popover takes the pad's present size, so the pad must have been sized before this runs.
    p.popover = std::make_unique<Popover>(Popover::hostFor(*this), pad, from,
                                          juce::Point<int>{pad.getWidth(), pad.getHeight()});
}

// Each edit command closes the pad and asks for itself by its notification.
void StudioViewController::editCopyButtonPressed()
{
    runEditCommand("copyButton", StudioScreenNotifications::copySelected);
}

void StudioViewController::editPasteButtonPressed()
{
    runEditCommand("pasteButton", StudioScreenNotifications::pasteSelected);
}

void StudioViewController::editBounceButtonPressed()
{
    runEditCommand("bounceButton", StudioScreenNotifications::bounceSelected);
}

void StudioViewController::runEditCommand(const char* outlet, Platform::NotificationName command)
{
    button(outlet).setSelected(false);
    // The pad is dismissed before the command is posted, so it is told to close before the
    // observers start their work. The popover object stays in the slot, so a filled slot does not
    // mean that something is on screen.
    if (parts->popover) parts->popover->dismiss();
    post(command);
}

// ---- help ---------------------------------------------------------------------------------------

void StudioViewController::helpPressed()
{
    SectionButton& help = button("helpButton");
    help.setSelected(!help.isSelected());
    // The new state travels in the notification and comes back through the observer below, which
    // stores it; a post from elsewhere moves this button in the same way.
    Platform::NotificationCenter::shared().post(names::Screens::tooltipsButtonPressed,
                                                Platform::NotificationInfo().set(names::Screens::state,
                                                                                 help.isSelected()));
}

void StudioViewController::tooltipsButtonPressedNotificationObserver(const Platform::Notification& notification)
{
    // A notification without a state counts as off.
    parts->tooltipsButtonState = notification.userInfo.get(names::Screens::state, false);
    updateHelpButton();
}

void StudioViewController::updateHelpButton()
{
    button("helpButton").setSelected(parts->tooltipsButtonState);
}
