/*
 * Writes the empty bindings of idle controllers through a temporary binding of capacity zero.
 */
#include "controllers/Controllers.h"

#include "controllers/MidiBinding.h"

void IdleControllers::writeBindings(XmlUtils::Node& preset)
{
    MidiBinding(0, nullptr).writeXml(preset);
}
