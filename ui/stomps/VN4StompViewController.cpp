/*
 * Fixes the pedalboard's run to the sections stomp0 to stomp3 and leaves the carousel description
 * and panel offset at the base's defaults.
 */
#include "ui/stomps/VN4StompViewController.h"

VN4StompViewController::VN4StompViewController(AppManager& core, const StompViewControllerDataSource& dataSource,
                                               Idiom idiom)
    : StompViewController(core, dataSource, idiom, {Section::stomp0, Section::stomp1, Section::stomp2, Section::stomp3})
{
    setComponentID("VN4StompViewController");
}
