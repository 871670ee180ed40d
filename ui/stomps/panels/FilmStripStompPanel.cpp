#include "ui/stomps/panels/FilmStripStompPanel.h"

#include "app/core/AppManager.h"
#include "app/core/ModelFaces.h"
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

FilmStripStompPanel::FilmStripStompPanel(const FilmStripRow& row) : filmRow(row) {}

std::string FilmStripStompPanel::knobsFilmSampleName() const
{
    return filmRow.hasOwnSetup() ? std::string() : filmRow.sample;
}

std::string FilmStripStompPanel::knobsFilmImageName() const
{
    return filmRow.hasOwnSetup() ? std::string() : filmRow.film;
}

void FilmStripStompPanel::loadView()
{
    const ModelFace* face = ModelFaces::of({Catalogue::effects, filmRow.model});
    if (!face) return;
    addPanelImage(face->panel.image);
    const SectionView view = modelParametersDelegate().section(engineSection());
    for (const PanelControl& control : face->panel.controls)
        addControl(control, view);
}

void FilmStripStompPanel::addControl(const PanelControl& control, const SectionView& view)
{
    if (control.kind != ControlKind::toggle)
        addKnob(control, view);
    else if (control.id == view.bypassId())
        addFootswitch(control);
    else
        addToggle(control);
}

void FilmStripStompPanel::addToggle(const PanelControl& control)
{
    if (switchCount == int(switches.size())) return;
    UXButton& toggle = own(makeSwitch(toggleOff, toggleOn));
    toggle.setTag(control.id.value);
    connect(toggle, &StompControllerBase::onButton);
    switches[size_t(switchCount++)] = &toggle;
    addAndMakeVisible(toggle);
    place(toggle, control.x, control.y, control.size * toggleAspect, control.size);
}

void FilmStripStompPanel::addFootswitch(const PanelControl& control)
{
    UXButton& footswitch = own(makeSwitch(footswitchUp, footswitchDown));
    footswitch.setTag(control.id.value);
    connect(footswitch, &StompControllerBase::onButton);
    onOffSwitch = &footswitch;
    addAndMakeVisible(footswitch);
    place(footswitch, control.x, control.y, control.size, control.size);
    auto& led = own(std::make_unique<juce::ImageComponent>());
    led.setImage(ImageStore::shared().imageNamed(ledLit).image);
    led.setInterceptsMouseClicks(false, false);
    onOffLed = &led;
    addAndMakeVisible(led);
    place(led, control.x, control.y, control.size * ledShare, control.size * ledShare, control.size * ledRise);
}

void FilmStripStompPanel::addKnob(const PanelControl& control, const SectionView& view)
{
    const auto touch = std::ranges::find(filmRow.touches, control.id.value, &TagTouch::tag);
    const bool selector = control.kind == ControlKind::selector || touch != filmRow.touches.end();
    std::unique_ptr<UXKnob> made;
    if (selector)
    {
        auto trigger = std::make_unique<UXKnobTrigger>();
        trigger->triggerValuesCount =
            touch != filmRow.touches.end() ? touch->positions : positionsOf(view.row(), control.id);
        trigger->useIntegerValues = view.holdsPlainNumber(control.id);
        made = std::move(trigger);
    }
    else
        made = std::make_unique<UXKnob>();
    if (touch != filmRow.touches.end()) made->mouseToControlRatio = touch->mouseToControlRatio;
    UXKnob& knobControl = own(std::move(made));
    knobControl.setTag(control.id.value);
    connect(knobControl, &StompControllerBase::onKnob);
    if (knobCount < int(knob.size())) knob[size_t(knobCount++)] = &knobControl;
    addAndMakeVisible(knobControl);
    place(knobControl, control.x, control.y, control.size, control.size);
}

void FilmStripStompPanel::setupKnobsConnections()
{
    if (!filmRow.hasOwnSetup()) StompControllerBase::setupKnobsConnections();
    for (const TagFilm& tagFilm : filmRow.filmsByTag)
        for (UXKnob* control : knobs)
            if (control->tag() == tagFilm.tag)
                setupKnob(*control, tagFilm.sample, tagFilm.film, tagFilm.verticalThenHorizontal);
}

void FilmStripStompPanel::place(juce::Component& view, float x, float y, float width, float height, float rise)
{
    placements.push_back({&view, x, y, width, height, rise});
    resized();
}

void FilmStripStompPanel::resized()
{
    StompControllerBase::resized();
    const auto bounds = getLocalBounds().toFloat();
    for (const Placement& p : placements)
    {
        const float across = bounds.getWidth();
        const juce::Point<float> centre{p.x * across, p.y * bounds.getHeight() - p.rise * across};
        p.view->setBounds(juce::Rectangle<float>(p.width * across, p.height * across).withCentre(centre).toNearestInt());
    }
}
