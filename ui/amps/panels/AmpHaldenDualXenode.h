#pragma once

#include "ui/amps/panels/BodyAmpPanel.h"

#include <array>
#include <string>

class HaldenThreeWaySwitch;

// The three-channel Xenode head: a row of six knobs per channel (knob0-5 channel 3, knob6-11 channel 2,
// knob12-17 channel 1), a mode flip switch on channels 2 and 3 (switch1, switch0), the push switch of
// channel 1 (switch2), three channel buttons and a back view with the power valves, whose picture follows
// the pentode type and is lit while the amp is not bypassed. A phone shows only the selected channel's row.
// The channel and the modes also follow their continuous MIDI companions, quantised into thirds. The
// parameter ids and valve pictures are operations, so that a sibling head reuses the panel. Main thread only.
class AmpHaldenDualXenode : public BodyAmpPanel
{
public:
    using BodyAmpPanel::BodyAmpPanel;

    static constexpr const char* channelLabelFormat = "HaldenXenodeCh"; // + channel number 1 to 3
    static constexpr const char* channelButtonImage = "HaldenXenodeChannelButton";
    static constexpr const char* backPicture = "HaldenXenodeBack";
    // A valve picture by device: the tablet's, the 320 x 480 phone's and the other phones'.
    struct ValvePictures
    {
        const char* tablet;
        const char* smallPhone;
        const char* phone;
    };
    static constexpr ValvePictures l6Valves{"HaldenDualXenode4x2", "HaldenXenode6L6Phone4", "HaldenXenode6L6Phone"};
    static constexpr ValvePictures el34Valves{"HaldenDualXenodeEL34_4x2", "HaldenXenodeEL34Phone4",
                                              "HaldenXenodeEL34Phone"};
    // The picture of the device this program runs on.
    static std::string pictureFor(const ValvePictures& pictures);

    virtual int bypassParam() const { return 25; }
    virtual int channelParam() const { return 18; }
    virtual int channelMidiParam() const { return 30; }
    virtual int mode1Param() const { return 20; }
    virtual int mode2Param() const { return 21; }
    virtual int pentodeParam() const { return 24; }
    virtual int mode1MidiParam() const { return 28; }
    virtual int mode2MidiParam() const { return 29; }
    // The valve pictures of the device (the shown name adds "On" or "Off").
    virtual std::string L6ValvesImageName() const;
    virtual std::string EL34ValvesImageName() const;

    double preferredCabButtonOffset() const override { return -80.0; }

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onHoldTimeOut(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

    void updateThreeWaySwitches();
    void updateValvesImage();
    void updateVisibleChannel();
    void channelPressed(UXButton& sender);
    void backPressed(UXButton& sender);

    // Outlets.
    juce::ImageComponent* valvesImage = nullptr;
    juce::ImageComponent* channelLabelsImage = nullptr;
    std::array<UXButton*, 3> channelButton{};
    UXButton* backButton = nullptr;
    using BodyAmpPanel::frontButton;
    // The picture the valves show now.
    const std::string& valvesImageName() const { return valvesName; }

private:
    std::vector<PanelControl> layout() const;
    HaldenThreeWaySwitch& addModeSwitch(int tag, float x, float y, float size);
    void setChannelButtons(int channel);
    int channel() const;

    std::string valvesName;
};
