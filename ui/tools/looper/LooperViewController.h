#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/tools/looper/LoopViewController.h"
#include "ui/tools/looper/LoopViewControllerDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class Controllers;
class LooperViewControllerDelegate;
namespace QN::ZRB::TK
{
class LooperManager;
}

// The looper page: four loop pads in a 2 x 2 grid (tracks 1 and 2 on top), a play/stop-all button, the
// auto and tempo (metronome) modes, the mix and MIDI views of the pads, clear all, the tempo, and a cover
// shown while the looper is disabled. Taps on the pads become looper calls; a refresh 15 times a second
// keeps the pads' states, progress and waveforms current, and the looper is saved every 5 seconds while
// the page lives. The pads' triggers are learned from MIDI and fired by it. Main thread only.
class LooperViewController : public juce::Component, private LoopViewControllerDelegate, private juce::MultiTimer
{
public:
    static constexpr int refreshMilliseconds = 1000 / 15;
    static constexpr int saveMilliseconds = 5000;
    // The global command of track 0's trigger; the others follow.
    static constexpr int firstTriggerCommand = 9;

    // `midi` may be null (no learning, every pad shows "LEARN").
    LooperViewController(QN::ZRB::TK::LooperManager& manager, Controllers* midi);
    ~LooperViewController() override;

    void setDelegate(LooperViewControllerDelegate* d);
    // Where the tempo picker comes from: asked, at a press on the tempo, to show itself in the parent, in
    // the frame, at the tempo; it answers with `didSelectBPM`. Without one the tempo is only shown.
    std::function<void(juce::Component& parent, juce::Rectangle<int> frame, float bpm)> showTempoPicker;
    void didSelectBPM(float bpm);
    // The picker's place (replaced by the live screen's page).
    virtual juce::Rectangle<int> preferredBpmPickerFrame() const;
    virtual juce::Component& preferredBpmPickerParentView() { return *this; }

    // The text of a pad's learn button: the learned MIDI control (-1 none) and foot switch (-1 none).
    static juce::String midiControlText(int cc, int footSwitch);

    void willAppear();
    void save();
    void load();
    void timerCallback(int timer) override;
    void activateTimers(bool on);

    LoopViewController& loop(int t) { return *loops[size_t(t)]; }
    juce::Button& playButton() { return play; }
    juce::Button& autoButton() { return autoMode; }
    juce::Button& metroButton() { return metro; }
    juce::Button& mixButton() { return mix; }
    juce::Button& midiButton() { return midi; }
    juce::Button& clearButton() { return clearAll; }
    juce::Button& bpmButton() { return bpm; }
    juce::Button& disabledButton() { return disabled; }
    juce::Component& loopsContainerView() { return loopsContainer; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override { showingChanged(); }
    void parentHierarchyChanged() override { showingChanged(); }

protected:
    virtual void setupLoops();
    virtual void showClearLoopsAlert();

private:
    void loopButtonPressedInLoop(LoopViewController& loop) override;
    void loopButtonSwipedInLoop(LoopViewController& loop) override;
    void loopButtonLongPressedInLoop(LoopViewController& loop) override;
    void loopMidiButtonPressedInLoop(LoopViewController& loop) override;
    void loopVolumeChanged(float value, LoopViewController& loop) override;
    int indexOf(const LoopViewController& loop) const;

    void playPressed();
    void mixPressed();
    void midiPressed();
    using Overlay = void (LoopViewController::*)(bool);
    void toggleOverlay(juce::Button& pressed, juce::Button& other, Overlay display, Overlay hide);
    void autoPressed();
    void metroPressed();
    void bpmPressed();
    void clearAllLoops();
    void displayExportSheet(int t);
    void copyTrackToFileSharing(int t);
    void copyTrackToPasteboard(int t);

    void looperClearedNotificationObserver(const Platform::Notification& n);
    void trackTriggered(int t);
    void updateLoopsStates();
    void updatePlayButton();
    void updateDisabledButton();
    void updateBpmLabel();
    void updateButtons();
    void updateLoopsMidiControls();
    void refresh();
    void showingChanged();

    QN::ZRB::TK::LooperManager& manager;
    Controllers* midiManager;
    LooperViewControllerDelegate* delegate = nullptr;
    juce::Component loopsContainer;
    std::array<std::unique_ptr<LoopViewController>, 4> loops;
    juce::TextButton play{"Play"}, autoMode{"Auto"}, metro{"Metro"}, mix{"Mix"}, midi{"MIDI"}, clearAll{"Clear"};
    juce::TextButton bpm{"120.0"};
    juce::TextButton disabled{"Looper"};
    Platform::ScopedObservers observers;
    bool wasShowing = false;
};
