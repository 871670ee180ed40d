#pragma once

#include <string>

// The modal panel with a spinning indicator shown over the whole screen during a long operation. Without
// a screen it only keeps what it would show, for whoever draws it. Main thread only.
class ModalOptimizingPanel
{
public:
    static void displayWithIndicator(const std::string& text);
    static void close();
    static bool isShown();
    static const std::string& shownText();
};
