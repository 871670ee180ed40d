// `vantor import FILE`: imports a file into the Documents folder, where the song player finds it, after the
// user confirms (and confirms again before a file of the same name is replaced). --yes answers both.
// A question is answered by a button's title (any case), or y/yes for the button that goes on.
#include "app/core/AppDelegate.h"
#include "cli/Command.h"
#include "cli/TerminalAlerts.h"
#include "platform/services/AlertPresenter.h"
#include "platform/services/AppFolders.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
constexpr const char* usage =
    "usage: vantor import FILE [--yes]\n"
    "  copies FILE into the Documents folder, where 'vantor play' finds it by its name, once you answer\n"
    "  Ok (or y); a file of the same name there is replaced only once you answer Replace (or y)\n"
    "  --yes  answers both questions with yes";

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
    Platform::setAlertPresenter(cli::terminalPresenter(yes));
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
