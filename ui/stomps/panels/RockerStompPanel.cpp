/*
 * Builds and runs a rocker pedal's panel from its RockerRow. loadView makes the controls the row
 * asks for and leaves the other pointers null, and later methods test either the pointer or the
 * row's ids. The slider has no stored mode of its own: choosing a position writes the bypass, auto
 * and tilt switches, and a refresh derives the position back from them. Tilt readings move the
 * rocker while the tilt switch is on. Layout runs last, since overlays and the gate lamp take
 * their places from controls already laid out.
 */
#include "ui/stomps/panels/RockerStompPanel.h"

#include "app/core/AppManager.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/ControlOfTag.h"
#include "ui/stomps/panels/PedalPanelParts.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace names = Platform::Notifications;

// The mode slider's drag: points per position, along the slider.
constexpr float sliderRatio = 50.0f;
// Tilt readings are shown in steps of 1/64, smoothed: each reading moves the rocker 40 % of the way.
constexpr double tiltSteps = 64.0;
constexpr double tiltKeep = 0.6;

// The bands of the panel, as fractions of its height: the slider, the dials and switches, the rocker.
constexpr float sliderBand = 0.12f, controlsBand = 0.30f, rockerBottom = 0.84f;
} // namespace

RockerStompPanel::RockerStompPanel(const RockerRow& row) : PedalStompPanel(row.model), pedal(row) {}

void RockerStompPanel::loadView()
{
    // The picture is added first so that it lies behind the controls. Outlet 0 is the rocker, then
    // come the slider, if there is one, and the dials.
    addModelPanelImage();
    makeKnob(0, 0);
    int outlet = 1;
    if (pedal.hasSlider())
    {
        slider = &makeKnob(outlet++, pedal.proxyId);
        slider->prefersIntegerControlValues = true;
        slider->prefersHorizontalMovements = true;
        slider->mouseToControlRatio = sliderRatio;
    }
    for (const TagFilm& dial : pedal.dials)
        makeKnob(outlet++, dial.tag);
    size_t next = 0;
    for (const int tag : pedal.switches)
    {
        UXButton& made = show(PedalPanelParts::toggle(tag));
        // Beside a slider, switches stay out of the base's array, so they need their own callback
        // and hold action, and other methods find them through sideSwitch. Without a slider they
        // go into the base's array and use its handling.
        if (pedal.hasSlider())
        {
            made.onValueChanged = [this, &made] { onSideSwitch(made); };
            setHoldAction(made);
            ownSwitches.push_back(&made);
            continue;
        }
        connect(made, &StompControllerBase::onButton);
        switches[next++] = &made;
    }
    if (pedal.footswitchId >= 0)
    {
        onOffSwitch = &show(PedalPanelParts::footswitch(pedal.footswitchId));
        connect(*onOffSwitch, &StompControllerBase::onButton);
    }
    onOffLed = &show(PedalPanelParts::lamp());
    if (pedal.choice.switchTag >= 0)
    {
        // Added after the dials so that the overlays are drawn over them. They let clicks through,
        // so showChoice also has to turn off the inactive dial's touches.
        firstOverlay = &show(PedalPanelParts::image("WharmonatorKnobDisable"));
        secondOverlay = &show(PedalPanelParts::image("WharmonatorKnobDisable"));
        auto label = std::make_unique<juce::Label>();
        label->setJustificationType(juce::Justification::centred);
        label->setFont(appFont(16.0f, true));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        choiceLabel = &show(std::move(label));
    }
    if (pedal.gate.switchTag >= 0) gateLed = &show(PedalPanelParts::lamp());
}

UXKnob& RockerStompPanel::makeKnob(int outlet, int tag)
{
    UXKnob& made = show(std::make_unique<UXKnob>());
    made.setTag(tag);
    connect(made, &StompControllerBase::onKnob);
    knob[size_t(outlet)] = &made;
    return made;
}

