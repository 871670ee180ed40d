// The panel base's layout records: controls made from a catalogue face's panel and kept at their places.
#include "ui/stomps/StompControllerBase.h"

#include "app/core/AppManager.h"
#include "app/core/ModelFace.h"
#include "dsp/engine/ModelRow.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnobTrigger.h"

#include <algorithm>

namespace
{
// The images of the switches and lamps the layout's controls draw.
constexpr const char* toggleOff = "ToggleOff";
constexpr const char* toggleOn = "ToggleOn";
constexpr const char* footswitchUp = "StompFootswitch";
constexpr const char* footswitchDown = "StompFootswitchDown";
constexpr const char* ledLit = "StompLedOn";
// A toggle is two thirds as wide as it is high; the LED, about a fifth of the footswitch, sits above it.
constexpr float toggleAspect = 2.0f / 3.0f;
constexpr float ledShare = 0.22f, ledRise = 0.75f;

// The positions of a selector: its choices' names, at least two.
int positionsOf(const Models::ModelRow* row, ParamId id)
{
    // Without a row or labels for the id a selector has 2 positions. One label also gives 2, five
    // labels give 5.
    if (!row) return 2;
    const auto labels = std::ranges::find(row->labels, id.value, &Models::ChoiceLabels::id);
    return labels == row->labels.end() ? 2 : std::max(int(labels->texts.size()), 2);
}

std::unique_ptr<UXButton> makeSwitch(const char* off, const char* on)
{
    auto control = std::make_unique<UXSwitch>();
    control->setImage(UXButton::State::normal, ImageStore::shared().imageNamed(off));
    control->setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed(on));
    return control;
}
} // namespace

// Needs `setup` first, since it reads the section through the core. Controls take outlets in the
// order of the record, so that order decides the positions in `knobs` and `buttons`. A `bypass`
// passed in wins over the id the section's model reports.
void StompControllerBase::loadLayout(const Panel& panel, std::span<const TagTouch> touches,
                                     std::optional<ParamId> bypass)
{
    addPanelImage(panel.image);
    const SectionView view = modelParametersDelegate().section(engineSection());
    for (const PanelControl& control : panel.controls)
        addControl(control, view, touches, bypass.value_or(view.bypassId()));
}

// Walks `knobs`, so it finds nothing before `loadKnobsArray`. It also has to run after
// `setupKnobsConnections`, which would put the shared film back on every knob. All knobs carrying
// a tag get its film.
void StompControllerBase::setupKnobFilms(std::span<const TagFilm> films)
{
    for (const TagFilm& tagFilm : films)
        for (UXKnob* control : knobs)
            if (control->tag() == tagFilm.tag)
                setupKnob(*control, tagFilm.sample, tagFilm.film, tagFilm.verticalThenHorizontal);
}

void StompControllerBase::addControl(const PanelControl& control, const SectionView& view,
                                     std::span<const TagTouch> touches, ParamId bypass)
{
    // Only a toggle can become the footswitch: a knob or selector with the bypass id stays what it
    // is.
    if (control.kind != ControlKind::toggle)
        addKnob(control, view, touches);
    else if (control.id == bypass)
        addFootswitch(control);
    else
        addToggle(control);
}

void StompControllerBase::addToggle(const PanelControl& control)
{
    // The outlets bound the number of toggles: once all 21 are taken, further ones are not made.
    if (switchCount == int(switches.size())) return;
    UXButton& toggle = own(makeSwitch(toggleOff, toggleOn));
    toggle.setTag(control.id.value);
    connect(toggle, &StompControllerBase::onButton);
    switches[size_t(switchCount++)] = &toggle;
    addAndMakeVisible(toggle);
    // A control of size 0.12 becomes 0.08 wide and 0.12 high, both in panel widths.
    place(toggle, control.x, control.y, control.size * toggleAspect, control.size);
}

void StompControllerBase::addFootswitch(const PanelControl& control)
{
    UXButton& footswitch = own(makeSwitch(footswitchUp, footswitchDown));
    footswitch.setTag(control.id.value);
    connect(footswitch, &StompControllerBase::onButton);
    onOffSwitch = &footswitch;
    addAndMakeVisible(footswitch);
    place(footswitch, control.x, control.y, control.size, control.size);
    auto& led = own(std::make_unique<juce::ImageComponent>());
    led.setImage(ImageStore::shared().imageNamed(ledLit).image);
    // The LED is a picture only; clicks on it go to whatever lies beneath.
    led.setInterceptsMouseClicks(false, false);
    onOffLed = &led;
    addAndMakeVisible(led);
    place(led, control.x, control.y, control.size * ledShare, control.size * ledShare, control.size * ledRise);
}

void StompControllerBase::addKnob(const PanelControl& control, const SectionView& view,
                                  std::span<const TagTouch> touches)
{
    // An entry in `touches` turns even a plain knob into a stepped selector, and its position
    // count takes precedence over the number of choice labels.
    const auto touch = std::ranges::find(touches, control.id.value, &TagTouch::tag);
    const bool selector = control.kind == ControlKind::selector || touch != touches.end();
    std::unique_ptr<UXKnob> made;
    if (selector)
    {
        auto trigger = std::make_unique<UXKnobTrigger>();
        trigger->triggerValuesCount =
            touch != touches.end() ? touch->positions : positionsOf(view.row(), control.id);
        trigger->useIntegerValues = view.holdsPlainNumber(control.id);
        made = std::move(trigger);
    }
    else
        made = std::make_unique<UXKnob>();
    if (touch != touches.end()) made->mouseToControlRatio = touch->mouseToControlRatio;
    // The panel takes ownership here, before the bare pointer goes into the outlet, the callback
    // and the placements.
    UXKnob& knobControl = own(std::move(made));
    knobControl.setTag(control.id.value);
    connect(knobControl, &StompControllerBase::onKnob);
    if (knobCount < int(knob.size())) knob[size_t(knobCount++)] = &knobControl;
    addAndMakeVisible(knobControl);
    place(knobControl, control.x, control.y, control.size, control.size);
}

// Stores a plain pointer, so the view has to live as long as the panel. Running `resized` at once
// puts the view in place without waiting for a size change; a view placed twice ends at its later
// place.
void StompControllerBase::place(juce::Component& view, float x, float y, float width, float height, float rise)
{
    placements.push_back({&view, x, y, width, height, rise});
    resized();
}

void StompControllerBase::resized()
{
    if (panelImage) panelImage->setBounds(getLocalBounds());
    const auto bounds = getLocalBounds().toFloat();
    for (const Placement& p : placements)
    {
        const float across = bounds.getWidth();
        // Only `y` is measured against the height; the rise is in widths. On a 200 by 300 panel, x
        // 0.5, y 0.8, size 0.3 and rise 0.1 give the centre (100, 240 - 20 = 220) and a 60 by 60
        // square at (70, 190).
        const juce::Point<float> centre{p.x * across, p.y * bounds.getHeight() - p.rise * across};
        p.view->setBounds(juce::Rectangle<float>(p.width * across, p.height * across).withCentre(centre).toNearestInt());
    }
}
