#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Told of the tempo picker's choices: every move of its wheel, the old tempo again on Cancel and the
// chosen one on Done; whether the picker may take its own view away when it closes.
class BpmPickerDelegate
{
public:
    virtual ~BpmPickerDelegate() = default;
    virtual void didSelectBPM(float bpm) = 0;
    virtual bool canCloseBPM() = 0;
    virtual void cancelPressedBPM() = 0;
    virtual void donePressedBPM() = 0;
};

// The tempo picker: a wheel of tempos in tenths of a beat per minute between Cancel and Done.
// Main thread only.
class BpmPicker final : public juce::Component
{
public:
    static constexpr double lowest = 40.0;
    static constexpr double highest = 300.0;

    BpmPicker();

    void setDelegate(BpmPickerDelegate* owner) { delegate = owner; }
    // The tempo shown and the one Cancel goes back to.
    void setBPM(float bpm);
    float bpm() const { return float(wheel.getValue()); }
    // A turn of the wheel, as the user makes it.
    void pick(float bpm);
    void cancel();
    void done();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void close();

    BpmPickerDelegate* delegate = nullptr;
    float opening = 120.0f;
    juce::Slider wheel{juce::Slider::LinearHorizontal, juce::Slider::TextBoxAbove};
    juce::TextButton cancelButton{"Cancel"}, doneButton{"Done"};
};
