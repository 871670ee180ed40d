#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <optional>
#include <string>

// The panel whose volume knob is also the power switch: the knob (tag 4, its position) is the touch
// surface and text; a picture of the knob turns with it. Turned to 0 the amp goes off (Bypass 1); a little
// above 0 it snaps to the first mark and plays silent; above that the volume (parameter 0) follows the knob
// from its first mark up, and a knob turned up switches an amp that was off back on. Main thread only.
class AmpXJOrbel final : public MovingPartAmpPanel
{
public:
    static constexpr int volume = 0, bypass = 1, position = 4;
    // The first mark of the knob: below it the knob reads "Off" or snaps to it.
    static constexpr float firstMark = 0.1f;

    using MovingPartAmpPanel::MovingPartAmpPanel;

    // What a knob turned to x does, the amp being off or on: the volume and bypass it writes (none: left),
    // where the knob then stands and the text it shows.
    struct PowerKnob
    {
        std::optional<float> volume, bypass;
        float shown;
        std::string text;
    };
    static PowerKnob turnedTo(float x, bool off);

    // The picture's turn for a knob position: -151 degrees at 0 up to +153 degrees at 1, in radians.
    static float knobRotationForValue(float value);
    const juce::ImageComponent& rotatingKnob() const { return *picture; }

    void loadView() override;
    void viewDidLoad() override;
    void engineValuesToControls() override;
    void onKnob(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

private:
    void syncGuiToValue(float value);
    void showKnob(float value, const std::string* text);
    void turnPicture(float value);
    UXKnob* knob0() const;

    juce::ImageComponent* picture = nullptr;
    juce::Image knobDefaultImage, knobHighlightedImage;
};
