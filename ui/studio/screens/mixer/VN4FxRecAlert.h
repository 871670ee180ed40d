#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The small panel over a rig screen that tells what keeps the player from hearing the rig in the studio:
// the real-time track not armed, its effect not in the live-rig state, or both, with one-tap buttons to arm
// it and to turn its effect on (only the buttons that help are shown). 300 x 200 points.
class VN4FxRecAlert final : public juce::Component
{
public:
    static constexpr int width = 300, height = 200;
    static constexpr int layoutMs = 300;

    VN4FxRecAlert();

    // Each changes the panel only when the flag changes.
    void setFxEnabled(bool on);
    void setRecEnabled(bool on);
    bool fxEnabled() const { return fx; }
    bool recEnabled() const { return rec; }
    const juce::String& title() const { return titleText; }
    const juce::String& message() const { return messageText; }
    juce::Button& armButton() { return arm; }
    juce::Button& fxButton() { return effect; }
    // How many times the panel was laid out for a new state.
    int layoutChanges() const { return changes; }

    std::function<void()> onFxPressed, onRecPressed;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void updateAppearance();

    bool fx = false, rec = false;
    juce::String titleText, messageText;
    juce::TextButton arm{"Arm Track"}, effect{"Enable FX"};
    int changes = 0;
};
