#include "cli/TerminalAlerts.h"

#include <cstdio>
#include <iostream>
#include <strings.h>
#include <unistd.h>

namespace cli
{
namespace
{
// The button that goes on: the last one that does not cancel.
size_t goOnButton(const Platform::Alert& alert)
{
    size_t chosen = 0;
    for (size_t b = 0; b < alert.buttons.size(); ++b)
        if (!alert.buttons[b].cancel) chosen = b;
    return chosen;
}

// The button whose title the user typed (any case), the one that goes on for y or yes, else the cancel
// button.
size_t chosenButton(const Platform::Alert& alert, const std::string& answer)
{
    if (strcasecmp(answer.c_str(), "y") == 0 || strcasecmp(answer.c_str(), "yes") == 0)
        return goOnButton(alert);
    size_t cancel = 0;
    for (size_t b = 0; b < alert.buttons.size(); ++b)
    {
        if (strcasecmp(alert.buttons[b].title.c_str(), answer.c_str()) == 0) return b;
        if (alert.buttons[b].cancel) cancel = b;
    }
    return cancel;
}

} // namespace

Platform::AlertPresenter terminalPresenter(bool yes)
{
    return [yes](const Platform::Alert& alert, const std::function<void(size_t)>& tapped)
    {
        std::string text = alert.title;
        if (!alert.message.empty()) text += (text.empty() ? "" : " ") + alert.message;
        if (alert.buttons.size() < 2)
        {
            std::printf("%s\n", text.c_str());
            return;
        }
        std::string choices, answer;
        for (const Platform::Alert::Button& button : alert.buttons)
            choices += (choices.empty() ? "" : "/") + button.title;
        std::printf("%s [%s] ", text.c_str(), choices.c_str());
        if (yes)
        {
            answer = alert.buttons[goOnButton(alert)].title;
            std::printf("%s\n", answer.c_str());
        }
        else
        {
            std::fflush(stdout);
            std::getline(std::cin, answer);
            // Typed answers echo themselves; answers from a file or pipe are shown.
            if (!::isatty(0)) std::printf("%s\n", answer.c_str());
        }
        tapped(chosenButton(alert, answer));
    };
}

bool confirmed(const std::string& question, const char* proceed)
{
    bool chosen = false;
    Platform::Alert alert;
    alert.title = question;
    alert.buttons = {{"Cancel", true}, {proceed, false}};
    Platform::presentAlert(alert, [&chosen](size_t button) { chosen = button == 1; });
    return chosen;
}

} // namespace cli