// Gives null when no switch beside the slider has the tag, as in rows without a slider, whose
// switches are held in the base's array.
UXButton* RockerStompPanel::sideSwitch(int tag) const
{
    const auto found = std::ranges::find_if(ownSwitches, [tag](const UXButton* s) { return s->tag() == tag; });
    return found == ownSwitches.end() ? nullptr : *found;
}

void RockerStompPanel::setupKnobsConnections()
{
    // The base's setup comes first so that the row's drag ratio and films are the ones that
    // remain.
    StompControllerBase::setupKnobsConnections();
    UXKnob& rocker = *knob[0];
    if (pedal.pedalRatio > 0.0f) rocker.mouseToControlRatio = pedal.pedalRatio;
    if (slider)
    {
        slider->useMappedImagesWithSample(pedal.sliderSample, pedal.sliderFilm, false);
        slider->displaceFilmForCurrentValue();
    }
    for (const TagFilm& dial : pedal.dials)
        if (UXKnob* shown = knobWithTag(dial.tag))
        {
            shown->useMappedImagesWithSample(dial.sample, dial.film, false);
            shown->displaceFilmForCurrentValue();
        }
}

void RockerStompPanel::engineValuesToControls()
{
    StompControllerBase::engineValuesToControls();
    // The slider is tagged with the proxy's id, but its position has to come from the folded
    // switches, so it is set after the base's refresh.
    if (slider) showPosition(positionFromEngine());
    for (UXButton* side : ownSwitches)
        side->setValue(stateValue(engineValue(side->tag())));
    // Follows the loop above because showChoice reads the switch control's value, not the
    // engine's.
    if (pedal.choice.switchTag >= 0) showChoice();
    if (pedal.gate.switchTag >= 0) showGate();
}

void RockerStompPanel::addObservers()
{
    StompControllerBase::addObservers();
    // Rows without a tilt switch never create the observer; removeObservers can reset it either
    // way.
    if (!pedal.followsTilt()) return;
    tiltObserver.emplace();
    tiltObserver->observe(names::Core::wahTiltChanged, this, &RockerStompPanel::tiltChanged);
}

void RockerStompPanel::removeObservers()
{
    StompControllerBase::removeObservers();
    tiltObserver.reset();
}

void RockerStompPanel::onKnob(UXButton& control)
{
    // The slider's value is a position, not a parameter value, so it goes to modeChosen and skips
    // the base's knob handling.
    if (&control == slider)
    {
        modeChosen(int(slider->value()));
        return;
    }
    StompControllerBase::onKnob(control);
    const DialChoice& choice = pedal.choice;
    if (control.tag() == choice.firstDial || control.tag() == choice.secondDial) updateChoiceLabel(control.tag());
}

void RockerStompPanel::onSideSwitch(UXButton& control)
{
    // These switches bypass the base's onButton, so the engine is written here.
    write(control.tag(), control.value());
    if (control.tag() == pedal.choice.switchTag) showChoice();
}

void RockerStompPanel::onMidiGuiParameterChanged(int parameter)
{
    const DialChoice& choice = pedal.choice;
    if (choice.switchTag >= 0)
    {
        // Only the dial the switch shows active follows the engine.
        const bool second = sideSwitch(choice.switchTag)->value() != 0.0f;
        // Returning this early also leaves the label alone. On the pitch pedal (switch 4, dials 1
        // and 2), a report of parameter 2 is dropped while the switch is at 0.
        if ((parameter == choice.firstDial && second) || (parameter == choice.secondDial && !second)) return;
    }
    StompControllerBase::onMidiGuiParameterChanged(parameter);
    const std::vector<int> folded = pedal.foldedIds();
    // A proxy report is a request, so it writes the folded switches. A report of one of those
    // switches only redraws the slider, since writing from there would answer a report with more
    // writes.
    if (slider && parameter == pedal.proxyId)
        modeChosen(pedal.positionForProxy(engineValue(parameter)));
    else if (slider && std::ranges::find(folded, parameter) != folded.end())
        showPosition(positionFromEngine());
    if (UXButton* side = sideSwitch(parameter)) side->setValue(stateValue(engineValue(parameter)));
    if (parameter == choice.switchTag) showChoice();
    if (parameter == choice.firstDial || parameter == choice.secondDial) updateChoiceLabel(parameter);
    if (parameter == pedal.gate.switchTag) showGate();
}

