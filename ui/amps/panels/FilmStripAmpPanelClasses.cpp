// The plain film-strip amp panels, and the channel and lamp panels.
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"

std::span<const AmpPanelClass> filmStripAmpPanelClasses()
{
    return {};
}
