#pragma once

#include "daw/ProjectItem.h"

// What one master send remembers per effect kind: its "Send" item holds the kind it last used, and one
// "SendEffect" child per kind holds the Input, Mix, Output and Adjust positions last used with that kind, so
// that switching back to a kind brings its settings back. Every write is unrecorded.
class SendEffectMemory
{
public:
    SendEffectMemory(QN::DAW::ProjectItem sendItem, int send);

    // The stored kind, or the kind of the send's default.
    int getCurrentEffect() const;
    void setCurrentEffect(int kind);
    // Stored on the child of the current kind.
    void storeValue(const juce::Identifier& key, float position);
    // The current kind's value of the key, or 1.
    float loadValue(const juce::Identifier& key) const;

private:
    QN::DAW::ProjectItem effectChild() const;

    QN::DAW::ProjectItem item;
    int sendIndex;
};