void RockerStompPanel::onMidiGuiParameterAutomated(int parameter)
{
    StompControllerBase::onMidiGuiParameterAutomated(parameter);
    // The slider stands for the bypass too: it shows the bypass's binding.
    if (slider && parameter == pedal.bypassId) tint(*slider, parameter);
    if (UXButton* side = sideSwitch(parameter)) tint(*side, parameter);
}

void RockerStompPanel::modeChosen(int position)
{
    // The position is held within the row's modes, so the lookup cannot run past the list.
    const PedalMode mode = pedal.positions[size_t(std::clamp(position, 0, int(pedal.positions.size()) - 1))];
    // At most one folded switch ends up at 1. With bypass 5, auto 3 and tilt 4, choosing autoWah
    // writes 0, 1 and 0 in that order; manual matches none and writes 0 to all three. Ids of -1
    // are skipped.
    for (const auto& [id, meaning] : {std::pair{pedal.bypassId, PedalMode::off},
                                     std::pair{pedal.autoId, PedalMode::autoWah},
                                     std::pair{pedal.tiltId, PedalMode::tilt}})
        if (id >= 0) write(id, mode == meaning ? 1.0f : 0.0f);
    showPosition(position);
}

void RockerStompPanel::showPosition(int position)
{
    slider->setValue(float(position));
    // The mode is looked up from the value the slider now holds, so the lamp and the rocker agree
    // with what it shows.
    const PedalMode mode = pedal.positions[size_t(int(slider->value()))];
    onOffLed->setVisible(mode != PedalMode::off);
    // In tilt mode the rocker refuses touches, because tiltChanged sets it from the readings.
    knob[0]->setInterceptsMouseClicks(mode != PedalMode::tilt, false);
}

int RockerStompPanel::positionFromEngine() const
{
    // Manual has no switch of its own: it is what remains when none of the three is on. If several
    // are on, bypass wins over auto, and auto over tilt.
    PedalMode mode = PedalMode::manual;
    if (isOn(pedal.bypassId))
        mode = PedalMode::off;
    else if (isOn(pedal.autoId))
        mode = PedalMode::autoWah;
    else if (isOn(pedal.tiltId))
        mode = PedalMode::tilt;
    const auto found = std::ranges::find(pedal.positions, mode);
    // A mode missing from the row's list falls back to position 0, which is off in the lists the
    // rows use.
    return found == pedal.positions.end() ? 0 : int(found - pedal.positions.begin());
}

void RockerStompPanel::showChoice()
{
    const DialChoice& choice = pedal.choice;
    // A row with a choice must also have a slider, because only then is its switch among those
    // sideSwitch searches. Both dials must exist as well, as they are used below without a test.
    const bool second = sideSwitch(choice.switchTag)->value() != 0.0f;
    UXKnob* first = knobWithTag(choice.firstDial);
    UXKnob* other = knobWithTag(choice.secondDial);
    firstOverlay->setAlpha(second ? 1.0f : 0.0f);
    secondOverlay->setAlpha(second ? 0.0f : 1.0f);
    first->setInterceptsMouseClicks(!second, false);
    other->setInterceptsMouseClicks(second, false);
    // Sends the newly active dial through the touch path as if it had just been turned, which also
    // brings the label up to date.
    onKnob(second ? *other : *first);
}

void RockerStompPanel::updateChoiceLabel(int dial)
{
    const DialChoice& choice = pedal.choice;
    const std::span<const char* const> names = dial == choice.firstDial ? choice.firstNames : choice.secondNames;
    const int last = int(names.size()) - 1;
    // With five names, last is 4, so a dial at 0.5 gives int(2.0) = 2, the third name. The clamp
    // keeps values outside 0 to 1 on the end names.
    const int at = std::clamp(int(knobWithTag(dial)->value() * float(last)), 0, last);
    choiceLabel->setText(names[size_t(at)], juce::dontSendNotification);
}

