#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LiveCalibrationDelegate;
class TrelkDornBoxIntegration;

// The panel that calibrates one external input of the foot-controller interface: it asks the user to push
// the pedal to its minimum and then to its maximum, having the integration record each position as the user
// confirms it; after the maximum it fades itself out in 0.3 s and tells its delegate it closed, as it does at
// once when the user cancels. The calibration itself is started and stopped by its owner.
class LiveCalibrationViewController : public juce::Component
{
public:
    static constexpr int fadeMs = 300;

    // For input 2 when the control is 13 or 65, else input 1.
    LiveCalibrationViewController(int cc, Idiom idiom);
    ~LiveCalibrationViewController() override;

    // Not owned; either may stay unset.
    TrelkDornBoxIntegration* dornBox = nullptr;
    LiveCalibrationDelegate* delegate = nullptr;

    int input() const { return inputNumber; }
    // 0 while it waits for the minimum, 1 for the maximum, 2 once both are recorded.
    int step() const { return currentStep; }
    const juce::Label& message() const { return prompt; }
    juce::TextButton& recordButton() { return record; }
    juce::TextButton& cancelButton() { return cancel; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void recordPressed();
    void close();
    void showStep();

    int inputNumber;
    int currentStep = 0;
    juce::Label prompt;
    juce::TextButton record, cancel{"Cancel"};
};
