// The amp panels whose body follows the channel and the bypass, and the valve preamp panel.
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"

std::span<const AmpPanelClass> channelBodyAmpPanelClasses()
{
    return {};
}
