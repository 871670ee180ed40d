/*
 * Extends the film-strip panel so that the controls kept in `extras` are treated like those of the
 * layout. Each override runs the base version first and then repeats the step over the extras:
 * films, hold actions, engine values, reported changes and tints. Searches by tag cover outlets
 * and extras together, while searches of the layout record supply the centres for replaced
 * controls and lamps.
 */
#include "ui/stomps/panels/SelectorStompPanel.h"

#include "app/core/AppManager.h"
#include "app/core/ModelFaces.h"
#include "ui/kit/ImageStore.h"
#include "ui/stomps/ControlOfTag.h"

#include <algorithm>

namespace
{
constexpr const char* lampLit = "LedOn";
constexpr const char* lampUnlit = "LedOff";
// A lamp is a sixteenth of the panel's width and stands just above its switch.
constexpr float lampSize = 0.0625f, lampRise = 0.75f;
} // namespace

void SelectorStompPanel::setupKnobsConnections()
{
    FilmStripStompPanel::setupKnobsConnections();
    for (UXButton* extra : extras)
        if (auto* extraKnob = dynamic_cast<UXKnob*>(extra))
        {
            // A film listed for the knob's own tag wins. Without one, the panel's film is used
            // only if the row has no setup of its own; otherwise the knob is left as it was.
            const auto own = std::ranges::find(row().filmsByTag, extra->tag(), &TagFilm::tag);
            if (own != row().filmsByTag.end())
                setupKnob(*extraKnob, own->sample, own->film, own->verticalThenHorizontal);
            else if (!row().hasOwnSetup())
                setupKnob(*extraKnob, knobsFilmSampleName(), knobsFilmImageName());
        }
}

void SelectorStompPanel::setupButtonsConnections()
{
    FilmStripStompPanel::setupButtonsConnections();
    for (UXButton* extra : extras)
        setHoldAction(*extra);
}

void SelectorStompPanel::engineValuesToControls()
{
    FilmStripStompPanel::engineValuesToControls();
    const SectionView view = modelParametersDelegate().section(engineSection());
    for (UXButton* extra : extras)
    {
        const ParamId id(extra->tag());
        extra->setValue(view.value(id));
        extra->setDoubleTapSetsValue(view.defaultValue(id));
    }
}

void SelectorStompPanel::onMidiGuiParameterChanged(int parameterId)
{
    FilmStripStompPanel::onMidiGuiParameterChanged(parameterId);
    const SectionView view = modelParametersDelegate().section(engineSection());
    const ParamId id(parameterId);
    for (UXButton* extra : extras)
        if (extra->tag() == parameterId)
        {
            // A switch parameter passes through stateValue, while a dial takes the value as it is.
            // The loop does not stop at a match, so extras that share a tag all follow the report.
            extra->setValue(view.isSwitch(id) ? stateValue(view.value(id)) : view.value(id));
            extra->repaint();
        }
}

void SelectorStompPanel::onMidiGuiParameterAutomated(int parameterId)
{
    FilmStripStompPanel::onMidiGuiParameterAutomated(parameterId);
    for (UXButton* extra : extras)
        if (extra->tag() == parameterId) tint(*extra, parameterId);
}

UXButton* SelectorStompPanel::controlWithTag(int tag) const
{
    // Outlets are gathered without a null check, so an empty one reaches controlOfTag as a null
    // entry.
    std::vector<UXButton*> all(knob.begin(), knob.end());
    all.insert(all.end(), switches.begin(), switches.end());
    all.push_back(onOffSwitch);
    all.insert(all.end(), slider.begin(), slider.end());
    all.insert(all.end(), extras.begin(), extras.end());
    return controlOfTag(all, tag);
}

const PanelControl* SelectorStompPanel::layoutControl(int id) const
{
    const ModelFace* face = ModelFaces::of({Catalogue::effects, row().model});
    // A model without a face has no layout to search; callers get null, and placeAtLayout then
    // leaves the view where it is.
    if (!face) return nullptr;
    const auto found = std::ranges::find(face->panel.controls, ParamId(id), &PanelControl::id);
    return found == face->panel.controls.end() ? nullptr : &*found;
}

void SelectorStompPanel::placeAtLayout(juce::Component& view, int id, float width, float height)
{
    if (const PanelControl* at = layoutControl(id)) place(view, at->x, at->y, width, height);
}

juce::ImageComponent& SelectorStompPanel::addLight(int below)
{
    auto& light = own(std::make_unique<juce::ImageComponent>());
    light.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(light);
    // The rise is three quarters of the control's size: a size of 0.2 gives 0.15. Without such a
    // control the lamp is still made and returned, but not placed.
    if (const PanelControl* at = layoutControl(below))
        place(light, at->x, at->y, lampSize, lampSize, at->size * lampRise);
    showLight(light, false);
    return light;
}

void SelectorStompPanel::showLight(juce::ImageComponent& light, bool lit, bool hideWhenOff)
{
    light.setImage(ImageStore::shared().imageNamed(lit ? lampLit : lampUnlit).image);
    // With hideWhenOff at its default an unlit lamp disappears; with false it stays and shows the
    // unlit image.
    light.setVisible(lit || !hideWhenOff);
}
