/*
 * Turns a class name into a stomp panel by passing the four family functions to a shared lookup.
 */
#include "ui/stomps/PanelClassLookup.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompPanelClasses.h"

std::unique_ptr<StompControllerBase> makeStompPanel(std::string_view className)
{
    return makeFromFamilies<StompPanelClass>(
        className, {pedalPanelClasses, tempoPanelClasses, selectorPanelClasses, filmStripPanelClasses});
}
