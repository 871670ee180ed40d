/*
 * Draws each amp's panel off screen and hands the pictures to the grid base class. For one index
 * the model is loaded if the amp is built, then a temporary panel is made, sized, loaded,
 * snapshotted and dropped.
 */
#include "ui/amps/AmpContactSheet.h"

#include "app/core/AppManager.h"
#include "dsp/engine/ModelFactories.h"
#include "ui/amps/AmpControllerBase.h"
#include "ui/stomps/StompContactSheet.h"

namespace
{
// The tablet's amp area, drawn at half its points: the sheet's cells are far smaller.
constexpr int panelWidth = 1024, panelHeight = 320;
constexpr float pictureScale = 0.5f;

juce::Image drawPanel(AppManager& core, int model)
{
    // A failed load gives an invalid picture; an unbuilt amp skips the load and is still drawn.
    if (Models::ampModelEntry(model).isBuilt() && !StompContactSheet::load(core, model, Section::amp)) return {};
    std::unique_ptr<AmpControllerBase> panel = AmpControllerBase::ampForModel(model, core);
    if (!panel) return {};
    panel->setSize(panelWidth, panelHeight);
    panel->viewDidLoad();
    juce::Image picture = panel->createComponentSnapshot(panel->getLocalBounds(), true, pictureScale);
    // The panel is destroyed on return, so it must stop observing first.
    panel->removeObservers();
    return picture;
}
} // namespace

AmpContactSheet::AmpContactSheet(AppManager& core, Idiom idiom)
    : ContactSheet(StompContactSheet::drawEach(core, Section::amp, AmpControllerBase::modelCount,
                                               [&core](int model) { return drawPanel(core, model); }),
                   idiom == Idiom::tablet ? 6 : 3)
{
    setBounds(referenceBounds(idiom));
}
