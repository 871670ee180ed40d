/*
 * Every change of position or highlight passes through setInternalState, which picks the picture
 * again.
 */
#include "ui/amps/panels/PictureCycleSwitch.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/ImageTint.h"

void PictureCycleSwitch::setInternalState(int position)
{
    state = position;
    // A position outside the list is still stored, but the previous picture stays.
    if (state >= 0 && state < int(names.size())) showPicture(names[size_t(state)]);
}

void PictureCycleSwitch::showPicture(const std::string& name)
{
    NamedImage shown = ImageStore::shared().imageNamed(name);
    if (useColorHighlight()) shown = filledImage(shown, colorHighlight);
    setImage(State::normal, shown);
    setImage(State::highlighted, shown);
}

void PictureCycleSwitch::setUseColorHighlight(bool on)
{
    // Stored first because showPicture reads it; setting the same position again then adds or
    // drops the tint.
    storeUseColorHighlight(on);
    setInternalState(state);
}
