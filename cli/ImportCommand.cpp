// `vantor import FILE`: imports a file into the Documents folder, where the song player finds it, after the
// user confirms (and confirms again before a file of the same name is replaced). --yes answers both.
#include "app/core/AppDelegate.h"
#include "cli/Command.h"
#include "platform/AlertPresenter.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace
{
constexpr const char* usage = "usage: vantor import FILE [--yes]";

// The button whose title the user typed (any case), else the cancel button.
size_t chosenButton(const Platform::Alert& alert, const std::string& answer)
{
    size_t cancel = 0;
    for (size_t b = 0; b < alert.buttons.size(); ++b)
    {
        if (strcasecmp(alert.buttons[b].title.c_str(), answer.c_str()) == 0) return b;
        if (alert.buttons[b].cancel) cancel = b;
    }
    return cancel;
}

// Alerts on the terminal: the text, then for a question the buttons and the answer read from the input
// (or the button that goes on, with --yes).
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
            for (const Platform::Alert::Button& button : alert.buttons)
                if (!button.cancel) answer = button.title;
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

int runImport(const std::vector<std::string>& args)
{
    const bool yes = args.size() == 2 && args[1] == "--yes";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !yes))
    {
        std::fprintf(stderr, "%s\n", usage);
        return 2;
    }
    Platform::setAlertPresenter(terminalPresenter(yes));
    AppDelegate app;
    app.confirmOpenFile(args[0]);
    Platform::setAlertPresenter({});
    switch (app.lastOutcome())
    {
    case AppDelegate::Outcome::imported:
        return 0;
    case AppDelegate::Outcome::failed:
        std::fprintf(stderr, "vantor import: '%s' was not imported\n", args[0].c_str());
        return 1;
    default:
        std::fprintf(stderr, "vantor import: cancelled\n");
        return 1;
    }
}

const cli::Registration registration{
    {"import", "import a file into the Documents folder: FILE [--yes]", &runImport}};
} // namespace
