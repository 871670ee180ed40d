/*
 * Passes the notch settings on to the engine's module and copies them to and from one XML record
 * in the user defaults. Status and frequency are not kept here: getters and `saveState` read them
 * back from the module. Only the bypass has a copy in the manager. Loading goes through the same
 * setters the screens use, so stored values reach the module by the same path.
 */
#include "ui/stomps/feedkill/FeedKillManager.h"

#include "dsp/engine/FeedbackKiller.h"
#include "platform/base/XmlUtils.h"
#include "platform/services/UserDefaults.h"

#include <memory>
#include <string>

namespace
{
bool valid(int index)
{
    return index >= 0 && index < FeedKillManager::filterCount;
}

std::string statusKey(int index)
{
    return "status_" + std::to_string(index);
}

std::string frequencyKey(int index)
{
    return "frequency_" + std::to_string(index);
}

// The stored record's dictionary, or null when there is none or it does not read.
std::unique_ptr<XmlUtils::Node> storedRecord(const Platform::UserDefaults& defaults)
{
    const std::string stored = defaults.stringForKey(FeedKillManager::defaultsKey);
    if (stored.empty()) return nullptr;
    std::string error;
    return XmlUtils::parse(stored, error);
}
} // namespace

FeedKillManager::FeedKillManager(QN::ZRB::TK::FeedbackKiller& killer, Platform::UserDefaults& store)
    : module(killer), defaults(store)
{
    loadState();
}

void FeedKillManager::startMeasurement(bool start)
{
    module.startMeasurement(start);
}

bool FeedKillManager::isMeasuring() const
{
    return module.isMeasuring();
}

void FeedKillManager::setStatus(int status, int index)
{
    if (valid(index)) module.setNotchStatus(index, status);
}

void FeedKillManager::setFrequency(float hz, int index)
{
    if (valid(index)) module.setNotchFrequency(index, hz);
}

int FeedKillManager::getStatus(int index) const
{
    return valid(index) ? module.notchStatus(index) : 0;
}

float FeedKillManager::getFrequency(int index) const
{
    return valid(index) ? module.notchFrequency(index) : 0.0f;
}

void FeedKillManager::setActive(bool active)
{
    // `isActive` and `saveState` read this copy and never ask the module, so a bypass set on the
    // module directly would be neither shown nor saved.
    bypassed = !active;
    module.setBypassed(bypassed);
}

bool FeedKillManager::saveState()
{
    std::unique_ptr<XmlUtils::Node> record = storedRecord(defaults);
    // An unreadable record is replaced by a fresh dictionary, while a readable one is updated in
    // place.
    if (!record) record = std::make_unique<XmlUtils::Node>("dict");
    for (int i = 0; i < filterCount; ++i)
    {
        record->setChildInt(statusKey(i), getStatus(i));
        record->setChildFloat(frequencyKey(i), getFrequency(i));
    }
    record->setChildInt("bypass", bypassed ? 1 : 0);
    defaults.set(defaultsKey, record->toString());
    return defaults.synchronize();
}

void FeedKillManager::loadState()
{
    const std::unique_ptr<XmlUtils::Node> record = storedRecord(defaults);
    if (!record) return;
    for (int i = 0; i < filterCount; ++i)
    {
        setStatus(record->getChildInt(statusKey(i)), i);
        setFrequency(record->getChildFloat(frequencyKey(i)), i);
    }
    // The record stores bypass, the setter takes active, hence the comparison: a stored 1 gives
    // false, and 0 or a lacking key gives true.
    setActive(record->getChildInt("bypass") == 0);
}
