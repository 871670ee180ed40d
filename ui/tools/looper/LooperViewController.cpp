/*
 * Turns presses on four pads and on the page's buttons into calls on the looper manager, and
 * brings the manager's state back to the views. That state comes back in two ways: notifications
 * set the pads' states and the buttons, while the refresh timer polls the position, the count-down
 * and the recorded samples. A pad keeps the state last handed to it, and a tap or a MIDI trigger
 * is answered by that state. The session and the pads' waveform caches are written by the save
 * timer, when the page stops showing and after a clear of all loops.
 */
#include "ui/tools/looper/LooperViewController.h"

#include "app/storage/UXAudioPasteboard.h"
#include "controllers/Controllers.h"
#include "dsp/blocks/audiofile/VNAudioUtils.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"
#include "tools/looper/LoopState.h"
#include "tools/looper/LooperManager.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/main/LooperViewControllerDelegate.h"

#include <cstdio>
#include <filesystem>

namespace TK = QN::ZRB::TK;
namespace names = Platform::Notifications;

namespace
{
// Both timers arrive in the same timerCallback, which tells them apart by these ids.
enum Timers
{
    refreshTimer = 1,
    saveTimer = 2,
};

void alert(const char* title, const char* message, const char* button)
{
    QNUEAlertController::presentAlertControllerWithTitle(title, message,
                                                         {QNUEAlertAction::actionWithTitle(button, 1)});
}
} // namespace

LooperViewController::LooperViewController(TK::LooperManager& looper, Controllers* midiControllers)
    : manager(looper), midiManager(midiControllers)
{
    setComponentID("LooperViewController.content");
    // The delegate base is private, so the conversion has to be made here, inside the class;
    // make_unique could not do it.
    for (auto& pad : loops)
        pad = std::make_unique<LoopViewController>(static_cast<LoopViewControllerDelegate&>(*this));
    for (auto* toggle : {&play, &autoMode, &metro, &mix, &midi})
        toggle->setColour(juce::TextButton::buttonOnColourId, juce::Colour(200, 40, 30));
    // These buttons do not toggle by themselves on a click: each handler sets the toggle state,
    // which in turn selects the red colour.
    play.onClick = [this] { playPressed(); };
    mix.onClick = [this] { mixPressed(); };
    midi.onClick = [this] { midiPressed(); };
    clearAll.onClick = [this] { showClearLoopsAlert(); };
    autoMode.onClick = [this] { autoPressed(); };
    metro.onClick = [this] { metroPressed(); };
    bpm.onClick = [this] { bpmPressed(); };
    // The cover spans the page and lies in front, so while visible it takes the clicks meant for
    // the controls below and posts this notification instead.
    disabled.onClick = [] { Platform::NotificationCenter::shared().post(names::Screens::looperDisabledPressed); };
    disabled.setColour(juce::TextButton::buttonColourId, juce::Colours::black.withAlpha(0.6f));
    for (auto* button : {&play, &autoMode, &metro, &mix, &midi, &clearAll, &bpm})
        addAndMakeVisible(*button);
    addAndMakeVisible(loopsContainer);
    setupLoops();
    addChildComponent(disabled);
    disabled.toFront(false);
    // The session is loaded before the states are read, so the pads start from the restored
    // tracks. Setting a state also recolours the loaded waveform, or clears it for an empty track.
    load();
    updateLoopsStates();
    updateLoopsMidiControls();
    activateTimers(true);
    observers.observe(names::Looper::changed, this, &LooperViewController::updateLoopsStates);
    observers.observe(names::Looper::cleared, this, &LooperViewController::looperClearedNotificationObserver);
    observers.observe(names::Looper::tempoChanged, this, &LooperViewController::updateBpmLabel);
    // Tracks 0 to 3 listen to commands 9 to 12. Each lambda keeps its own copy of t, as the loop
    // variable is gone when a trigger fires.
    for (int t = 0; t < int(loops.size()); ++t)
        observers.observe(names::Midi::commandTriggers[size_t(firstTriggerCommand + t)],
                          [this, t](const Platform::Notification&) { trackTriggered(t); });
    observers.observe(names::Midi::settingLearnComplete, this, &LooperViewController::updateLoopsMidiControls);
    observers.observe(names::Looper::active, this, &LooperViewController::updatePlayButton);
    observers.observe(names::Studio::transportStateDidChange, this, &LooperViewController::updateDisabledButton);
}

