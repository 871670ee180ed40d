#include "ui/stomps/StompPanelClasses.h"

std::span<const StompPanelClass> selectorPanelClasses()
{
    return {};
}
