#pragma once

#include "ui/stomps/panels/PedalStompPanel.h"
#include "ui/stomps/panels/RockerRow.h"

#include <optional>

// The panel of a rocker pedal (the pitch pedal and the wahs), driven by its row: the rocker on knob 0, the
// row's dials and switches, and, when the row has one, the mode slider that folds the model's bypass, auto
// and tilt switches into positions and follows the MIDI "Mode" proxy. Pedals that follow the device's tilt
// show the smoothed tilt on the rocker while their "Tilt" is on. Main thread only.
class RockerStompPanel : public PedalStompPanel
{
public:
    explicit RockerStompPanel(const RockerRow& row);

    const RockerRow& row() const { return pedal; }
    // The mode slider (a knob of integer positions), the switches beside it, the choice label and the
    // rocker's smoothed tilt; null or empty where the row has none.
    UXKnob* modeSwitch() const { return slider; }
    const std::vector<UXButton*>& sideSwitches() const { return ownSwitches; }
    UXButton* sideSwitch(int tag) const;
    juce::Label* instantValueDisplayLabel() const { return choiceLabel; }
    juce::Component* knobDisable(int which) const { return which == 0 ? firstOverlay : secondOverlay; }
    juce::Component* modeLed() const { return gateLed; }
    float wahAnimation() const { return smoothedTilt; }

    void loadView() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void addObservers() override;
    void removeObservers() override;
    void onKnob(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    std::string knobsFilmSampleName() const override { return pedal.pedalSample; }
    std::string knobsFilmImageName() const override { return pedal.pedalFilm; }

    void resized() override;

private:
    UXKnob& makeKnob(int outlet, int tag);
    void onSideSwitch(UXButton& control);

    // The slider's position: chosen (writes the folded switches) or shown from the engine (writes nothing).
    void modeChosen(int position);
    void showPosition(int position);
    int positionFromEngine() const;

    void showChoice();
    void updateChoiceLabel(int dial);
    void showGate();
    void tiltChanged(const Platform::Notification& n);

    const RockerRow& pedal;
    UXKnob* slider = nullptr;
    std::vector<UXButton*> ownSwitches;
    juce::Label* choiceLabel = nullptr;
    juce::Component* firstOverlay = nullptr;
    juce::Component* secondOverlay = nullptr;
    juce::Component* gateLed = nullptr;
    float smoothedTilt = 0.0f;
    std::optional<Platform::ScopedObservers> tiltObserver;
};
