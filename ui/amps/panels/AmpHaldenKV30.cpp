/*
 * Adds a second cut knob, drawn pulled out, and two channel lamps to the base panel. The two cut
 * knobs lie on one spot and share a parameter, and cutMaster decides which is visible; the master
 * knob stays in place and changes its film with gainBoost. Base handlers run first, then these
 * views are set from the engine's values.
 */
#include "ui/amps/panels/AmpHaldenKV30.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXSharedMappedImages.h"

namespace
{
constexpr AmpFrame lampFrames[] = {{40.0f, 60.0f, 24.0f, 24.0f}, {40.0f, 100.0f, 24.0f, 24.0f}};
} // namespace

std::string AmpHaldenKV30::pulledSample() const
{
    return row().named("KV30DialPulledFilmFirst%@.png", ImageStore::shared().idiom());
}

std::string AmpHaldenKV30::pulledFilm() const
{
    return row().named("KV30DialPulledFilm%@.png", ImageStore::shared().idiom());
}

void AmpHaldenKV30::loadView()
{
    ThreeWaySwitchAmpPanel::loadView();
    // The pulled knob takes the first free knob outlet. Without a plain cut knob or a free outlet
    // it is not made, which is why later uses test pulledCut.
    if (UXButton* plain = controlWithTag(cut))
        for (UXKnob*& outlet : knob)
            if (!outlet)
            {
                pulledCut = &own(std::make_unique<UXKnob>());
                pulledCut->setTag(cut);
                connect(*pulledCut, &StompControllerBase::onKnob);
                addAndMakeVisible(*pulledCut);
                keepAt(*pulledCut, referenceFrame(*plain));
                outlet = pulledCut;
                break;
            }
    for (size_t i = 0; i < lamps.size(); ++i)
    {
        auto& lamp = own(std::make_unique<UXSwitch>());
        lamp.setImage(UXButton::State::normal, ImageStore::shared().imageNamed("KV30ChannelLampOff"));
        lamp.setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed("KV30ChannelLampOn"));
        // The lamps only show state, so they take no clicks.
        lamp.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(lamp);
        keepAt(lamp, lampFrames[i]);
        lamps[i] = &lamp;
    }
}

void AmpHaldenKV30::setupKnobsConnections()
{
    ThreeWaySwitchAmpPanel::setupKnobsConnections();
    if (pulledCut) setupKnob(*pulledCut, pulledSample(), pulledFilm());
    updateVisibleKnobs();
}

void AmpHaldenKV30::updateVisibleKnobs()
{
    // Pulled needs a value that truncates to 1, whereas the boost below accepts whatever does not
    // truncate to 0.
    const bool pulled = int(engineValue(cutMaster)) == 1;
    if (pulledCut)
    {
        for (UXKnob* k : knobs)
            if (k->tag() == cut) k->setVisible(k == pulledCut ? pulled : !pulled);
    }
    if (auto* boosted = dynamic_cast<UXKnob*>(controlWithTag(master)))
    {
        const bool boost = int(engineValue(gainBoost)) != 0;
        boosted->setUseMappedImagesMatrix(UXSharedMappedImages::sharedMappedImages().mappedFromSample(
            boost ? pulledSample() : knobsFilmSampleName(), boost ? pulledFilm() : knobsFilmImageName(), false));
        // The film was swapped without a change of value, so it has to be moved to the current
        // value's position here.
        boosted->displaceFilmForCurrentValue();
    }
}

void AmpHaldenKV30::updateChannelLeds()
{
    const int ch = int(engineValue(channel));
    // Channel 0 lights the first lamp, channel 1 the second and another value neither; loadView
    // must have made both before this runs.
    lamps[0]->setValue(ch == 0 ? 1.0f : 0.0f);
    lamps[1]->setValue(ch == 1 ? 1.0f : 0.0f);
}

void AmpHaldenKV30::engineValuesToControls()
{
    ThreeWaySwitchAmpPanel::engineValuesToControls();
    // The pulled knob takes the shared value even while it is hidden.
    if (pulledCut) pulledCut->setValue(engineValue(cut));
    updateVisibleKnobs();
    updateChannelLeds();
}

void AmpHaldenKV30::onButton(UXButton& control)
{
    ThreeWaySwitchAmpPanel::onButton(control);
    if (control.tag() == channel) updateChannelLeds();
    if (control.tag() == cutMaster || control.tag() == gainBoost) updateVisibleKnobs();
}

void AmpHaldenKV30::onMidiGuiParameterChanged(int parameter)
{
    ThreeWaySwitchAmpPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == cutMaster || parameter == gainBoost) updateVisibleKnobs();
    if (parameter == channel) updateChannelLeds();
    if (parameter == cut && pulledCut) pulledCut->setValue(engineValue(cut));
}
