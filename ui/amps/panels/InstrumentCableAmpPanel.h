#pragma once

#include "ui/amps/panels/FollowingAmpPanel.h"

// The panel of a head with two instrument inputs chosen by a two-way control ("Instruments", parameter 0): its cable
// slides to the input in use after every refresh from the engine, every touch of the switch and every
// report of the parameter. Main thread only.
class InstrumentCableAmpPanel final : public FollowingAmpPanel
{
public:
    static constexpr int instruments = 0;
    // The cable's x while the switch is off and while it is on, in points.
    static constexpr int cableOffX = -61, cableOnX = -127;
    static constexpr const char* cableImage = "Calder57PellinCable";

    using FollowingAmpPanel::FollowingAmpPanel;

    void loadView() override;

    juce::ImageComponent* mainCable = nullptr;

private:
    bool follows(int parameter) const override { return parameter == instruments; }
    // The cable at the input in use.
    void redraw(int parameter) override;
};
