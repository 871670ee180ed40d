#pragma once

#include "ui/amps/panels/BodyAmpPanel.h"

#include <span>
#include <string>
#include <vector>

// A pull switch of a Lorvik head: the switch parameter a pulled knob stands for, and the knob's outlet.
struct LorvikPull
{
    int parameter;
    size_t knob;
};

// What tells the two Lorvik heads apart: their knobs (by outlet), their pull switches in the order they are
// redrawn, their other front and back switches, the knobs on the back, the bypass, the channel with its
// continuous companion (-1: none) and their pictures. The pulled film's names read as the head's film row
// reads its own.
struct LorvikRow
{
    const char* className;
    std::span<const int> knobIds;
    std::span<const LorvikPull> pulls;
    std::span<const int> frontSwitches;
    std::span<const int> backSwitches;
    std::span<const size_t> backKnobs;
    int bypass;
    int channel = -1, channelMidi = -1;
    const char* pulledSample;
    const char* pulledFilm;
    const char* backTabletOff;
    const char* backTabletOn;
    const char* backPhoneOff;
    const char* backPhoneOn;
};

// The Lorvik heads, whose knobs pull out to switch a second function: each pulled knob draws from the pulled
// film at its position, the others from the unpulled one. A back view, shown on request, has a picture of
// the amp's back lit while the amp plays and, on a phone, knobs drawn from a film of their own. The Lorvik
// IV adds three channel buttons and follows its continuous channel companion in thirds. Main thread only.
class AmpHaldenLorvik final : public BodyAmpPanel
{
public:
    static constexpr const char* rearSample = "HaldenLorvik4RearDialFilmFirst.png";
    static constexpr const char* rearFilm = "HaldenLorvik4RearDialFilm.png";
    static constexpr const char* channelButtonImage = "HaldenLorvikChannelButton";

    AmpHaldenLorvik(const FilmStripAmpRow& film, const LorvikRow& lorvik);

    double preferredCabButtonOffset() const override { return 80.0; }

    void loadView() override;
    void setupKnobsConnections() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

    void updatePullKnob(int parameter);
    void updateAllPullKnobs();
    void updateValvesImage();
    void channelPressed(UXButton& sender);
    void backPressed(UXButton& sender);

    const LorvikRow& lorvik() const { return lorvikRow; }
    std::vector<UXButton*> channelButton;
    UXButton* backButton = nullptr;
    // Whether the knob draws from the pulled film now; the back's picture now.
    bool drawsPulled(const UXKnob& knob) const;
    const std::string& backImageName() const { return backName; }

private:
    void setChannelButtons();

    const LorvikRow& lorvikRow;
    std::vector<const UXKnob*> pulledKnobs;
    std::string backName;
};

// The two heads.
const LorvikRow& lorvikIV();
const LorvikRow& lorvikIII();
