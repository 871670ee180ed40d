/*
 * Writes the preset's binding elements with both association lists empty, since nothing is bound.
 */
#include "app/core/Controllers.h"

#include "app/storage/XmlUtils.h"

void IdleControllers::writeBindings(XmlUtils::Node& preset)
{
    XmlUtils::Node* bindings = preset.addChild("midibindings");
    bindings->addChild("associations");
    bindings->addChild("skyPlankassociations");
}
