#pragma once

#include "platform/window/XEventPump.h"
#include "ui/kit/UiWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace cli
{

// The application window, "Vantor": its content is the screen frame of the idiom, holding one screen (or
// none), and it may be resized. Closing it or Ctrl-Q ends the message loop. Its clicks and keys are read
// however busy its painting keeps the display's connection. Main thread.
class AppWindow final : public juce::DocumentWindow
{
public:
    AppWindow(Idiom idiom, juce::Rectangle<int> size, std::unique_ptr<juce::Component> screen);
    ~AppWindow() override;

    void closeButtonPressed() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    Platform::XEventPump events;
    UiWrapper wrapper;
    std::unique_ptr<juce::Component> shown;
};

} // namespace cli
