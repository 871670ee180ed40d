#pragma once

#include "ui/kit/ScaledImageComponent.h"
#include "ui/tools/tuners/KeenpitchPanel.h"
#include "ui/tools/tuners/SeismographView.h"
#include "ui/tools/tuners/TunerPlayhead.h"
#include "ui/tools/tuners/TunerTriangle.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The precision tuner's studio panel: the seismograph with the deviation's trace (and the playhead at its
// newest value) or the oscilloscope, the frequency, note and cents as text, the flat and sharp marks in wave
// mode and the on and mute buttons. A click on the seismograph switches between trace and wave. Fed by its
// container's animation; main thread only.
class KeenpitchStudioViewController : public KeenpitchPanel
{
public:
    // Cents each side of the note counted as in tune.
    static constexpr float inTuneCents = 3.0f;
    static constexpr float fadedAlpha = 0.2f;

    explicit KeenpitchStudioViewController(KeenpitchViewController& container);

    void updateAnimation(bool shown, const juce::String& name, int octave, float cents);
    void setWaveMode(bool on);
    bool waveMode() const { return wave; }
    float getDecimation() const;
    float getWaveDecimation() const;
    void setWantsGlow(bool on) { seismograph.plotView().setUseGlow(on); }

    SeismographView& seismographView() { return seismograph; }
    const TunerTriangle& leftMark() const { return leftTriangle; }
    const TunerTriangle& rightMark() const { return rightTriangle; }
    const TunerPlayhead& playheadMark() const { return playhead; }
    juce::String noteText() const { return noteLabel.getText(); }
    juce::String centsText() const { return centsLabel.getText(); }
    juce::String frequencyText() const { return freqLabel.getText(); }

    void resized() override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void onPressed() override;
    void showTunerOff() override { fadeOutLabels(); }
    void fadeOutLabels();
    void showMarks(bool shown, float cents);
    void followTrace();

    bool wave = true;
    SeismographView seismograph;
    juce::Label freqLabel, noteLabel, noteMiniLabel, centsLabel;
    TunerTriangle leftTriangle{true}, rightTriangle{false};
    TunerPlayhead playhead;
    ScaledImageComponent glassImage;
};
