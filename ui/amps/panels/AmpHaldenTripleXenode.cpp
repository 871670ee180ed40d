/*
 * Supplies the panel's own valve picture sets to the inherited pictureFor, one per valve type.
 */
#include "ui/amps/panels/AmpHaldenTripleXenode.h"

std::string AmpHaldenTripleXenode::L6ValvesImageName() const
{
    return pictureFor(l6Valves);
}

std::string AmpHaldenTripleXenode::EL34ValvesImageName() const
{
    return pictureFor(el34Valves);
}
