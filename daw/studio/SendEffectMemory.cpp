/*
 * Reads and writes one send's remembered positions, always through the child whose index is the
 * current effect kind.
 */
#include "daw/studio/SendEffectMemory.h"

#include "daw/studio/MasterFxParameters.h"

namespace P = MasterFxParameters;

SendEffectMemory::SendEffectMemory(QN::DAW::ProjectItem sendItem, int send)
    : item(std::move(sendItem)), sendIndex(send)
{
}

int SendEffectMemory::getCurrentEffect() const
{
    const int key = P::sendKeyIndex(sendIndex, P::sendEffect);
    // The stored property is the kind itself, not a position, so only the default needs scaling by
    // 8 and cutting to a whole number.
    if (!item.hasProperty(P::key(key))) return int(8.0f * P::normalisedDefault(key));
    return int(item.getProperty(P::key(key)));
}

void SendEffectMemory::setCurrentEffect(int kind)
{
    item.setProperty(P::key(P::sendKeyIndex(sendIndex, P::sendEffect)), kind, false);
}

QN::DAW::ProjectItem SendEffectMemory::effectChild() const
{
    return item.getChild(getCurrentEffect());
}

void SendEffectMemory::storeValue(const juce::Identifier& key, float position)
{
    auto child = effectChild();
    if (child.isValid()) child.setProperty(key, position, false);
}

float SendEffectMemory::loadValue(const juce::Identifier& key) const
{
    const auto child = effectChild();
    const int index = P::indexOf(key);
    // The cut to a whole number keeps a default position of 1 and turns anything between 0 and 1
    // into 0.
    const float fallback = index < 0 ? 1.0f : float(int(P::normalisedDefault(index)));
    return child.isValid() ? float(child.getPropertyOr(key, fallback)) : fallback;
}
