#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

// The modal panel shown over the whole screen during a long operation: a title with a spinning indicator,
// or with a bar that follows the operation's progress. With a root view registered it is drawn over it and
// takes every click; without one it only keeps what it would show. A cancellable operation adds a line
// telling how to stop it and a Cancel button, which disables itself, runs the cancel action and closes
// the panel. Main thread only.
class ModalOptimizingPanel
{
public:
    // The panel's drawn form: a dimmed cover of the root view with a box holding the title and the
    // indicator or the bar. The progress is read at each frame.
    class View : public juce::Component, private juce::Timer
    {
    public:
        View(std::string title, std::function<double()> progress, std::string cancelInfo = {});
        ~View() override;

        juce::Rectangle<int> boxBounds() const;
        juce::Rectangle<int> barBounds() const;
        double shownProgress() const { return progress; }
        // Null for an operation that cannot be cancelled.
        juce::Button* cancelButton() { return cancel.get(); }
        void resized() override;

        void paint(juce::Graphics& g) override;

    private:
        void timerCallback() override;

        std::string title, cancelInfo;
        std::function<double()> source;
        std::unique_ptr<juce::TextButton> cancel;
        double progress = 0.0;
    };

    // The view the panel covers when shown (not owned), or none.
    static void setRoot(juce::Component* root);
    static void displayWithIndicator(const std::string& text);
    // Shows the title with a progress bar that follows `progress` (0 to 1).
    static void displayWithBar(const std::string& title, std::function<double()> progress);
    // The same with a Cancel button under the line `cancelInfo`; `cancelled` runs when it is pressed.
    static void displayWithBar(const std::string& title, std::function<double()> progress,
                               const std::string& cancelInfo, std::function<void()> cancelled);
    static void close();
    static bool isShown();
    static const std::string& shownText();
    static bool isCancellable();
    static bool showsBar();
    // The panel drawn over the root while shown with one, else null.
    static View* view();
};