LooperViewController::~LooperViewController()
{
    // The timer base is destroyed after the members, so the timers are stopped while the pads
    // still exist.
    activateTimers(false);
}

void LooperViewController::setDelegate(LooperViewControllerDelegate* d)
{
    // The cover's visibility depends on the delegate, so it is worked out again at once; with a
    // null delegate the cover is hidden.
    delegate = d;
    updateDisabledButton();
}

void LooperViewController::setupLoops()
{
    for (auto& pad : loops)
        loopsContainer.addAndMakeVisible(*pad);
}

// ---- Appearing, saving, loading ----

void LooperViewController::showingChanged()
{
    const bool showing = isShowing();
    // Visibility and hierarchy changes both lead here, often without changing what is on screen.
    // The exchange stores the new value and returns the old one, so only a real transition goes on
    // to appear or save.
    if (showing == std::exchange(wasShowing, showing)) return;
    if (showing)
        willAppear();
    else
        save();
}

void LooperViewController::willAppear()
{
    // Brings up to date what may have changed while the page was hidden, from the learned controls
    // to the tempo.
    updateLoopsMidiControls();
    updateButtons();
    updateDisabledButton();
    updateBpmLabel();
    for (auto& pad : loops)
        pad->rebuildWaveform();
}

void LooperViewController::save()
{
    // Each pad's waveform goes to the path the manager names for its track, the same path load
    // reads from.
    manager.saveSession();
    for (int t = 0; t < int(loops.size()); ++t)
        loops[size_t(t)]->saveWaveform(manager.cachePathForTrack(t));
}

void LooperViewController::load()
{
    // Comes first because the volumes read below belong to the loaded session.
    manager.loadSession();
    for (int t = 0; t < int(loops.size()); ++t)
    {
        loops[size_t(t)]->loadWaveform(manager.cachePathForTrack(t));
        loops[size_t(t)]->setMixVolume(manager.getVolumeForTrack(t));
    }
    updateBpmLabel();
    updateButtons();
}

void LooperViewController::activateTimers(bool on)
{
    if (!on)
    {
        stopTimer(refreshTimer);
        stopTimer(saveTimer);
        return;
    }
    // Starting a running timer would reset its count, so a repeated activation must not postpone
    // the next save. The refresh interval is an integer division: 1000 / 15 gives 66 ms.
    if (!isTimerRunning(refreshTimer)) startTimer(refreshTimer, refreshMilliseconds);
    if (!isTimerRunning(saveTimer)) startTimer(saveTimer, saveMilliseconds);
}

void LooperViewController::timerCallback(int timer)
{
    if (timer == saveTimer)
        save();
    else
        refresh();
}

// Counting pads show the count-in, the recording pad its new samples, stopped pads the position while
// another track records, playing pads always.
void LooperViewController::refresh()
{
    // One position serves all tracks, so it is read once and every pad in this pass shows the same
    // moment.
    const float position = manager.getPosition();
    for (int t = 0; t < int(loops.size()); ++t)
    {
        auto& pad = *loops[size_t(t)];
        // The manager's state is used here, not the pad's, and the pad's own state is left alone;
        // updateLoopsStates sets that.
        switch (manager.trackState(t))
        {
        case TK::LoopStateCountIn: pad.setCountDownProgress(manager.getCountDown()); break;
        case TK::LoopStateRecording:
        {
            int count = 0;
            // getData returns the samples and sets count through its argument.
            const float* data = manager.getData(count);
            pad.updateWaveformWithData(data, count);
            break;
        }
        case TK::LoopStateStopped:
            // With nothing recording the ring of a stopped pad goes dark, though its position is
            // still kept up to date.
            pad.showPlaybackProgress(manager.isRecording());
            pad.setPlaybackProgress(position);
            break;
        case TK::LoopStatePlaying:
            pad.showPlaybackProgress(true);
            pad.setPlaybackProgress(position);
            break;
        default: break;
        }
    }
}

// ---- Buttons ----

