/*
 * Finds a panel class by name; the order of the families decides which duplicate wins.
 */
#include "ui/amps/AmpControllerBase.h"
#include "ui/amps/AmpPanelClasses.h"
#include "ui/stomps/PanelClassLookup.h"

std::unique_ptr<AmpControllerBase> makeAmpPanel(std::string_view className)
{
    return makeFromFamilies<AmpPanelClass>(
        className, {movingPartAmpPanelClasses, channelBodyAmpPanelClasses, filmStripAmpPanelClasses});
}
