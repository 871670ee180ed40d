/*
 * Ties the finger mark of an XY pad to two engine parameters and keeps it to one axis when an
 * enable switch is on. A drag flows from the mark to the engine in `onMorphDrag`; engine values
 * flow back through `engineValuesToControls` and `placeFromEngine`; a value set on an invisible
 * knob moves the mark through `passKnobValue`. Switch presses reach `onXY`, while `followEnables`
 * derives the axis from the switches after loading or a report. `loadView` must run before the
 * refresh and the handlers, which use the switches unchecked.
 */
#include "ui/stomps/panels/StompMorph.h"

#include "ui/kit/UXSwitch.h"
#include "ui/stomps/panels/PedalPanelParts.h"

#include <cmath>
#include <utility>

StompMorph::StompMorph() : PedalStompPanel(modelIndex)
{
    // The tags tell `passKnobValue` which coordinate a knob stands for.
    fakeX.setTag(xId);
    fakeY.setTag(yId);
    for (CustomUXNotifierKnob* fake : {&fakeX, &fakeY})
        fake->passKnobValue = [this](CustomUXNotifierKnob& knob) { passKnobValue(knob); };
}

void StompMorph::loadView()
{
    addModelPanelImage();
    addAndMakeVisible(padView);
    fingerMark().onValueChanged = [this] { onMorphDrag(); };
    // The enable switches stand outside the base's buttons: holding one learns its axis, not the switch.
    xEnable = &show(PedalPanelParts::switchWith(xEnableId, "MorphAxisX", "MorphAxisXOn"));
    yEnable = &show(PedalPanelParts::switchWith(yEnableId, "MorphAxisY", "MorphAxisYOn"));
    for (const auto& [enable, axis] : {std::pair{xEnable, &fakeX}, std::pair{yEnable, &fakeY}})
    {
        connect(*enable, &StompControllerBase::onButton);
        // `learned` copies the pointer to the member knob, so the action stays valid after the
        // loop's own variables are gone.
        enable->setTimerAction([this, learned = axis] { onHoldTimeOut(*learned); }, holdToLearnSeconds);
    }
    onOffSwitch = &show(PedalPanelParts::footswitch(bypassId));
    connect(*onOffSwitch, &StompControllerBase::onButton);
    onOffLed = &show(PedalPanelParts::lamp());
}

void StompMorph::viewDidLoad()
{
    PedalStompPanel::viewDidLoad();
    followEnables();
}

void StompMorph::engineValuesToControls()
{
    StompControllerBase::engineValuesToControls();
    fakeX.setValue(engineValue(xId));
    fakeY.setValue(engineValue(yId));
    // Comes after the knobs are set: whatever their callbacks did to the mark, it ends at the
    // engine's position.
    placeFromEngine();
    xEnable->setValue(stateValue(engineValue(xEnableId)));
    yEnable->setValue(stateValue(engineValue(yEnableId)));
}

// The mark at the engine's X and Y, on whole points.
void StompMorph::placeFromEngine()
{
    const juce::Point<float> at = padView.pointFor(engineValue(xId), engineValue(yId));
    // Both coordinates round down: 110.7 becomes 110.
    fingerMark().setCentre({std::floor(at.x), std::floor(at.y)});
}

void StompMorph::onMorphDrag()
{
    const juce::Point<float> at = fingerMark().centre();
    write(xId, padView.xAt(at));
    write(yId, padView.yAt(at));
    // With exactly one axis enabled, its invisible knob keeps step with the drag. With both off,
    // neither knob is touched here.
    const bool xOn = xEnable->value() != 0.0f, yOn = yEnable->value() != 0.0f;
    if (xOn && !yOn) fakeX.setValue(padView.xAt(at));
    if (yOn && !xOn) fakeY.setValue(padView.yAt(at));
}

void StompMorph::onButton(UXButton& control)
{
    StompControllerBase::onButton(control);
    onXY(control);
}

