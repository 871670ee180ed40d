#include "ui/stomps/panels/PedalStompPanel.h"

#include "app/core/AppManager.h"
#include "app/core/ModelFaces.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/panels/PedalPanelParts.h"

#include <algorithm>

void PedalStompPanel::viewDidLoad()
{
    StompControllerBase::viewDidLoad();
    resized();
}

void PedalStompPanel::addModelPanelImage()
{
    if (const ModelFace* face = ModelFaces::of({Catalogue::effects, shownModel})) addPanelImage(face->panel.image);
}

void PedalStompPanel::write(int id, float value)
{
    modelParametersDelegate().apply(ParameterChange::set(parameter(id), value));
}

float PedalStompPanel::engineValue(int id) const
{
    return modelParametersDelegate().section(engineSection()).value(ParamId(id));
}

bool PedalStompPanel::isOn(int id) const
{
    return id >= 0 && int(engineValue(id)) == 1;
}

UXKnob* PedalStompPanel::knobWithTag(int tag) const
{
    return PedalPanelParts::knobWithTag(knob, tag);
}

void PedalStompPanel::tint(UXButton& control, int id) const
{
    const bool automated = parameterIsAutomated(id);
    control.colorHighlight = automated ? colorForAutomatedParameter(id) : juce::Colours::transparentBlack;
    control.colorNormal = control.colorHighlight;
    control.setUseColorHighlight(false);
    control.setUseColorHighlight(automated);
}
