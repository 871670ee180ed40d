/*
 * Replaces the current position's image with a tinted one, for both button states, whenever the
 * colour highlight is on.
 */
#include "ui/amps/panels/AmblerThreeWaySwitch.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/ImageTint.h"

void AmblerThreeWaySwitch::setInternalState(int state)
{
    UXThreeWaySwitch::setInternalState(state);
    if (state < 0 || state >= int(imageNames().size()) || !useColorHighlight()) return;
    const NamedImage tinted = filledImage(ImageStore::shared().imageNamed(imageNames()[size_t(state)]), colorHighlight);
    setImage(State::normal, tinted);
    setImage(State::highlighted, tinted);
}

void AmblerThreeWaySwitch::setUseColorHighlight(bool on)
{
    // The flag must be stored first, because setInternalState reads it when choosing the image.
    storeUseColorHighlight(on);
    setInternalState(internalState());
}
