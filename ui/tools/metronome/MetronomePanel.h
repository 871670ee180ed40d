#pragma once

#include "ui/kit/OneShotTimer.h"
#include "ui/tools/metronome/MetronomeSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QN::ZRB::TK
{
class MetronomeManager;
}

// The practice metronome's controls on the tools page: the on/off switch, the tempo in whole beats per
// minute and in tenths on two step boxes, the tap button and the light that flashes on every beat while
// the click runs. Switching on restarts the count so that the first click sounds at once; a tapped tempo
// goes to the metronome and to the boxes. Main thread only.
class MetronomePanel : public juce::Component, private juce::Timer
{
public:
    // How long the light stays lit on a beat.
    static constexpr int flashMs = 40;

    MetronomePanel();
    ~MetronomePanel() override;

    // The manager of the click these controls drive, or none (the controls then do nothing).
    void setMetronomeManager(QN::ZRB::TK::MetronomeManager* manager);
    // Shows the manager's state and tempo.
    void updateUI();

    juce::Button& onButton() { return onOff; }
    juce::Button& tapButton() { return tap; }
    MetronomeSlider& wholeSlider() { return whole; }
    MetronomeSlider& tenthsSlider() { return tenths; }
    bool isLightLit() const { return lit; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void onOffPressed();
    void tapPressed();
    void tempoChanged();
    void showTempo(float bpm);
    void timerCallback() override;
    void flash();

    QN::ZRB::TK::MetronomeManager* metronome = nullptr;
    juce::TextButton onOff{"Metronome"}, tap{"Tap"};
    MetronomeSlider whole, tenths;
    juce::Label caption{{}, "BPM"};
    juce::Rectangle<int> light;
    bool lit = false;
    OneShotTimer flashEnd;
};
