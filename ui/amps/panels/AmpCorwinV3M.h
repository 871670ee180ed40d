#pragma once

#include "ui/amps/panels/BodyAmpPanel.h"

#include <array>

class CorwinThreeWaySwitch;

// The three-channel Corwin head: a drive-mode selector per channel, a boost with its own knob (knob7) and
// LED, a three-position power selector drawn reversed, and a body whose lights the player switches on and
// colours red or purple, dark while the amp is bypassed. A tablet shows every channel with three channel
// buttons; a phone shows one channel's controls with a push button that steps through them and a coloured
// channel LED. A back view shows on request. Main thread only.
class AmpCorwinV3M final : public BodyAmpPanel
{
public:
    using BodyAmpPanel::BodyAmpPanel;

    static constexpr int channelId = 0, driveMode1Id = 1, driveMode2Id = 9, driveMode3Id = 17, boostId = 25,
                         powerSelectId = 27, bypassId = 30, lightsId = 33, colourId = 34;
    // The bodies by lit state and colour: plain, red, purple.
    struct Bodies
    {
        const char* plain;
        const char* red;
        const char* purple;
    };
    static constexpr Bodies frontBodies{"CorwinV3MFrontBody", "CorwinV3MFrontBodyRed", "CorwinV3MFrontBodyPurple"};
    static constexpr Bodies backBodies{"CorwinV3MBackBody", "CorwinV3MBackBodyRed", "CorwinV3MBackBodyPurple"};
    static constexpr Bodies phoneBodies{"CorwinV3MAmpiPhoneBody", "CorwinV3MAmpRediPhoneBody",
                                        "CorwinV3MAmpPurpleiPhoneBody"};
    static constexpr std::array<const char*, 3> powerHandles{"CorwinV3MTopSliderHandle", "CorwinV3MMiddleSliderHandle",
                                                             "CorwinV3MBottomSliderHandle"};
    static constexpr std::array<const char*, 3> driveHandles{"CorwinV3MCircularSwitchUp", "CorwinV3MCircularSwitchMiddle",
                                                             "CorwinV3MCircularSwitchDown"};
    static constexpr const char* channelButtonOff = "CorwinV3MWhiteButtonOff";
    static constexpr const char* channelButtonOn = "CorwinV3MWhiteButtonOn";
    static constexpr const char* controlStrip = "CorwinV3MiPhoneControlStrip";
    static constexpr const char* channel3ControlStrip = "CorwinV3MiPhoneCh3ControlStrip";
    // The channel LEDs, lit and unlit: channel 1 purple, 2 red, 3 yellow; the boost LED is red.
    static constexpr std::array<const char*, 3> channelLeds{"PurpleLED", "RedLED", "YellowLED"};
    static constexpr const char* channelButtonImage = "CorwinV3MChannelButton";

    double preferredCabButtonOffset() const override { return -107.0; }
    // The body for the lights switch, the colour (0 red, else purple) and the bypass: plain while the lights
    // are off or the amp is bypassed.
    static const char* bodyFor(const Bodies& bodies, float lights, float colour, float bypass);

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

    void updateGui();
    void updateBackground();
    void onChannelSwitch(UXButton& sender);
    void onBackSwitch(UXButton& sender);
    void onFrontSwitch(UXButton& sender);

    juce::ImageComponent* channelLED = nullptr;
    juce::ImageComponent* boostLED = nullptr;
    juce::ImageComponent* panelBackground = nullptr;
    juce::ImageComponent* backPanelBackground = nullptr;
    UXButton* backSwitch = nullptr;
    std::array<UXButton*, 3> channelSwitch{};
    bool boostLit() const { return boostOn; }
    // The pictures shown now: the body (front on a tablet, the phone's body on a phone), the back, the
    // phone's control strip and channel LED.
    const std::string& frontBodyName() const { return frontName; }
    const std::string& backBodyName() const { return backName; }
    const std::string& stripName() const { return strip; }
    const std::string& channelLedName() const { return led; }

private:
    CorwinThreeWaySwitch& addSelector(int tag, std::span<const char* const> pictures, float x, float y, float size);
    const char* bodyOf(const Bodies& bodies) const
    {
        return bodyFor(bodies, engineValue(lightsId), engineValue(colourId), engineValue(bypassId));
    }
    void showAt(juce::ImageComponent* picture, std::string& shown, const std::string& name);

    bool boostOn = false;
    std::string frontName, backName, strip, led;
};
