#pragma once

#include "ui/tools/looper/LoopButton.h"
#include "ui/tools/looper/LoopCounterView.h"
#include "ui/tools/looper/LoopMidiView.h"
#include "ui/tools/looper/LoopMixView.h"
#include "ui/tools/looper/LoopProgressView.h"
#include "ui/tools/looper/WaveformViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

class LoopViewControllerDelegate;

// One looper track's pad: a disk whose artwork tells the track's state, the recording's waveform in a
// ring, the play position's ring of segments, the count-in disk, and two overlays, the volume fader (mix
// view) and the learn button (MIDI view). It does not talk to the looper: it reports taps, swipes, long
// presses, learn presses and fader moves to its delegate and is told its state, progress and waveform.
// Main thread only.
class LoopViewController : public juce::Component
{
public:
    // An upward swipe faster than this (points per second) clears the track.
    static constexpr float swipeVelocity = -1000.0f;

    explicit LoopViewController(LoopViewControllerDelegate& delegate);

    void setLoopState(int state);
    int loopState() const { return state; }
    void updateWaveformWithData(const float* data, int count) { waveform.updateBuffer(data, count); }
    void showPlaybackProgress(bool on) { progressView.setShowProgress(on); }
    void setPlaybackProgress(float p) { progressView.setProgress(p); }
    void setCountDownProgress(float p) { counterView.setProgress(p); }
    void displayMidiLearn(bool on) { midiView.setVisible(on); }
    void displayMixControls(bool on) { mixView.setVisible(on); }
    void setMidiControlText(const juce::String& text) { midiView.setText(text); }
    void setMixVolume(float v) { mixView.setValue(v); }
    bool saveWaveform(const std::string& path) const { return waveform.saveCacheToFile(path); }
    void loadWaveform(const std::string& path) { waveform.loadCacheFromFile(path); }
    void rebuildWaveform();

    // The views, as a user sees them.
    LoopButton& button() { return mainButton; }
    WaveformViewController& waveformView() { return waveform; }
    LoopProgressView& progress() { return progressView; }
    LoopCounterView& counter() { return counterView; }
    LoopMixView& mix() { return mixView; }
    LoopMidiView& midi() { return midiView; }
    juce::ImageComponent& base() { return baseImage; }
    juce::ImageComponent& glass() { return glassImage; }
    // The name of the disk's artwork now.
    const std::string& baseImageName() const { return baseName; }

    void resized() override;

private:
    void updateGui();
    void setBaseImage(const std::string& name);
    void panEnded(juce::Point<float> velocity);

    LoopViewControllerDelegate& delegate;
    int state = 0;
    std::string baseName;
    juce::ImageComponent baseImage;
    WaveformViewController waveform;
    juce::ImageComponent glassImage;
    LoopProgressView progressView;
    LoopCounterView counterView;
    LoopButton mainButton;
    LoopMixView mixView;
    LoopMidiView midiView;
};
