#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One button of an alert: style 1 makes it the cancel button, any other a default button; the handler,
// when given, runs when the button is tapped.
struct QNUEAlertAction
{
    static QNUEAlertAction actionWithTitle(std::string title, int style, std::function<void()> handler = {})
    {
        return {std::move(title), style, std::move(handler)};
    }

    std::string title;
    int style = 0;
    std::function<void()> handler;
};

// Presents alerts with one button per action, in order, from the top-most screen.
namespace QNUEAlertController
{
void presentAlertControllerWithTitle(const std::optional<std::string>& title,
                                     const std::optional<std::string>& message,
                                     const std::vector<QNUEAlertAction>& actions);
} // namespace QNUEAlertController
