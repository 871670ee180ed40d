#pragma once

#include "ui/stomps/panels/SelectorStompPanel.h"

// The overdrive whose dials and lamps show whether it runs: running, the volume, drive and tone dials draw
// their "On" films and the green lamp shows; bypassed, their "Off" films (their row's) and the unlit lamp. Redrawn after
// each refresh, each touch of the footswitch and each report of the bypass. Main thread only.
class StompOCD final : public SelectorStompPanel
{
public:
    static constexpr int bypass = 4;

    using SelectorStompPanel::SelectorStompPanel;

    // The dials' films while it runs; bypassed, they draw their row's films by tag.
    static std::span<const TagFilm> runningFilms();

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void resized() override;

    const juce::ImageComponent* offLight() const { return offLed; }
    // Running: the footswitch is off the bypass.
    bool running() const;

private:
    void adjustKnobsStrips();
    void adjustLed();

    juce::ImageComponent* offLed = nullptr;
};
