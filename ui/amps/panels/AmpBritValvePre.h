#pragma once

#include "ui/amps/panels/BodyAmpPanel.h"
#include "ui/kit/NamedImage.h"

#include <array>
#include <vector>

// The four-channel rack valve preamp. On a tablet one data wheel (knob1) edits whichever of gain, bass,
// middle, treble and presence the data buttons select, and a two-digit display shows the selected value;
// a phone has a knob for each of them instead (knob1 gain, knob2-5 the tone) and no display. Channel
// buttons pick the channel, which MIDI also drives by its continuous companion; while the unit is bypassed
// (its power off) the display is dark and the buttons are dead. Main thread only.
class AmpBritValvePre final : public BodyAmpPanel
{
public:
    using BodyAmpPanel::BodyAmpPanel;

    static constexpr int bypassId = 0, channelId = 1, dataId = 2, firstDataId = 4, bassShiftId = 9,
                         channelMidiId = 13, wheelTag = 12;
    static constexpr int channels = 4, dataParameters = 5;
    static constexpr const char* digitPrefix = "JMP1Digit_";
    static constexpr const char* channelButtonImage = "BritValvePreChannelButton";
    static constexpr const char* dataButtonImage = "BritValvePreDataButton";

    void loadView() override;
    void engineValuesToControls() override;
    void onKnob(UXButton& control) override;
    void onHoldTimeOut(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

    // The channel buttons (tags 0-3) and, on a tablet, the data buttons (tags 0-4).
    std::vector<UXButton*> channelSwitches, dataSwitches;
    juce::ImageComponent* displayLeftDigit = nullptr;
    juce::ImageComponent* displayRightDigit = nullptr;
    // On a tablet the data buttons, then the channel buttons, then Bass Shift; on a phone the last two.
    std::vector<UXButton*> allSwitches() const;
    // The digits the display shows now.
    int displayedNumber() const { return shownNumber; }
    // The number the display shows for a parameter's value: gain 0 to 20, the tone controls 0 to 12.
    static int displayNumber(int parameter, float value);
    // The channel the continuous companion selects: up to a quarter 0, a half 1, three quarters 2, else 3.
    static int channelOfCompanion(float companion);

    void updateGUI();
    void updateChannel();
    void updateSelection();
    void updateDisplay();
    void updateSwitches();
    void updatePowerState();

private:
    // The parameter the data buttons select.
    int selectedParameter() const { return int(engineValue(dataId) + float(firstDataId)); }

    std::array<NamedImage, 10> digits;
    int shownNumber = 0;
};
