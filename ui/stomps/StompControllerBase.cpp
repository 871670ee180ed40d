/*
 * Binds the controls of a panel to the parameters of one rig section, with the control's tag as
 * parameter id. Movements go out through the actions to `core->apply`; changes come back as
 * notifications, which are filtered by section and then looked up by tag in the knobs, buttons and
 * sliders lists. Those lists are built from the outlets in `viewDidLoad`, so `setup` has to come
 * first and the outlets have to be filled by `loadView`.
 */
#include "ui/stomps/StompControllerBase.h"

#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/main/controls/UXLevelCursor.h"
#include "ui/main/controls/UXLevelCursorVerticalBottom.h"
#include "ui/main/controls/UXSharedMappedImages.h"

#include <algorithm>

namespace
{
namespace names = Platform::Notifications;

// The controls of the outlets up to, not including, the first unconnected one.
template <typename Control, size_t count> std::vector<Control*> upToFirstGap(const std::array<Control*, count>& outlets)
{
    // With outlets 0, 1 and 3 connected and 2 null, the result holds 0 and 1 only. Outlets have to
    // be filled without gaps for the base to give them a film, a value and a hold action.
    const auto gap = std::ranges::find(outlets, nullptr);
    return {outlets.begin(), gap};
}

template <typename Control> Control* withTag(const std::vector<Control*>& controls, int tag)
{
    // When several controls carry the same tag, the first in the list is returned and the others
    // stay as they are.
    const auto found = std::ranges::find_if(controls, [tag](const Control* c) { return c->tag() == tag; });
    return found == controls.end() ? nullptr : *found;
}
} // namespace

const juce::Colour StompControllerBase::midiTint = juce::Colour::fromFloatRGBA(1.0f, 0.8f, 0.0f, 1.0f);
const juce::Colour StompControllerBase::midiAndFootControllerTint = juce::Colour::fromFloatRGBA(0.0f, 1.0f, 0.0f, 1.0f);
const juce::Colour StompControllerBase::footControllerTint = juce::Colour::fromFloatRGBA(0.3f, 0.58f, 0.96f, 1.0f);

StompControllerBase::StompControllerBase() = default;

StompControllerBase::~StompControllerBase() = default;

// Keeps only a pointer to the core, which has to outlive the panel's use of it. `midiManager`,
// `engineValue` and the actions go through that pointer without a check, so nothing else may run
// before this.
void StompControllerBase::setup(Section engineSection, AppManager& appCore)
{
    section = engineSection;
    core = &appCore;
}

Controllers& StompControllerBase::midiManager() const
{
    return core->midiManager();
}

// Each step uses what the one before it made: the lists read the outlets, the connections and
// values walk the lists. Observers come last, so no notification reaches a panel whose lists are
// still empty.
void StompControllerBase::viewDidLoad()
{
    loadView();
    loadKnobsArray();
    setupKnobsConnections();
    loadButtonsArray();
    setupButtonsConnections();
    loadSlidersArray();
    setupSlidersConnections();
    engineValuesToControls();
    addObservers();
}

// Child index 0 puts the image behind all other children, whenever it is added. It lets clicks
// through, and `resized` later stretches it again through the `panelImage` pointer.
juce::ImageComponent& StompControllerBase::addPanelImage(const std::string& name)
{
    panelImage = &own(std::make_unique<juce::ImageComponent>());
    panelImage->setImage(ImageStore::shared().imageNamed(name).image, juce::RectanglePlacement::stretchToFit);
    panelImage->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*panelImage, 0);
    panelImage->setBounds(getLocalBounds());
    return *panelImage;
}


void StompControllerBase::connect(UXButton& control, void (StompControllerBase::*action)(UXButton&))
{
    // The callback holds plain references to the panel and the control, so the control must not
    // outlive the panel; `own` gives it the panel's lifetime.
    control.onValueChanged = [this, &control, action] { (this->*action)(control); };
}

void StompControllerBase::loadKnobsArray()
{
    knobs = upToFirstGap(knob);
}

void StompControllerBase::loadButtonsArray()
{
    // Unlike knobs and sliders, switches may have gaps: null ones are skipped. A connected
    // footswitch goes in first because `onButton` and `updateOnOffLed` treat `buttons.front()` as
    // the one that drives the LED; without a footswitch that role falls to the first connected
    // switch.
    buttons.clear();
    if (onOffSwitch) buttons.push_back(onOffSwitch);
    std::ranges::copy_if(switches, std::back_inserter(buttons), [](const UXButton* b) { return b != nullptr; });
}

