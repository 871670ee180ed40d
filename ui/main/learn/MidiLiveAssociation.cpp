/*
 * Covers its parent while a MIDI control is awaited and tells the controllers to cancel when
 * tapped. The message box carries the one piece of state, whether the control was received, which
 * decides both the text painted and whether a tap still cancels. `hideTimed` sets that state and
 * then starts the delayed removal.
 */
#include "ui/main/learn/MidiLiveAssociation.h"

#include "controllers/Controllers.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/WidgetsColour.h"

#include <algorithm>

namespace
{
constexpr float coverAlpha = 0.6f;
constexpr int boxWidth = 420, boxHeight = 140, boxMargin = 20;

// The message box: a rounded panel with the request and the hint below it, or the confirmation alone.
// Taps go through it to the cover.
class MessageBox final : public juce::Component
{
public:
    MessageBox() { setInterceptsMouseClicks(false, false); }

    void confirm()
    {
        // Nothing sets this back, so a panel serves one learn only.
        confirmed = true;
        repaint();
    }
    bool isConfirmed() const { return confirmed; }

    void paint(juce::Graphics& g) override
    {
        const auto area = getLocalBounds().toFloat().reduced(1.0f);
        g.setColour(juce::Colour(0xff202020));
        g.fillRoundedRectangle(area, 12.0f);
        g.setColour(widgetsColour);
        g.drawRoundedRectangle(area, 12.0f, 2.0f);
        auto text = getLocalBounds().reduced(16);
        g.setColour(juce::Colours::white);
        if (confirmed)
        {
            g.setFont(appFont(24.0f, true));
            g.drawFittedText("Control received!", text, juce::Justification::centred, 1);
            return;
        }
        g.setFont(appFont(22.0f, true));
        // `removeFromTop` also shrinks `text`, which leaves the hint the rest: of the 108 pixels
        // inside the margins, 64 go to the request and 44 to the hint.
        g.drawFittedText("Move a MIDI control to link it", text.removeFromTop(text.getHeight() * 3 / 5),
                         juce::Justification::centredBottom, 2);
        g.setColour(juce::Colours::lightgrey);
        g.setFont(appFont(15.0f));
        g.drawFittedText("Tap anywhere to cancel", text, juce::Justification::centred, 1);
    }

private:
    bool confirmed = false;
};
} // namespace

// Holds the controllers by reference, so they must outlive the panel.
struct MidiLiveAssociation::Parts
{
    explicit Parts(Controllers& manager) : midi(manager) {}
    Controllers& midi;
    // Confirmed once the control is received; a tap then no longer cancels.
    MessageBox box;
};

MidiLiveAssociation::MidiLiveAssociation(Controllers& midiManager)
    : parts(std::make_unique<Parts>(midiManager))
{
    addAndMakeVisible(parts->box);
}

// Defined here because `unique_ptr` needs the complete `Parts` to delete it.
MidiLiveAssociation::~MidiLiveAssociation() = default;

juce::Component& MidiLiveAssociation::mpNotificationView()
{
    return parts->box;
}

void MidiLiveAssociation::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black.withAlpha(coverAlpha));
}

void MidiLiveAssociation::resized()
{
    // On a cover 400 wide the box shrinks to 360 to keep its margins; from 460 up it has its full
    // 420.
    const int width = std::min(boxWidth, getWidth() - 2 * boxMargin);
    parts->box.setBounds(getLocalBounds().withSizeKeepingCentre(width, boxHeight));
}

void MidiLiveAssociation::mouseUp(const juce::MouseEvent&)
{
    // Only cancels the learn; the panel does not remove itself here.
    if (!parts->box.isConfirmed()) parts->midi.midiLearnCancel();
}

void MidiLiveAssociation::hideTimed()
{
    // Confirmed before the delay starts, so a tap during it cannot cancel a learn that has
    // succeeded.
    parts->box.confirm();
    juce::Timer::callAfterDelay(hideDelayMs,
                                [self = juce::Component::SafePointer<juce::Component>(this)]
                                {
                                    // The panel may be deleted or already taken out of its parent
                                    // when the delay ends, and both are checked. Removing it does
                                    // not delete it; that stays with its owner.
                                    if (self && self->getParentComponent())
                                        self->getParentComponent()->removeChildComponent(self);
                                });
}
