#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A page shown in a box beside the button it was opened from, over the host it is added to: the box sits
// above the button (or below it when there is no room), its arrow at the button's centre, kept inside the
// host. A press anywhere outside the box asks `shouldDismiss` and, when it agrees, dismisses the popover and
// tells `didDismiss`; the passthrough views (the help button) take their presses as if it were not there.
// The page is not owned; it leaves the box when the popover goes. Main thread only.
class Popover final : public juce::Component
{
public:
    static constexpr int margin = 8;
    static constexpr int arrow = 12;

    Popover(juce::Component& host, juce::Component& content, juce::Component& anchor, juce::Point<int> size);
    ~Popover() override;

    // The host of a popover opened from a screen: the screen's outermost view up to the one the window's
    // scaling transform sits on, so that the popover stands over the whole screen in reference points.
    static juce::Component& hostFor(juce::Component& screen);

    juce::Component& content() const { return page; }
    juce::Component& anchor() const { return source; }
    // Where the box stands, in the host.
    juce::Rectangle<int> boxBounds() const { return box.getBounds(); }
    void setPassthroughViews(std::vector<juce::Component*> views);
    // Takes the popover out of its host without asking or telling.
    void dismiss();

    std::function<bool()> shouldDismiss;
    std::function<void()> didDismiss;

    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent& event) override;

private:
    struct Box final : juce::Component
    {
        void paint(juce::Graphics& g) override;
        void resized() override;
        juce::Component* page = nullptr;
    };

    juce::Component& page;
    juce::Component& source;
    Box box;
    std::vector<juce::Component::SafePointer<juce::Component>> passthrough;
};