void StompControllerBase::loadSlidersArray()
{
    sliders = upToFirstGap(slider);
}

void StompControllerBase::setHoldAction(UXButton& control)
{
    control.setTimerAction([this, &control] { onHoldTimeOut(control); }, holdToLearnSeconds);
}

void StompControllerBase::setupKnob(UXKnob& control, const std::string& sample, const std::string& film,
                                    bool verticalThenHorizontal)
{
    control.setUseMappedImagesMatrix(UXSharedMappedImages::sharedMappedImages().mappedFromSample(sample, film, false));
    // The reading order is set before the film is displaced, so that the frame is chosen with the
    // new order.
    control.matrixIsVerticalThenHorizontal = verticalThenHorizontal;
    control.displaceFilmForCurrentValue();
    setHoldAction(control);
}

void StompControllerBase::setupKnobsConnections()
{
    const std::string sample = knobsFilmSampleName(), film = knobsFilmImageName();
    for (UXKnob* control : knobs)
        setupKnob(*control, sample, film);
}

void StompControllerBase::setupButtonsConnections()
{
    for (UXButton* control : buttons)
        setHoldAction(*control);
}

void StompControllerBase::setupSlidersConnections()
{
    for (UXButton* control : sliders)
        setHoldAction(*control);
}

void StompControllerBase::engineValuesToControls()
{
    // One view of the section serves the whole fill. A double tap is given the parameter's
    // default, so it returns the control to the model's own setting.
    const SectionView view = core->section(section);
    const auto fill = [&view](UXButton& control)
    {
        const ParamId id(control.tag());
        control.setValue(view.value(id));
        control.setDoubleTapSetsValue(view.defaultValue(id));
    };
    for (UXKnob* control : knobs)
    {
        fill(*control);
        control->displayValueText = view.displayText(ParamId(control->tag()));
    }
    for (UXButton* control : buttons)
        fill(*control);
    // Has to follow the fill of the buttons, since the LED is derived from the first button's
    // state.
    updateOnOffLed();
    for (UXButton* control : sliders)
        fill(*control);
}

void StompControllerBase::updateOnOffLed()
{
    if (onOffLed && !buttons.empty()) onOffLed->setVisible(!buttons.front()->isHighlighted());
}

void StompControllerBase::addObservers()
{
    // Builds a handler that passes on the parameter id only when the notification names this
    // panel's section. The engine and MIDI notifications use different keys, hence the two key
    // arguments. A missing section or parameter reads as -1. The section is read through `this` on
    // delivery, not copied when the handler is made.
    const auto forSection = [this](Platform::NotificationKey<int64_t> sectionKey,
                                   Platform::NotificationKey<int64_t> parameterKey, void (StompControllerBase::*react)(int))
    {
        return [=, this](const Platform::Notification& n)
        {
            if (n.userInfo.get(sectionKey, -1) == index(section)) (this->*react)(int(n.userInfo.get(parameterKey, -1)));
        };
    };
    observers.observe(names::Engine::modelParameterChanged,
                      forSection(names::Engine::sectionIndex, names::Engine::parameter,
                                 &StompControllerBase::onMidiGuiParameterChanged));
    observers.observe(names::Midi::guiParameterChanged, forSection(names::Midi::section, names::Midi::parameter,
                                                                   &StompControllerBase::onMidiGuiParameterChanged));
    observers.observe(names::Midi::guiParameterAutomatedChanged,
                      forSection(names::Midi::section, names::Midi::parameter,
                                 &StompControllerBase::onMidiGuiParameterAutomated));
}

void StompControllerBase::removeObservers()
{
    observers.removeAll();
}

void StompControllerBase::onKnob(UXButton& control)
{
    const ParameterRef moved = parameter(control.tag());
    // The change is sent first; the texts shown afterwards come from the section, not from the
    // control's raw value.
    core->apply(ParameterChange::set(moved, control.value()));
    core->postDisplayTextNotificationForParameter(moved);
    if (auto* knobControl = dynamic_cast<UXKnob*>(&control))
        knobControl->displayValueText = core->section(section).displayText(moved.id);
}

void StompControllerBase::onButton(UXButton& control)
{
    // Without buttons there is no front to compare with, and nothing is sent.
    if (buttons.empty()) return;
    if (control.tag() == buttons.front()->tag()) updateOnOffLed();
    core->apply(ParameterChange::set(parameter(control.tag()), control.value()));
}

