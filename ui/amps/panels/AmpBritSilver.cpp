/*
 * Draws the Gain and Master knobs with the pulled film or the panel's own film, depending on the
 * rythm and lead values, after a load and when either value is reported.
 */
#include "ui/amps/panels/AmpBritSilver.h"

#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXSharedMappedImages.h"

void AmpBritSilver::adjustKnob(int tag)
{
    auto* control = dynamic_cast<UXKnob*>(controlWithTag(tag));
    if (!control) return;
    // Any tag other than gain is judged by lead, so pass gain or master.
    const bool pulled = engineValue(tag == gain ? rythm : lead) != 0.0f;
    const std::string sample = pulled ? pulledSample : knobsFilmSampleName();
    const std::string film = pulled ? pulledFilm : knobsFilmImageName();
    control->setUseMappedImagesMatrix(UXSharedMappedImages::sharedMappedImages().mappedFromSample(sample, film, false));
    control->displaceFilmForCurrentValue();
}

void AmpBritSilver::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    adjustKnob(master);
    adjustKnob(gain);
}

void AmpBritSilver::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == lead) adjustKnob(master);
    if (parameter == rythm) adjustKnob(gain);
}
