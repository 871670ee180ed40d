/*
 * Keeps the panel's state in one process-wide object, which showing replaces and closing resets.
 */
#include "ui/main/ModalOptimizingPanel.h"

namespace
{
struct Panel
{
    bool shown = false;
    std::string text;
};

Panel& panel()
{
    static Panel state;
    return state;
}
} // namespace

void ModalOptimizingPanel::displayWithIndicator(const std::string& text)
{
    panel() = {true, text};
}

void ModalOptimizingPanel::close()
{
    panel() = {};
}

bool ModalOptimizingPanel::isShown()
{
    return panel().shown;
}

const std::string& ModalOptimizingPanel::shownText()
{
    // The reference is to the shared state, so its text changes with the next show or close.
    return panel().text;
}
