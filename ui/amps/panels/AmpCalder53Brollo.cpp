/*
 * Lays a worn body and its mask over the front and drives their opacity from the version value in
 * the engine. A load sets the opacity directly, while a touch or a reported change animates
 * towards the same target.
 */
#include "ui/amps/panels/AmpCalder53Brollo.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/ViewAnimation.h"

namespace
{
constexpr AmpFrame wholeFront{0.0f, 0.0f, MovingPartAmpPanel::referenceWidth, 320.0f};
} // namespace

void AmpCalder53Brollo::loadView()
{
    MovingPartAmpPanel::loadView();
    // Under the controls: the worn front replaces the body, not the knobs.
    oldBodyMask = &addPicture(targetedStringVersion("Calder53BrolloOldBodyMask"), wholeFront, Layer::body);
    oldBody = &addPicture(targetedStringVersion("Calder53BrolloOldBody"), wholeFront, Layer::body);
}

// Any nonzero version counts as worn, and there is no partly worn target; values in between occur
// only during a fade.
float AmpCalder53Brollo::targetAlpha() const
{
    return engineValue(version) != 0.0f ? 1.0f : 0.0f;
}

void AmpCalder53Brollo::updateBackgroundImage()
{
    oldBody->setAlpha(targetAlpha());
    oldBodyMask->setAlpha(targetAlpha());
}

void AmpCalder53Brollo::updateBackgroundAnimation()
{
    animateAlpha(*oldBody, targetAlpha(), fadeMilliseconds);
    if (ImageStore::shared().idiom() == Idiom::phone) animateAlpha(*oldBodyMask, targetAlpha(), fadeMilliseconds);
}

void AmpCalder53Brollo::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    updateBackgroundImage();
}

void AmpCalder53Brollo::onButton(UXButton& control)
{
    MovingPartAmpPanel::onButton(control);
    // targetAlpha reads the engine and not the control, so the base has to handle the touch before
    // the fade starts.
    if (control.tag() == version) updateBackgroundAnimation();
}

void AmpCalder53Brollo::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    if (parameter == version) updateBackgroundAnimation();
}
