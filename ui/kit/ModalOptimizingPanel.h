#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <string>

// The modal panel shown over the whole screen during a long operation: a title with a spinning indicator,
// or with a bar that follows the operation's progress. With a root view registered it is drawn over it and
// takes every click; without one it only keeps what it would show. Main thread only.
class ModalOptimizingPanel
{
public:
    // The panel's drawn form: a dimmed cover of the root view with a box holding the title and the
    // indicator or the bar. The progress is read at each frame.
    class View : public juce::Component, private juce::Timer
    {
    public:
        View(std::string title, std::function<double()> progress);
        ~View() override;

        juce::Rectangle<int> boxBounds() const;
        juce::Rectangle<int> barBounds() const;
        double shownProgress() const { return progress; }

        void paint(juce::Graphics& g) override;

    private:
        void timerCallback() override;

        std::string title;
        std::function<double()> source;
        double progress = 0.0;
    };

    // The view the panel covers when shown (not owned), or none.
    static void setRoot(juce::Component* root);
    static void displayWithIndicator(const std::string& text);
    // Shows the title with a progress bar that follows `progress` (0 to 1).
    static void displayWithBar(const std::string& title, std::function<double()> progress);
    static void close();
    static bool isShown();
    static const std::string& shownText();
    static bool showsBar();
    // The panel drawn over the root while shown with one, else null.
    static View* view();
};
