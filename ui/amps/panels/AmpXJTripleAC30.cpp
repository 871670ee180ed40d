/*
 * Keeps three parameters and two sub-panels in step for the combo's built-in effect. The state and
 * type switches are folded into the single effect value by combined, and changes to them are
 * written there. updateCurrentFx shows the sub-panel of the type and then calls
 * adjustKnobsVisible, which decides control by control from the type and the tempo sync. A change
 * of the sync alone needs only that second step.
 */
#include "ui/amps/panels/AmpXJTripleAC30.h"

#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnobTrigger.h"

#include <algorithm>

namespace
{
// The controls on each sub-panel, by effect type: the chorus's rate, level and division, the delay's time,
// level, feedback, sides and division.
constexpr std::array<int, 3> chorusTags = {5, 6, 11};
constexpr std::array<int, 5> delayTags = {7, 8, 9, 10, 12};
constexpr int divisions = 13;
constexpr float sliderRatio = 30.0f;
constexpr AmpFrame panelFrames[] = {{560.0f, 20.0f, 440.0f, 200.0f}, {560.0f, 20.0f, 440.0f, 200.0f}};

// Type 0 is checked against the chorus list; any other value counts as the delay.
bool onSubPanel(int type, int tag)
{
    return type == 0 ? std::ranges::find(chorusTags, tag) != chorusTags.end()
                     : std::ranges::find(delayTags, tag) != delayTags.end();
}
} // namespace

void AmpXJTripleAC30::loadView()
{
    MovingPartAmpPanel::loadView();
    panels = {&addPicture("XJAC30ChorusPanel", panelFrames[0], Layer::body),
              &addPicture("XJAC30DelayPanel", panelFrames[1], Layer::body)};
}

void AmpXJTripleAC30::setupKnobsConnections()
{
    MovingPartAmpPanel::setupKnobsConnections();
    // The cast skips a division control that is missing or of another class.
    for (const int division : {chorusDivision, delayDivision})
        if (auto* control = dynamic_cast<UXKnobTrigger*>(controlWithTag(division))) control->triggerValuesCount = divisions;
    auto* slider = dynamic_cast<UXKnobTrigger*>(controlWithTag(fxType));
    if (!slider) return;
    slider->triggerValuesCount = 2;
    setupKnob(*slider, targetedStringVersion("XJAC30FXSliderFilmFirst.png"),
              targetedStringVersion("XJAC30FXSliderFilm.png"), true);
    slider->prefersHorizontalMovements = false;
    slider->prefersIntegerControlValues = true;
    slider->invertValues = true;
    slider->mouseToControlRatio = sliderRatio;
    // Comes last, so the film is moved with the count, inversion and film set above already in
    // place.
    slider->displaceFilmForCurrentValue();
}

void AmpXJTripleAC30::setShown(int tag, bool shown)
{
    // Goes through the whole list rather than stopping at the first match, so controls that share
    // a tag show and hide together.
    for (UXButton* control : knobs)
        if (control->tag() == tag) control->setVisible(shown);
}

// A control shows while its sub-panel does and the tempo sync leaves it: the division knobs while synced,
// the free knobs they replace while not.
void AmpXJTripleAC30::adjustKnobsVisible()
{
    const bool synced = int(engineValue(bpmSync)) != 0;
    const int type = int(engineValue(fxType));
    for (const int tag : {5, 6, 7, 8, 9, 10, 11, 12})
    {
        // The division knobs are hidden without sync, the rate and time knobs with it, and the
        // rest don't depend on it. For the chorus with sync on, 6 and 11 show and 5 hides; for the
        // delay with sync on, 8, 9, 10 and 12 show and 7 hides.
        const bool swapped = tag == chorusDivision || tag == delayDivision ? !synced
                             : tag == rate || tag == time                  ? synced
                                                                            : false;
        setShown(tag, onSubPanel(type, tag) && !swapped);
    }
}

void AmpXJTripleAC30::updateCurrentFx()
{
    const int type = int(engineValue(fxType));
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(int(i) == type);
    adjustKnobsVisible();
    if (ImageStore::shared().idiom() != Idiom::phone) return;
    // Scales the shift from reference units to the present width: at half the reference width the
    // delay moves the strip 46 pixels. Type 0 gives 0, which puts it back, because the transform
    // is replaced and doesn't add up.
    const float across = phoneShift * float(type) * float(getWidth()) / referenceWidth;
    for (juce::Component* moved : {static_cast<juce::Component*>(onOffSwitch),
                                   static_cast<juce::Component*>(controlWithTag(bpmSync)),
                                   static_cast<juce::Component*>(knob[1])})
        if (moved) moved->setTransform(juce::AffineTransform::translation(across, 0.0f));
}

void AmpXJTripleAC30::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    const int e = int(engineValue(effect)), s = int(engineValue(fxState)), t = int(engineValue(fxType));
    // State 1 with type 1 gives 2, state 1 with type 0 gives 1, and state 0 gives 0 whatever the
    // type.
    write(effect, float(combined(s, t)));
    // Effect 2 puts the slider at 1 and effect 1 puts it at 0; the max keeps an effect of 0 from
    // giving -1.
    if (UXButton* slider = controlWithTag(fxType)) slider->setValue(float(std::max(e - 1, 0)));
    if (UXButton* on = controlWithTag(fxState)) on->setValue(e > 0 ? 1.0f : 0.0f);
    if (UXButton* sync = controlWithTag(bpmSync)) sync->setValue(engineValue(bpmSync));
    updateCurrentFx();
}

void AmpXJTripleAC30::onButton(UXButton& control)
{
    MovingPartAmpPanel::onButton(control);
    if (control.tag() == fxState) updateCurrentFx();
    if (control.tag() == bpmSync) adjustKnobsVisible();
}

void AmpXJTripleAC30::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == bpmSync) adjustKnobsVisible();
    // A change of either switch refreshes both controls from the engine, then rewrites the effect
    // from the pair.
    if (parameter == fxState || parameter == fxType)
    {
        const int s = int(engineValue(fxState)), t = int(engineValue(fxType));
        if (UXButton* on = controlWithTag(fxState)) on->setValue(float(s));
        if (UXButton* slider = controlWithTag(fxType)) slider->setValue(float(t));
        write(effect, float(combined(s, t)));
    }
    if (parameter == effect) updateCurrentFx();
}