void StompControllerBase::onSlider(UXButton& control)
{
    const ParameterRef moved = parameter(control.tag());
    core->apply(ParameterChange::set(moved, control.value()));
    core->postDisplayTextNotificationForParameter(moved);
    // Only these two cursor types show a value text. The static cast relies on both of them being
    // a `UXCursor`; another kind of slider just sends its value.
    if (dynamic_cast<UXLevelCursor*>(&control) || dynamic_cast<UXLevelCursorVerticalBottom*>(&control))
        static_cast<UXCursor&>(control).setDisplayValueText(core->section(section).displayText(moved.id));
}

void StompControllerBase::onHoldTimeOut(UXButton& control)
{
    Controllers& midi = midiManager();
    // A learn already under way is left alone, so holding a second control does not move it to
    // another parameter.
    if (!midi.midiLearnActive()) midi.midiLearnStartSection(index(section), control.tag());
}

void StompControllerBase::onMidiGuiParameterChanged(int parameterId)
{
    const SectionView view = core->section(section);
    const ParamId id(parameterId);
    // Switch parameters are looked up among the buttons only, and end here even when no control
    // matches. The value is snapped first: 0.5 shows as off, 0.51 as on.
    if (view.isSwitch(id))
    {
        UXButton* control = withTag(buttons, parameterId);
        // Catches a footswitch that is connected but not in `buttons`, as the list can be built
        // differently by an override of `loadButtonsArray`.
        if (!control && onOffSwitch && onOffSwitch->tag() == parameterId) control = onOffSwitch;
        if (control) control->setValue(stateValue(view.value(id)));
        if (!buttons.empty() && buttons.front()->tag() == parameterId) updateOnOffLed();
        return;
    }
    UXButton* control = withTag(knobs, parameterId);
    if (!control) control = withTag(sliders, parameterId);
    if (control)
    {
        control->setValue(view.value(id));
        control->repaint();
    }
}

// A MIDI binding counts by itself. A foot controller association counts only while such
// associations are enabled or the parameter is on the external pedal. A parameter with an
// association alone, not on the pedal and with associations disabled, is therefore not automated.
bool StompControllerBase::parameterIsAutomated(int parameterId) const
{
    Controllers& midi = midiManager();
    const bool bound = midi.getMidiAssociationForParameter(parameter(parameterId)).has_value();
    if (!midi.getSkyplankAssociationForParameter(parameter(parameterId))) return bound;
    return bound || midi.isSkyplankExternalPedalAssociatedToParameter(parameter(parameterId)) ||
           midi.skyplankAssociationsEnabled();
}

// Expects a parameter that `parameterIsAutomated` accepts, as `tint` checks first: one without any
// binding would also get `midiTint`. The foot controller test matches the one there, so a dormant
// association beside a MIDI binding gives the MIDI colour, and an active one gives the combined
// colour.
juce::Colour StompControllerBase::colorForAutomatedParameter(int parameterId) const
{
    Controllers& midi = midiManager();
    const ParameterRef bound = parameter(parameterId);
    const bool footController = midi.getSkyplankAssociationForParameter(bound) &&
                                (midi.skyplankAssociationsEnabled() ||
                                 midi.isSkyplankExternalPedalAssociatedToParameter(bound));
    if (!footController) return midiTint;
    return midi.getMidiAssociationForParameter(bound) ? midiAndFootControllerTint : footControllerTint;
}

void StompControllerBase::onMidiGuiParameterAutomated(int parameterId)
{
    // Here a switch parameter without a matching button goes on to the knobs and sliders, unlike
    // in `onMidiGuiParameterChanged`, so a control of another kind with that tag is still tinted.
    UXButton* control = core->section(section).isSwitch(ParamId(parameterId)) ? withTag(buttons, parameterId) : nullptr;
    if (!control) control = withTag(knobs, parameterId);
    if (!control) control = withTag(sliders, parameterId);
    if (control) tint(*control, parameterId);
}

float StompControllerBase::engineValue(int id) const
{
    return core->section(section).value(ParamId(id));
}

void StompControllerBase::write(int id, float value)
{
    core->apply(ParameterChange::set(parameter(id), value));
}

void StompControllerBase::tint(UXButton& control, int parameterId) const
{
    const bool automated = parameterIsAutomated(parameterId);
    const juce::Colour colour = automated ? colorForAutomatedParameter(parameterId) : juce::Colours::transparentBlack;
    control.colorHighlight = colour;
    control.colorNormal = colour;
    control.setUseColorHighlight(false);
    control.setUseColorHighlight(automated);
}
