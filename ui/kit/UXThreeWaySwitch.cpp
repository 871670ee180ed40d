/*
 * Steps through a list of images, giving both button states the same one so that lighting the
 * control leaves its look unchanged.
 */
#include "ui/kit/UXThreeWaySwitch.h"

#include "ui/kit/ImageStore.h"

#include <algorithm>

void UXThreeWaySwitch::setInternalState(int newState)
{
    state = newState;
    // An out-of-range state stays stored, but the previous image remains.
    if (state < 0 || state >= static_cast<int>(names.size())) return;
    const NamedImage shown = ImageStore::shared().imageNamed(names[static_cast<size_t>(state)]);
    setImage(State::normal, shown);
    setImage(State::highlighted, shown);
}

void UXThreeWaySwitch::nextState()
{
    const int count = static_cast<int>(names.size());
    setInternalState(state + 1 < count ? state + 1 : 0);
}

void UXThreeWaySwitch::previousState()
{
    const int count = static_cast<int>(names.size());
    setInternalState(state > 0 ? state - 1 : std::max(count - 1, 0));
}
