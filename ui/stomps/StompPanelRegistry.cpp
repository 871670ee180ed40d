#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompPanelClasses.h"

#include <algorithm>

std::unique_ptr<StompControllerBase> makeStompPanel(std::string_view className)
{
    for (const auto family : {pedalPanelClasses, tempoPanelClasses, selectorPanelClasses, filmStripPanelClasses})
    {
        const std::span<const StompPanelClass> classes = family();
        const auto found =
            std::ranges::find_if(classes, [className](const StompPanelClass& c) { return c.name == className; });
        if (found != classes.end()) return found->make();
    }
    return nullptr;
}
