#pragma once

#include "ui/stomps/StompControllerBase.h"

// The panel of the empty effect (model 11), an empty pedal slot: the slot's image, no controls, the delay
// dials' film, no automation tint, and a post-effect button that stays where it is.
class StompEmpty final : public StompControllerBase
{
public:
    static constexpr int model = 11;

    void loadView() override;
    std::string knobsFilmSampleName() const override { return "DelayDialsFilmFirst.png"; }
    std::string knobsFilmImageName() const override { return "DelayDialsFilmFirstFilm_hv.png"; }
    void onMidiGuiParameterAutomated(int) override {}
    bool needsPostFxButtonOffsetUpdate() const override { return false; }
};