void LooperViewController::playPressed()
{
    // The button works only while the count-down reads exactly 1; at any other value the press is
    // dropped before the toggle changes.
    if (manager.getCountDown() != 1.0f) return;
    play.setToggleState(!play.getToggleState(), juce::dontSendNotification);
    if (play.getToggleState())
        manager.playAll();
    else if (manager.canStopRecording())
        manager.stopAll();
    // The toggle above only expresses the request. Here the button takes the manager's answer, so
    // if a stop was not allowed and the looper is still active, it lights up again.
    updatePlayButton();
}

void LooperViewController::mixPressed()
{
    toggleOverlay(mix, midi, &LoopViewController::displayMixControls, &LoopViewController::displayMidiLearn);
}

void LooperViewController::midiPressed()
{
    toggleOverlay(midi, mix, &LoopViewController::displayMidiLearn, &LoopViewController::displayMixControls);
}

// The mix and MIDI views exclude each other: the pressed one toggles, and when it comes on the other goes.
void LooperViewController::toggleOverlay(juce::Button& pressed, juce::Button& other, Overlay display, Overlay hide)
{
    const bool on = !pressed.getToggleState();
    pressed.setToggleState(on, juce::dontSendNotification);
    other.setToggleState(false, juce::dontSendNotification);
    for (auto& pad : loops)
    {
        (pad.get()->*display)(on);
        // Needed only when the pressed view comes on; when it goes off, the other one was hidden
        // already.
        if (on) (pad.get()->*hide)(false);
    }
}

void LooperViewController::autoPressed()
{
    autoMode.setToggleState(!autoMode.getToggleState(), juce::dontSendNotification);
    // The button is flipped first, and its new state is what the manager receives.
    manager.enableAutoMode(autoMode.getToggleState());
}

void LooperViewController::metroPressed()
{
    metro.setToggleState(!metro.getToggleState(), juce::dontSendNotification);
    manager.enableTempoMode(metro.getToggleState());
}

void LooperViewController::bpmPressed()
{
    // Without a picker the press does nothing. Parent and frame come from virtual methods, so a
    // derived page can place the picker elsewhere.
    if (showTempoPicker) showTempoPicker(preferredBpmPickerParentView(), preferredBpmPickerFrame(), manager.getTempo());
}

juce::Rectangle<int> LooperViewController::preferredBpmPickerFrame() const
{
    // The bottom 260 points at full width: on a page 800 high the picker starts at y 540.
    return {0, getHeight() - 260, getWidth(), 260};
}

void LooperViewController::didSelectBPM(float tempo)
{
    // The label is not set here; it follows the tempoChanged notification through updateBpmLabel.
    manager.setTempo(tempo);
}

void LooperViewController::showClearLoopsAlert()
{
    // The answer may come after the page has been deleted; the safe pointer is null by then and
    // the action does nothing.
    juce::Component::SafePointer<LooperViewController> self(this);
    QNUEAlertController::presentAlertControllerWithTitle(
        "Clear loops", "Would you like to clear all loops?",
        {QNUEAlertAction::actionWithTitle("Cancel", 1), QNUEAlertAction::actionWithTitle("Ok", 0, [self] {
             if (self) self->clearAllLoops();
         })});
}

void LooperViewController::clearAllLoops()
{
    // The order matters: the looper and the pads are emptied first, the save then stores that
    // empty state, and only then does the load read it back. Loading before saving could bring
    // back the session stored earlier.
    manager.clear();
    for (auto& pad : loops)
        pad->setLoopState(TK::LoopStateEmpty);
    save();
    load();
}

// ---- The pads ----

int LooperViewController::indexOf(const LoopViewController& pad) const
{
    for (size_t t = 0; t < loops.size(); ++t)
        if (loops[t].get() == &pad) return int(t);
    // Pads report themselves and all of them live in the array, so the search finds its pad; a pad
    // from elsewhere would count as track 0.
    return 0;
}

void LooperViewController::loopButtonPressedInLoop(LoopViewController& pad)
{
    const int t = indexOf(pad);
    switch (pad.loopState())
    {
    // Recording takes no track number, while playing and stopping name the pad's track. Empty and
    // counting pads fall to the default: their button is hidden, but a MIDI trigger can still get
    // here.
    case TK::LoopStateReady: manager.recordStart(); break;
    case TK::LoopStateRecording: manager.recordStop(); break;
    case TK::LoopStateStopped: manager.playStart(t); break;
    case TK::LoopStatePlaying: manager.playStop(t); break;
    default: break;
    }
}

