// The amp panels with moving parts, meters and lamps, stepped selectors and an effects section.
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"

std::span<const AmpPanelClass> movingPartAmpPanelClasses()
{
    return {};
}
