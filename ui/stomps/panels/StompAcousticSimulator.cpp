/*
 * Swaps two knobs and a switch of the layout for thumb wheels and a slide switch, and snaps a
 * wheel when its type is reported. Each new control takes over the outlet slot and tag of the old
 * one. Searches by tag therefore find the wheel when a report comes in.
 */
#include "ui/stomps/panels/StompAcousticSimulator.h"

#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXSlideSwitch.h"
#include "ui/main/controls/WheelKnob.h"

namespace
{
// A wheel is twice as wide as high; the slide switch's frame is wider than its lever.
constexpr float wheelWidth = 0.26f, wheelHeight = 0.13f, slideWidth = 0.2f, slideHeight = 0.1f;
} // namespace

void StompAcousticSimulator::loadView()
{
    // The base goes first, because replaceOutlet can only swap controls that already stand in the
    // outlets.
    SelectorStompPanel::loadView();
    for (const int type : {topType, bodyType})
        replaceOutlet<WheelKnob>(knob, type, &StompControllerBase::onKnob, wheelWidth, wheelHeight);
    if (auto* slide = replaceOutlet<UXSlideSwitch>(switches, pickup, &StompControllerBase::onButton, slideWidth,
                                                   slideHeight))
    {
        slide->setImage(UXButton::State::normal, ImageStore::shared().imageNamed("SlideSwitchLever"));
        slide->setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed("SlideSwitchLeverOn"));
        slide->toggleHorizontalOnSet = true;
        slide->horizontalOn = UXSlideSwitch::Alignment::end;
        slide->horizontalOff = UXSlideSwitch::Alignment::start;
    }
}

void StompAcousticSimulator::onMidiGuiParameterChanged(int parameterId)
{
    SelectorStompPanel::onMidiGuiParameterChanged(parameterId);
    if (parameterId != topType && parameterId != bodyType) return;
    // The cast gives null when the layout had no knob to replace, and then there is nothing to
    // snap.
    if (auto* wheel = dynamic_cast<WheelKnob*>(controlWithTag(parameterId))) wheel->moveToSnappedValue();
}
