#pragma once

#include "ui/stomps/panels/SelectorStompPanel.h"

// A panel whose lamp follows one of its model's switches: lit while the parameter is not 0, hidden (or
// shown unlit) while it is. The lamp is drawn after every refresh from the engine, every switch touch and
// every report of the parameter or of the rows' other parameter. Main thread only.
struct LightRow
{
    const char* className;
    // The parameter the lamp shows, and another whose report redraws it (-1: none).
    int parameter;
    int alsoOn = -1;
    // Off, the lamp shows unlit rather than hiding.
    bool unlitWhenOff = false;
};

// The octave distortion's octave-up lamp, the boost lamps and the tone lamp.
inline constexpr LightRow lightRows[] = {
    {"StompWendoOctave", 3, 4},
    {"StompTyranMoeller", 7},
    {"StompTyranMudhoney", 3},
    {"StompWendlowPinnacleRuduri", 5, 6, true},
    {"StompCalderMixtel", 4},
};

class LightStompPanel final : public SelectorStompPanel
{
public:
    LightStompPanel(const FilmStripRow& film, const LightRow& light);

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

    const juce::ImageComponent* light() const { return lamp; }

private:
    void updateLight();

    const LightRow& lightRow;
    juce::ImageComponent* lamp = nullptr;
};
