/*
 * Switches the tuner before posting the notification, so a listener that reads the tuner finds the
 * new state.
 */
#include "dsp/engine/tuners/TunerManager.h"

#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"

namespace QN::ZRB::TK
{

void TunerManager::setActive(bool on)
{
    tuner.setActive(on);
    Platform::NotificationCenter::shared().post(Platform::Notifications::Tuner::activation);
}

} // namespace QN::ZRB::TK
