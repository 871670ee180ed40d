#include "ui/stomps/StompPanelClasses.h"

std::span<const StompPanelClass> filmStripPanelClasses()
{
    return {};
}
