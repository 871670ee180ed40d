#pragma once

#include "ui/stomps/panels/SelectorStompPanel.h"

class UXDigitLabel;
class UXLeftLevel;

// The de-esser: a bar shows the gain reduction the engine reports (its run-time value 0, the gain: the bar
// shows 1 - gain; a 0 leaves the bar as it is), polled 120 times a second from the panel's view loading to
// `removeObservers`, paused while the pedal is bypassed; digit labels name the mode (SOFT, MED, HARD) and
// the voice type (MALE, FEMALE). A change of the bypass (the footswitch, MIDI, a preset) also hides the bar
// while bypassed; a refresh from the engine leaves it as it is. Main thread only.
class StompDeEsser final : public SelectorStompPanel, private juce::Timer
{
public:
    static constexpr int mode = 1, type = 2;
    static constexpr int pollsPerSecond = 120;
    static constexpr const char* digitPrefix = "fontsize22_digit_";

    using SelectorStompPanel::SelectorStompPanel;
    ~StompDeEsser() override;

    // The texts of the mode's and the type's values.
    static const char* modeText(float value);
    static const char* typeText(float value);

    void viewDidLoad() override;
    void loadView() override;
    void engineValuesToControls() override;
    void onMidiGuiParameterChanged(int parameter) override;
    void removeObservers() override;

    const UXLeftLevel* reductionLevel() const { return reductionBar; }
    const UXDigitLabel* modeDigits() const { return modeLabel; }
    const UXDigitLabel* typeDigits() const { return typeLabel; }
    bool isPolling() const { return isTimerRunning(); }

private:
    void timerCallback() override;
    void updateDeEssingLevel();
    void updateLabels();
    bool bypassed() const;
    // Polls while the pedal runs.
    void followBypass();

    UXLeftLevel* reductionBar = nullptr;
    UXDigitLabel* modeLabel = nullptr;
    UXDigitLabel* typeLabel = nullptr;
    bool linked = false;
};
