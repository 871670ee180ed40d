#pragma once

#include "ui/kit/UiWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cli
{

// The application window, "Vantor": its content is the screen frame of the idiom, holding one screen (or
// none), and it may be resized. Closing it or Ctrl-Q ends the message loop. Main thread.
class AppWindow final : public juce::DocumentWindow
{
public:
    AppWindow(Idiom idiom, juce::Rectangle<int> size, std::unique_ptr<juce::Component> screen);
    ~AppWindow() override;

    void closeButtonPressed() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    UiWrapper wrapper;
    std::unique_ptr<juce::Component> shown;
};

} // namespace cli
