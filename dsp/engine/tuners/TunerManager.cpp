#include "dsp/engine/tuners/TunerManager.h"

#include "platform/NotificationCenter.h"

namespace QN::ZRB::TK
{

void TunerManager::setActive(bool on)
{
    tuner.setActive(on);
    Platform::NotificationCenter::shared().post(activationNotification);
}

} // namespace QN::ZRB::TK
