/*
 * Stores a switch in the unit before posting its notification, so that observers who read the
 * state back find the new value.
 */
#include "tools/tuners/TunerManager.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

namespace QN::ZRB::TK
{

void TunerManager::setActive(bool on)
{
    tuner.setActive(on);
    Platform::NotificationCenter::shared().post(Platform::Notifications::Tuner::activation);
}

void TunerManager::setMute(bool on)
{
    tuner.setMute(on);
    Platform::NotificationCenter::shared().post(tunerMuteNotification);
}

} // namespace QN::ZRB::TK