void LooperViewController::loopButtonSwipedInLoop(LoopViewController& pad)
{
    // The pad is not touched here; it turns empty when the cleared notification names its track.
    manager.clearTrack(indexOf(pad));
}

void LooperViewController::loopButtonLongPressedInLoop(LoopViewController& pad)
{
    const int t = indexOf(pad);
    // A duration of 0 means nothing is recorded, so the export choices are offered only for a
    // longer track.
    if (manager.trackDuration(t) != 0)
        displayExportSheet(t);
    else
        alert("Audio Export Error", "Track is empty", "Cancel");
}

void LooperViewController::loopMidiButtonPressedInLoop(LoopViewController& pad)
{
    // The third pad, index 2, learns command 9 + 2 = 11. Without a MIDI manager the press is
    // ignored.
    if (midiManager) midiManager->midiSettingLearnStart(firstTriggerCommand + indexOf(pad));
}

void LooperViewController::loopVolumeChanged(float value, LoopViewController& pad)
{
    manager.setVolume(value, indexOf(pad));
}

void LooperViewController::trackTriggered(int t)
{
    // The cover stops clicks but not MIDI, so a trigger has to check for the disabled looper
    // itself.
    if (delegate && delegate->looperIsDisabled()) return;
    loopButtonPressedInLoop(*loops[size_t(t)]);
}

// ---- Export ----

void LooperViewController::displayExportSheet(int t)
{
    // The actions run later: they hold the track number by value and check that the page still
    // exists.
    juce::Component::SafePointer<LooperViewController> self(this);
    QNUEAlertController::presentAlertControllerWithTitle(
        "Export Audio", std::nullopt,
        {QNUEAlertAction::actionWithTitle("File Sharing", 0,
                                          [self, t] {
                                              if (self) self->copyTrackToFileSharing(t);
                                          }),
         QNUEAlertAction::actionWithTitle("Audio Copy", 0,
                                          [self, t] {
                                              if (self) self->copyTrackToPasteboard(t);
                                          }),
         QNUEAlertAction::actionWithTitle("Cancel", 1)});
}

// The left channel's raw file, lead-in and loop, as a WAV of the same name in the documents folder.
void LooperViewController::copyTrackToFileSharing(int t)
{
    const std::filesystem::path source = manager.audioFilePathForTrack(t);
    const std::filesystem::path folder = Platform::currentAppFolders().documents;
    // The error code keeps a failure from throwing. A folder that could not be made shows up
    // below, when the WAV cannot be written.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // concat adds the text without a path separator: a source named take.raw becomes take.wav in
    // the folder.
    const auto destination = folder / source.stem().concat(".wav");
    if (!VNAudioUtils::convertRawToWav(source.string(), destination.string(), manager.trackDuration(t)))
        return alert("Audio Export Error", "The track could not be copied.", "Ok");
    alert("Copy successful", "Your track has successfully been copied to the File Sharing folder.", "Ok");
}

void LooperViewController::copyTrackToPasteboard(int t)
{
    const std::string source = manager.audioFilePathForTrack(t);
    // A temporary file beside the source, with the extension added to the full name: take.raw
    // gives take.raw.wav.
    const std::string destination = source + ".wav";
    // If the conversion fails, the && skips the pasteboard.
    const bool copied = VNAudioUtils::convertRawToWav(source, destination, manager.trackDuration(t)) &&
                        UXAudioPasteboard().copyAudioFile(destination);
    std::error_code ignored;
    // Removed whether or not the copy worked, so the pasteboard has to be done with the file when
    // copyAudioFile returns.
    std::filesystem::remove(destination, ignored);
    if (copied) alert("Copy successful", "Your track has successfully been copied to the clipboard.", "Ok");
}

// ---- Observers and refreshes ----

void LooperViewController::looperClearedNotificationObserver(const Platform::Notification& n)
{
    const auto t = n.userInfo.get(names::Looper::track);
    // A notification without a track, or with one outside 0 to 3, is ignored; the check keeps the
    // array index in range.
    if (t && *t >= 0 && *t < int64_t(loops.size())) loops[size_t(*t)]->setLoopState(TK::LoopStateEmpty);
}

