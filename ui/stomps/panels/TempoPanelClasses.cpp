#include "ui/stomps/StompPanelClasses.h"

std::span<const StompPanelClass> tempoPanelClasses()
{
    return {};
}
