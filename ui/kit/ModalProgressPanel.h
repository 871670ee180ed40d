#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// Told by the progress panel while it shows: a tick every 0.1 s, and the musician's cancel, which the
// delegate may first refuse.
class ModalProgressPanelDelegate
{
public:
    virtual ~ModalProgressPanelDelegate() = default;
    virtual void onProgressPanelTick() {}
    virtual bool onProgressPanelCanCancel() { return true; }
    virtual void onProgressPanelCancelled() {}
};

// The one progress panel of a long transfer: it covers the view it runs in with a box holding a title,
// a description, the operation under way, a progress bar, a line telling how to stop and the cancel
// button. The delegate keeps it current at each tick. The cancel button asks the delegate, then disables
// itself and tells it; the delegate closes the panel. Main thread only.
class ModalProgressPanel : public juce::Component, private juce::Timer, private juce::DeletedAtShutdown
{
public:
    static constexpr int tickMs = 100;

    static ModalProgressPanel& shared();
    // The panel when it has been made, else null (it is not made for the asking).
    static ModalProgressPanel* existing() { return instance; }
    ~ModalProgressPanel() override;

    // Shows the panel over `view`, at the progress 0 with the texts last set, ticking `delegate` (not owned).
    void runInView(juce::Component& view, ModalProgressPanelDelegate* delegate);
    void close();
    bool isShown() const { return getParentComponent() != nullptr; }

    void setTitle(const std::string& text);
    void setDescription(const std::string& text);
    void setCancelInfo(const std::string& text);
    void setCancelButton(const std::string& text);
    void setOperation(const std::string& text);
    void setProgress(float progress);
    void setProgressBarBackgroundColor(juce::Colour colour);
    void setProgressBarColor(juce::Colour colour);

    std::string title() const { return titleText; }
    std::string description() const { return descriptionText; }
    std::string operation() const { return operationText; }
    float progress() const { return shownProgress; }
    juce::Button& cancelButton() { return cancel; }
    juce::Rectangle<int> boxBounds() const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    ModalProgressPanel();
    void timerCallback() override;
    void cancelPressed();

    static inline ModalProgressPanel* instance = nullptr;
    ModalProgressPanelDelegate* delegate = nullptr;
    std::string titleText, descriptionText, cancelInfoText, operationText;
    float shownProgress = 0.0f;
    juce::Colour barTrack = juce::Colour::greyLevel(0.4f), barFill = juce::Colours::lightgrey;
    juce::TextButton cancel{"Cancel"};
};