void LooperViewController::updateLoopsStates()
{
    for (int t = 0; t < int(loops.size()); ++t)
        loops[size_t(t)]->setLoopState(manager.trackState(t));
}

void LooperViewController::updatePlayButton()
{
    play.setToggleState(manager.isActive(), juce::dontSendNotification);
}

void LooperViewController::updateDisabledButton()
{
    disabled.setVisible(delegate && delegate->looperIsDisabled());
}

void LooperViewController::updateBpmLabel()
{
    // One decimal, so a tempo of 120 reads 120.0.
    bpm.setButtonText(juce::String::formatted("%.1f", double(manager.getTempo())));
}

void LooperViewController::updateButtons()
{
    metro.setToggleState(manager.isTempoModeEnabled(), juce::dontSendNotification);
    autoMode.setToggleState(manager.isAutoModeEnabled(), juce::dontSendNotification);
    updatePlayButton();
}

juce::String LooperViewController::midiControlText(int cc, int footSwitch)
{
    static const char* const switches[] = {"A", "B", "C", "D", "EXT. 1", "EXT. 2"};
    if (cc == -1 && footSwitch == -1) return "LEARN";
    const juce::String control = cc == -1 ? juce::String() : "CC " + juce::String(cc);
    const juce::String pedal = footSwitch >= 0 && footSwitch < 6 ? juce::String(switches[footSwitch]) : juce::String();
    // With both learned they share the button on two lines: CC 64 and switch 1 give "CC 64" above
    // "B". A switch number outside 0 to 5 has no name and adds no text.
    if (control.isNotEmpty() && pedal.isNotEmpty()) return control + "\n" + pedal;
    return control.isNotEmpty() ? control : pedal;
}

void LooperViewController::updateLoopsMidiControls()
{
    for (int t = 0; t < int(loops.size()); ++t)
    {
        const int command = firstTriggerCommand + t;
        // The second argument selects the source, 0 for the MIDI control and 1 for the foot
        // switch. Without a manager both are -1, which reads as LEARN.
        const int cc = midiManager ? midiManager->midiSettingGetCC(command, 0) : -1;
        const int footSwitch = midiManager ? midiManager->midiSettingGetCC(command, 1) : -1;
        loops[size_t(t)]->setMidiControlText(midiControlText(cc, footSwitch));
    }
}

// ---- Layout ----

void LooperViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(24, 24, 26));
}

// The modes and views on top; play, the tempo and clear at the bottom; the pads between them in a centred
// 2 x 2 grid, 10 points apart.
void LooperViewController::resized()
{
    auto area = getLocalBounds().reduced(6);
    auto modes = area.removeFromTop(36);
    // A quarter of the row, used again for play and clear below, so they line up with the outer
    // mode buttons.
    const int width = modes.getWidth() / 4;
    for (auto* button : {&autoMode, &metro, &mix, &midi})
        button->setBounds(modes.removeFromLeft(width).reduced(2));
    auto bottom = area.removeFromBottom(36);
    play.setBounds(bottom.removeFromLeft(width).reduced(2));
    clearAll.setBounds(bottom.removeFromRight(width).reduced(2));
    bpm.setBounds(bottom.withSizeKeepingCentre(100, 32));
    loopsContainer.setBounds(area);
    constexpr int margin = 10;
    // The shorter side decides, so the pads stay square. A page of 412 x 612 leaves an area of 400
    // x 528: the side is (400 - 10) / 2 = 195.
    const int side = (std::min(area.getWidth(), area.getHeight()) - margin) / 2;
    const auto centre = loopsContainer.getLocalBounds().getCentre();
    // Measured inside the container, as the pads are its children. With the centre at 200, 264 the
    // first pad starts at 0, 64 and the last, one side and margin further each way, at 205, 269.
    const int left = centre.x - margin / 2 - side, top = centre.y - margin / 2 - side;
    for (int t = 0; t < int(loops.size()); ++t)
        loops[size_t(t)]->setBounds(left + (t % 2) * (side + margin), top + (t / 2) * (side + margin), side, side);
    disabled.setBounds(getLocalBounds());
}