void RockerStompPanel::showGate()
{
    // The value is truncated first, so 0.9 still counts as off.
    const bool on = int(engineValue(pedal.gate.switchTag)) > 0;
    gateLed->setVisible(on);
    knobWithTag(pedal.gate.dialTag)->setEnabled(on);
}

void RockerStompPanel::tiltChanged(const Platform::Notification& n)
{
    // The engine's tilt switch decides, not the slider, so readings that arrive in another mode
    // leave the rocker and the smoothed value untouched.
    if (!isOn(pedal.tiltId)) return;
    const double reading = n.userInfo.get(names::Core::tiltValue, 0.0);
    const double stepped = std::round(reading * tiltSteps) / tiltSteps;
    // A reading of 0.51 is rounded to 33/64 = 0.515625. Starting from 0, the rocker moves to about
    // 0.206, and the same reading again brings it to 0.33.
    smoothedTilt = float(double(smoothedTilt) * tiltKeep + stepped * (1.0 - tiltKeep));
    knob[0]->setValue(smoothedTilt);
}

void RockerStompPanel::resized()
{
    StompControllerBase::resized();
    // A resize can arrive before loadView has made the controls; viewDidLoad lays them out later.
    if (!knob[0]) return;
    const float scale = PedalPanelParts::scaleOf(*this);
    const float w = float(getWidth()), h = float(getHeight());
    if (slider) slider->setBounds(PedalPanelParts::centred({w * 0.5f, h * sliderBand * 0.5f}, 96, 26, scale));
    onOffLed->setBounds(PedalPanelParts::centred({w * 0.88f, h * sliderBand * 0.5f}, 16, 16, scale));
    std::vector<juce::Component*> row;
    // The rocker and the slider have places of their own; what is left shares one row, dials first
    // and then switches.
    for (UXKnob* dial : knob)
        if (dial && dial != knob[0] && dial != slider) row.push_back(dial);
    for (UXButton* toggle : switches)
        if (toggle) row.push_back(toggle);
    row.insert(row.end(), ownSwitches.begin(), ownSwitches.end());
    PedalPanelParts::layRow(row, {0.0f, h * sliderBand, w, h * (controlsBand - sliderBand)}, scale);
    // With nothing in the row, the rocker also takes the controls' band: on a panel 688 high its
    // area is about 495 high instead of 372, before the inset.
    const float rockerTop = row.empty() ? sliderBand : controlsBand;
    knob[0]->setBounds(juce::Rectangle<float>(0.0f, h * rockerTop, w, h * (rockerBottom - rockerTop))
                           .reduced(w * 0.08f, 4.0f)
                           .toNearestInt());
    // The middle of the strip below the rocker: (1 + 0.84) / 2 = 0.92 of the height.
    const juce::Point<float> foot{w * 0.5f, h * (1.0f + rockerBottom) * 0.5f};
    if (onOffSwitch) onOffSwitch->setBounds(PedalPanelParts::centred(foot, 50, 50, scale));
    if (choiceLabel)
    {
        // The overlays copy the dials' bounds, so this must come after layRow.
        firstOverlay->setBounds(knobWithTag(pedal.choice.firstDial)->getBounds());
        secondOverlay->setBounds(knobWithTag(pedal.choice.secondDial)->getBounds());
        choiceLabel->setBounds(juce::Rectangle<float>(0.0f, h * rockerBottom, w * 0.4f, h * (1.0f - rockerBottom))
                                   .toNearestInt());
    }
    if (gateLed)
    {
        // The gate's switch is looked up in the base's array, so a gate belongs to a row without a
        // slider. The lamp is centred 0.7 of the switch's height above the switch's centre, which
        // puts it over the top edge.
        const juce::Rectangle<int> gate = controlOfTag(switches, pedal.gate.switchTag)->getBounds();
        gateLed->setBounds(PedalPanelParts::centred(gate.getCentre().toFloat().translated(0.0f, -gate.getHeight() * 0.7f),
                                                    16, 16, scale));
    }
}
