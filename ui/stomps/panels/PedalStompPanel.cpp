/*
 * Supplies the lookups pedal panels share, by model, parameter id or tag.
 */
#include "ui/stomps/panels/PedalStompPanel.h"

#include "app/core/AppManager.h"
#include "app/core/ModelFaces.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/ControlOfTag.h"
#include "ui/stomps/panels/PedalPanelParts.h"

#include <algorithm>

void PedalStompPanel::viewDidLoad()
{
    StompControllerBase::viewDidLoad();
    // The panel may have got its size before its controls existed, so they are placed now.
    resized();
}

void PedalStompPanel::addModelPanelImage()
{
    if (const ModelFace* face = ModelFaces::of({Catalogue::effects, shownModel})) addPanelImage(face->panel.image);
}

bool PedalStompPanel::isOn(int id) const
{
    // A negative id stops before the engine is read; 0.99 truncates to 0 and counts as off.
    return id >= 0 && int(engineValue(id)) == 1;
}

UXKnob* PedalStompPanel::knobWithTag(int tag) const
{
    return controlOfTag(knob, tag);
}
