#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Controllers;

// The MIDI-learn panel: a dimmed cover of the whole screen (its owner gives it the screen's bounds) with a
// message box asking for a control to be moved. A tap anywhere on it cancels the learn, until `hideTimed`
// shows "Control received!" and takes the panel out of its parent 0.5 s later. Main thread only.
class MidiLiveAssociation : public juce::Component
{
public:
    static constexpr int hideDelayMs = 500;

    explicit MidiLiveAssociation(Controllers& midiManager);
    ~MidiLiveAssociation() override;

    // The message box, which the owner may turn and scale (the live screen's transform).
    juce::Component& mpNotificationView();
    void hideTimed();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
