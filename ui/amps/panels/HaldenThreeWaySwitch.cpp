/*
 * Steps the switch by its state number, and sets that state again whenever the picture names
 * change.
 */
#include "ui/amps/panels/HaldenThreeWaySwitch.h"

HaldenThreeWaySwitch::HaldenThreeWaySwitch()
{
    setImageNames({up, centre, down});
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
