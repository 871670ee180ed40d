#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

// The panel whose "Version" switch (parameter 2) swaps the new cabinet for a worn older one: the worn body
// and its mask lie over the front, shown while the switch is on. A load sets them at once; a touch of the
// switch or a change reported from elsewhere fades them over 1.5 s (the mask only on the phone). Main
// thread only.
class AmpCalder53Brollo final : public MovingPartAmpPanel
{
public:
    static constexpr int version = 2;
    static constexpr int fadeMilliseconds = 1500;

    using MovingPartAmpPanel::MovingPartAmpPanel;

    const juce::ImageComponent& oldAmpBody() const { return *oldBody; }
    const juce::ImageComponent& oldAmpBodyMask() const { return *oldBodyMask; }

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    float targetAlpha() const;
    void updateBackgroundImage();
    void updateBackgroundAnimation();

    juce::ImageComponent* oldBody = nullptr;
    juce::ImageComponent* oldBodyMask = nullptr;
};
