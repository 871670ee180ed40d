// `vantor import FILE`: imports a file into the Documents folder, where the song player finds it, after the
// user confirms (and confirms again before a file of the same name is replaced). --yes answers both.
// A question is answered by a button's title (any case), or y/yes for the button that goes on.
#include "app/core/AppDelegate.h"
#include "cli/Command.h"
#include "platform/AlertPresenter.h"
#include "platform/AppFolders.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace
{
constexpr const char* usage =
    "usage: vantor import FILE [--yes]\n"
    "  copies FILE into the Documents folder, where 'vantor play' finds it by its name, once you answer\n"
    "  Ok (or y); a file of the same name there is replaced only once you answer Replace (or y)\n"
    "  --yes  answers both questions with yes";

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

int runImport(const std::vector<std::string>& args)
{
    std::vector<std::string> files;
    bool yes = false;
    for (const std::string& a : args)
        if (a == "--yes")
            yes = true;
        else if (a.size() > 1 && a[0] == '-')
            return cli::usageError("import", cli::refusedWord(a));
        else
            files.push_back(a);
    if (files.size() != 1)
        return cli::usageError("import", files.empty() ? "expects a FILE" : cli::refusedWord(files[1]));
    Platform::setAlertPresenter(terminalPresenter(yes));
    AppDelegate app;
    app.confirmOpenFile(files[0]);
    Platform::setAlertPresenter({});
    switch (app.lastOutcome())
    {
    case AppDelegate::Outcome::imported:
    {
        const auto destination = std::filesystem::absolute(Platform::currentAppFolders().documents) /
                                 std::filesystem::path(files[0]).filename();
        std::printf("imported to %s\n", destination.c_str());
        return 0;
    }
    case AppDelegate::Outcome::failed:
        std::fprintf(stderr, "vantor import: '%s' was not imported\n", files[0].c_str());
        return 1;
    default:
        std::fprintf(stderr, "vantor import: cancelled\n");
        return 1;
    }
}

const cli::Registration registration{
    {"import", "import a file into the Documents folder: FILE [--yes]", &runImport, usage}};
} // namespace
