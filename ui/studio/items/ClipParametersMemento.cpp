/*
 * Copies six position fields out of a clip's item, so that a resize can keep computing from the
 * starting values while it overwrites the item.
 */
#include "ui/studio/items/ClipParametersMemento.h"

#include "daw/DawIdentifiers.h"

namespace IDs = QN::DAW::IDs;

void ClipParametersMemento::store(const QN::DAW::ProjectItem& clip)
{
    const auto read = [&](const juce::Identifier& key) { return float(double(clip.getProperty(key))); };
    playStartSample = read(IDs::playStartSample);
    playEndSample = read(IDs::playEndSample);
    waveStartSample = read(IDs::waveStartSample);
    waveEndSample = read(IDs::waveEndSample);
    fadeInSample = read(IDs::fadeInSample);
    fadeOutSample = read(IDs::fadeOutSample);
}
