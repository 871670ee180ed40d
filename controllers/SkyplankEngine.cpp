/*
 * Keeps the foot controller's state in memory: readiness, mode, one bank per mode and the lights.
 * A press reaches the listener only while the controller is ready and in control-change mode; the
 * toggled light supplies the value, and the control-change bank the index. Mode changes and
 * program-change bank steps are posted as notifications, control-change bank steps are not.
 */
#include "controllers/SkyplankEngine.h"

#include "controllers/FootswitchListener.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"

#include <algorithm>

namespace
{
std::unique_ptr<SkyplankEngine>& instance()
{
    static std::unique_ptr<SkyplankEngine> engine;
    return engine;
}
} // namespace

SkyplankEngine& SkyplankEngine::create(Platform::UserDefaults& defaults)
{
    instance() = std::make_unique<SkyplankEngine>(defaults);
    return *instance();
}

SkyplankEngine* SkyplankEngine::shared()
{
    return instance().get();
}

void SkyplankEngine::setConnected(bool on)
{
    ready = on;
    // The flag outlives a disconnection, and once it is stored later connections write nothing.
    if (!on || defaults.boolForKey(everConnectedKey)) return;
    defaults.set(everConnectedKey, true);
    defaults.synchronize();
}

void SkyplankEngine::footswitchPressed(int footswitch)
{
    if (!ready || programChangeMode || footswitch < 0 || footswitch >= footswitchCount) return;
    // The light doubles as the switch's state: a dark switch sends 127, the next press 0. In bank
    // 2, footswitch 1 sends on index 2 * 4 + 1 = 9.
    const bool lit = !leds[size_t(footswitch)];
    setLed(footswitch, lit);
    if (footswitches) footswitches->footswitchChanged(controlIndex(footswitch), lit ? 127 : 0);
}

void SkyplankEngine::setProgramChangeMode(bool on)
{
    auto& centre = Platform::NotificationCenter::shared();
    centre.post(Platform::Notifications::Skyplank::modeAboutToChange);
    programChangeMode = on;
    leds.fill(false);
    lastLed = footswitchCount;
    centre.post(Platform::Notifications::Skyplank::modeChanged);
}

void SkyplankEngine::handleBankUp()
{
    stepBank(1);
}

void SkyplankEngine::handleBankDown()
{
    stepBank(-1);
}

void SkyplankEngine::stepBank(int step)
{
    int& bank = programChangeMode ? programChangeBank : controlChangeBank;
    // At either end the clamp gives back the current bank, so a step down from 0 or up from 31
    // changes and posts nothing.
    const int next = std::clamp(bank + step, 0, lastBank);
    if (next == bank) return;
    bank = next;
    if (programChangeMode)
        Platform::NotificationCenter::shared().post(
            Platform::Notifications::Skyplank::programChangeBanksRange);
}

void SkyplankEngine::setLed(int footswitch, bool on)
{
    if (footswitch < 0 || footswitch >= footswitchCount) return;
    leds[size_t(footswitch)] = on;
    if (on) lastLed = footswitch;
}

bool SkyplankEngine::isLedOn(int footswitch) const
{
    return footswitch >= 0 && footswitch < footswitchCount && leds[size_t(footswitch)];
}
