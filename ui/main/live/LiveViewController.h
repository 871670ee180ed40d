#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class AppManager;
class CarouselScreen;
class LiveChainViewController;
class LiveParametersPage;
class LiveSettingsViewController;
class LooperViewControllerDelegate;

// The live-performance screen, laid out in the idiom's reference frame: the rig's chain of sections along
// the top, the parameters page of the section tapped in the chain (its controls learn MIDI when held), the
// pedal input settings of the foot-controller interface, the tuner panel, and the close button, which takes
// the screen out of its parent. It reads and changes the rig only through the core. Main thread only.
class LiveViewController : public juce::Component
{
public:
    LiveViewController(AppManager& core, Idiom idiom);
    ~LiveViewController() override;

    // Not owned; may stay unset.
    void setLooperDelegate(LooperViewControllerDelegate* delegate);
    // Told after the close button took the screen out of its parent.
    std::function<void()> onClosed;
    // True while the screen is in a parent (it is up).
    bool isShown() const { return getParentComponent() != nullptr; }

    // Its parts, as a user sees them: the chain, the parameters page (null while hidden), the model carousel
    // opened from the chain (null while closed), the settings page (hidden until its button shows it), the
    // tuner panel's area and the buttons of the top bar.
    LiveChainViewController& chain();
    LiveParametersPage* parametersPage();
    CarouselScreen* carousel();
    LiveSettingsViewController& settings();
    juce::Component& tunerArea();
    juce::Button& closeButton();
    juce::Button& settingsButton();
    juce::Button& carouselDoneButton();

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