void StompMorph::onXY(UXButton& enable)
{
    // `onButton` passes on the footswitch too, which leaves here.
    if (&enable != xEnable && &enable != yEnable) return;
    UIMovePoint& mark = fingerMark();
    if (enable.value() == 0.0f)
    {
        enable.setValue(0.0f);
        mark.allowedDirection = UIMovePoint::free;
        return;
    }
    // Pressing Y while X is on: `fakeY` takes the mark's Y, the X switch goes to 0, the engine
    // gets X 0 and Y 1, and the mark moves vertically.
    const bool vertical = &enable == yEnable;
    if (vertical)
        fakeY.setValue(padView.yAt(mark.centre()));
    else
        fakeX.setValue(padView.xAt(mark.centre()));
    (vertical ? xEnable : yEnable)->setValue(0.0f);
    // Both parameters are written, so that the engine holds the same exclusive pair as the
    // switches.
    write(xEnableId, vertical ? 0.0f : 1.0f);
    write(yEnableId, vertical ? 1.0f : 0.0f);
    mark.allowedDirection = vertical ? UIMovePoint::verticalOnly : UIMovePoint::horizontalOnly;
}

// The axis the mark moves on, from the enable switches as the engine holds them.
void StompMorph::followEnables()
{
    UIMovePoint& mark = fingerMark();
    // X is tested first: should the engine hold both switches on, the mark moves horizontally.
    if (xEnable->value() != 0.0f)
        mark.allowedDirection = UIMovePoint::horizontalOnly;
    else if (yEnable->value() != 0.0f)
        mark.allowedDirection = UIMovePoint::verticalOnly;
    else
        mark.allowedDirection = UIMovePoint::free;
}

void StompMorph::passKnobValue(CustomUXNotifierKnob& knob)
{
    const juce::Point<float> centre = fingerMark().centre();
    // The knob's value is passed for both axes, but just the coordinate of its own axis is used;
    // the other stays where the mark is.
    const juce::Point<float> at = padView.pointFor(knob.value(), knob.value());
    fingerMark().setCentre(knob.tag() == xId ? juce::Point<float>{at.x, centre.y} : juce::Point<float>{centre.x, at.y});
}

void StompMorph::onMidiGuiParameterChanged(int parameter)
{
    StompControllerBase::onMidiGuiParameterChanged(parameter);
    // Whichever parameter is reported, all of them are read again. `followEnables` comes last
    // because it reads the switches this call sets.
    engineValuesToControls();
    followEnables();
}

void StompMorph::onMidiGuiParameterAutomated(int parameter)
{
    StompControllerBase::onMidiGuiParameterAutomated(parameter);
    // The knobs for X and Y are not on screen, so the enable switches carry their automation tint.
    if (parameter == xId) tint(*xEnable, xId);
    if (parameter == yId) tint(*yEnable, yId);
}

void StompMorph::resized()
{
    StompControllerBase::resized();
    // A resize can come before `loadView` has made the views placed below.
    if (!xEnable) return;
    PedalPanelParts::place(padView, {0.5f, 0.33f}, 220, 220);
    const int markSide = juce::roundToInt(36.0f * PedalPanelParts::scaleOf(*this));
    fingerMark().setSize(markSide, markSide);
    // The pad has new bounds by now, so the mark is put back at the engine's position within them.
    placeFromEngine();
    UIMovePoint& mark = fingerMark();
    // On a pad 220 wide and high, X 0.25 gives an `xHold` of 55 and Y 0.25 a `yHold` of 165, since
    // Y counts upwards from the bottom.
    mark.xHold = double(padView.getWidth()) * double(engineValue(xId));
    mark.yHold = double(padView.getHeight()) * (1.0 - double(engineValue(yId)));
    PedalPanelParts::place(*xEnable, {0.3f, 0.66f}, 60, 28);
    PedalPanelParts::place(*yEnable, {0.7f, 0.66f}, 60, 28);
    PedalPanelParts::place(*onOffLed, {0.5f, 0.75f}, 16, 16);
    PedalPanelParts::place(*onOffSwitch, {0.5f, 0.87f}, 50, 50);
}
