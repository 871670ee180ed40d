#include "ui/main/learn/MidiLiveAssociation.h"

#include "controllers/Controllers.h"

// Until the panel is drawn: its message box alone.
struct MidiLiveAssociation::Parts
{
    explicit Parts(Controllers& manager) : midi(manager) {}
    Controllers& midi;
    juce::Component box;
};

MidiLiveAssociation::MidiLiveAssociation(Controllers& midiManager)
    : parts(std::make_unique<Parts>(midiManager))
{
    addAndMakeVisible(parts->box);
}

MidiLiveAssociation::~MidiLiveAssociation() = default;

juce::Component& MidiLiveAssociation::mpNotificationView() { return parts->box; }

void MidiLiveAssociation::hideTimed()
{
    juce::Component::SafePointer<juce::Component> self(this);
    juce::Timer::callAfterDelay(hideDelayMs, [self] {
        if (self && self->getParentComponent()) self->getParentComponent()->removeChildComponent(self);
    });
}
