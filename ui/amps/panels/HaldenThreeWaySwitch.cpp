#include "ui/amps/panels/HaldenThreeWaySwitch.h"

#include "ui/kit/ImageStore.h"
#include "ui/kit/ImageTint.h"

HaldenThreeWaySwitch::HaldenThreeWaySwitch()
{
    setInternalState(0);
}

void HaldenThreeWaySwitch::setInternalState(int position)
{
    state = position;
    if (state < 0 || state >= int(names.size())) return;
    NamedImage shown = ImageStore::shared().imageNamed(names[size_t(state)]);
    if (useColorHighlight()) shown = filledImage(shown, colorHighlight);
    setImage(State::normal, shown);
    setImage(State::highlighted, shown);
}

void HaldenThreeWaySwitch::nextState()
{
    setInternalState(state > 1 ? 0 : state + 1);
}

void HaldenThreeWaySwitch::setImageNames(std::vector<std::string> imageNames)
{
    names = std::move(imageNames);
    setInternalState(state);
}

void HaldenThreeWaySwitch::setUseColorHighlight(bool on)
{
    storeUseColorHighlight(on);
    setInternalState(state);
}
