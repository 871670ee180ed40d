#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"

// The panel of a head with two instrument inputs chosen by a two-way control ("Instruments", parameter 0): its cable
// slides to the input in use after every refresh from the engine, every touch of the switch and every
// report of the parameter. Main thread only.
class InstrumentCableAmpPanel final : public FilmStripAmpPanel
{
public:
    static constexpr int instruments = 0;
    // The cable's x while the switch is off and while it is on, in points.
    static constexpr int cableOffX = -61, cableOnX = -127;
    static constexpr const char* cableImage = "Calder57PellinCable";

    using FilmStripAmpPanel::FilmStripAmpPanel;

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

    juce::ImageComponent* mainCable = nullptr;

private:
    void updateCables();
};
