#pragma once

#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/panels/TobrinSelkEQ30DisplayView.h"
#include "ui/stomps/panels/TobrinSelkEQ30ResetButton.h"

#include <array>

// The thirty-band graphic equaliser's panel. Six band knobs show one page of six bands at a time; their
// tags are the page's band ids, and their frequency labels follow. The curve display draws all thirty
// bands in five touchable slices, one per page: touching a slice pages the knobs. The page is the model's
// parameter 30, so it is kept with the preset. The reset button returns the shown page to its defaults on
// a tap, and every band and the level when held 1.5 s. Main thread only.
class StompTobrinSelkEQ30 : public StompControllerBase, private TobrinSelkEQ30DisplayViewDelegate
{
public:
    static constexpr int bandsPerPage = 6, pageParameter = 30, levelParameter = 31, bypassParameter = 32;
    // The frequency label of each band.
    static const char* frequencyLabel(int band);

    StompTobrinSelkEQ30();

    void loadView() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;
    std::string knobsFilmSampleName() const override { return "XJ30EQVolumeDialFilmFirst.png"; }
    std::string knobsFilmImageName() const override { return "XJ30EQVolumeDialFilm.png"; }

    // The reset button's value-changed action.
    void onReset();
    // Pages the knobs to the six bands of the page, without storing the page.
    void showPage(int page);
    void updateSliders();

    TobrinSelkEQ30DisplayView eqDisplay;
    TobrinSelkEQ30ResetButton resetButton;
    std::array<juce::Label, bandsPerPage> freqLabels;

protected:
    void resized() override;

private:
    void onDisplayDidSelectBand(unsigned page) override;
    float onDisplayValueNeededForBand(unsigned band) override;
    int page() const;
    void showBypass();
    void resetToDefaults(int parameter);

    juce::ImageComponent background;
};
