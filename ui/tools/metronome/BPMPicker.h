#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Told of the tempo picker's choices. `didSelectBPM` hears every turn of a wheel (so the owner can preview
// the tempo), the opening tempo again on Cancel and the chosen one on Done; the others are optional.
class BPMPickerDelegate
{
public:
    virtual ~BPMPickerDelegate() = default;
    virtual void didSelectBPM(float bpm) = 0;
    virtual void cancelPressedBPM() {}
    virtual void donePressedBPM() {}
    // Whether the picker may take its view away when it closes.
    virtual bool canCloseBPM() { return true; }
};

// The tempo picker panel: a bar with its title, Cancel and Done over two wheels, whole beats per minute
// (55 to 240) and tenths (0 to 9). Its owner adds its view; the picker removes it itself when it closes.
// Main thread only.
class BPMPicker : public juce::Component
{
public:
    static constexpr int lowest = 55, highest = 240;
    static constexpr int barHeight = 44;

    BPMPicker();
    ~BPMPicker() override;

    void setDelegate(BPMPickerDelegate* owner) { delegate = owner; }
    // Shows a tempo on the wheels and keeps it as the one Cancel goes back to.
    void setBPM(float bpm);
    float oldBpm() const { return opening; }
    float newBpm() const { return chosen; }
    void updateTitleBar(float bpm);
    juce::String title() const { return titleLabel.getText(); }
    // The selected row of a wheel (0: whole beats, 1: tenths), and a turn of it as the user makes one.
    int selectedRow(int component) const;
    void selectRow(int component, int row);
    juce::Button& cancelButton() { return cancel; }
    juce::Button& doneButton() { return done; }
    double preferredRowHeight = 44.0;
    double preferredFontHeight = 24.0;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    struct Wheel;

    void wheelTurned();
    void cancelPressed();
    void donePressed();
    void close();

    BPMPickerDelegate* delegate = nullptr;
    float opening = 120.0f, chosen = 120.0f;
    juce::Label titleLabel;
    juce::TextButton cancel{"Cancel"}, done{"Done"};
    std::unique_ptr<Wheel> whole, tenths;
};
