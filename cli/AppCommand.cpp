// `vantor app`: the application window over the rig, or snapshots of the built screens.
#include "cli/AppWindow.h"
#include "cli/Command.h"
#include "cli/DawStudioEngine.h"
#include "cli/DeviceOptions.h"
#include "cli/InterruptWatch.h"
#include "cli/LiveSession.h"
#include "cli/ParseNumber.h"
#include "cli/RigRender.h"
#include "daw/Engine.h"
#include "platform/base/RunLoop.h"
#include "platform/juce/MessageLoop.h"
#include "platform/juce/XDisplay.h"
#include "ui/kit/AlertWindowPresenter.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/ScreenSnapshot.h"
#include "ui/main/root/BuiltScreens.h"
#include "ui/main/carousel/CarouselDescriptionScreens.h"
#include "ui/stomps/feedkill/FeedKillStompScreens.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace
{
constexpr const char* usage =
    "usage: vantor app [--idiom tablet|phone] [--size WxH] [--screen NAME] [--backend alsa|jack] [--device NAME]\n"
    "       vantor app --screenshots OUTDIR [--idiom tablet|phone] [--screen NAME]\n"
    "  opens the application window, the rig playing on the default audio device, until the window is\n"
    "  closed (or Ctrl-Q, or Ctrl-C)\n"
    "  --idiom        the layout: tablet (1024 x 768 points, the default) or phone (320 x 568), scaled to fit\n"
    "  --size WxH     the window's size in pixels (default the layout's own)\n"
    "  --screen NAME  the screen shown (default the first the program has built)\n"
    "  --backend, --device  the audio device the rig plays on, as for `vantor live`\n"
    "  --screenshots OUTDIR  opens no window: writes OUTDIR/SCREEN-IDIOM.png of every built screen (or of\n"
    "                 --screen) at two pixels per point";

// The bound of each side of --size: 16384x16384 passes, 16385x1 is a usage error.
constexpr int largestSide = 16384;

// What `parse` fills in. An empty `screenshots` selects the window; an empty `screen` means every
// built screen for the snapshots but only the first of them for the window.
struct AppOptions
{
    Idiom idiom = Idiom::tablet;
    // Unset, the window takes the reference bounds of its idiom.
    std::optional<juce::Rectangle<int>> size;
    std::string screen;
    std::string screenshots;
    Platform::JuceAudioDevice::Options device;
};

// The word is both the value --idiom accepts and the ending of a snapshot's file name, so changing
// it changes both.
const char* idiomName(Idiom idiom)
{
    return idiom == Idiom::tablet ? "tablet" : "phone";
}

std::optional<Idiom> parseIdiom(const std::string& text)
{
    // Compares with `idiomName` instead of its own strings, so that the accepted words and the
    // file names agree. A new idiom has to be added to this list as well.
    for (const Idiom idiom : {Idiom::tablet, Idiom::phone})
        if (text == idiomName(idiom)) return idiom;
    return std::nullopt;
}

// "WxH" with both sides from 1 to the largest.
std::optional<juce::Rectangle<int>> parseSize(const std::string& text)
{
    const std::string_view whole(text);
    const size_t x = whole.find('x');
    int width = 0, height = 0;
    // The test for a missing 'x' has to come first: npos + 1 wraps to 0, and "800" would then be
    // read as both width and height.
    if (x == std::string_view::npos || !cli::parseInRange(whole.substr(0, x), largestSide, width) ||
        !cli::parseInRange(whole.substr(x + 1), largestSide, height))
        return std::nullopt;
    return juce::Rectangle<int>(width, height);
}

// One option with its value; false when the value does not fit.
bool parseOption(const std::string& option, const std::string& value, AppOptions& options)
{
    // Device options are taken out first because the end of this function treats whatever is left
    // as --screen or --screenshots.
    if (cli::isDeviceOption(option)) return cli::parseDeviceOption(option, value, options.device);
    if (option == "--idiom")
    {
        const auto idiom = parseIdiom(value);
        if (idiom) options.idiom = *idiom;
        return idiom.has_value();
    }
    if (option == "--size")
    {
        options.size = parseSize(value);
        return options.size.has_value();
    }
    (option == "--screen" ? options.screen : options.screenshots) = value;
    // An empty value is refused because an empty string in these two fields stands for an option
    // that was not given.
    return !value.empty();
}

std::string builtNames()
{
    std::string names;
    for (const std::string& name : builtScreens().names())
        names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none is built yet" : "built: " + names;
}

// A usage error; false.
bool refuse(const std::string& message)
{
    cli::usageError("app", message);
    return false;
}

// False after a usage error.
bool parse(const std::vector<std::string>& args, AppOptions& options)
{
    // Words are read in pairs: `--idiom phone --size 800x600` is handled at i = 0 and i = 2. A
    // repeated --size or --screen replaces the earlier one.
    for (size_t i = 0; i < args.size(); i += 2)
    {
        const std::string& a = args[i];
        // The word is checked before its value is looked for, so a stray last word is reported as
        // unexpected and not as lacking a value.
        if (a != "--idiom" && a != "--size" && a != "--screen" && a != "--screenshots" && !cli::isDeviceOption(a))
            return refuse(cli::refusedWord(a));
        if (i + 1 >= args.size()) return refuse("'" + a + "' needs a value");
        if (!parseOption(a, args[i + 1], options))
            return refuse("bad value '" + args[i + 1] + "' of " + a);
    }
    // Checks that concern the options together wait until all are read, since they may come in any
    // order.
    if (!options.screen.empty() && !builtScreens().find(options.screen))
        return refuse("unknown screen '" + options.screen + "' (" + builtNames() + ")");
    if (!options.screenshots.empty() && options.size)
        return refuse("--size is the window's, and --screenshots opens none");
    // Looks at the resulting values, not at which options were given: a device name or a backend
    // other than "ALSA" is what gets refused.
    if (!options.screenshots.empty() && (!options.device.device.empty() || options.device.backend != "ALSA"))
        return refuse("the audio device is the window's, and --screenshots plays none");
    return true;
}

// What the core of the window and of the snapshots asks of the screens: the carousels' names and
// thumbnails.
std::unique_ptr<Screens> screensOfTheCore()
{
    return std::make_unique<CarouselDescriptionScreens>();
}

// The screens asked for: the one named, or every built one.
std::vector<std::string> screensAsked(const AppOptions& options)
{
    // A named screen needs no lookup here, as `parse` has already refused unknown names.
    return options.screen.empty() ? builtScreens().names() : std::vector<std::string>{options.screen};
}

// The built screen of that name over the core `makeCore` makes, its images those of the idiom.
std::unique_ptr<juce::Component> makeScreen(const std::string& name, const std::function<AppManager&()>& makeCore,
                                            Idiom idiom, bool still)
{
    // The image store is shared by the whole process, so its idiom is set before the screen is
    // built and can ask it for images.
    ImageStore::shared().setIdiom(idiom);
    // The result of `find` is dereferenced unchecked: callers may pass only names from `names()`
    // or one that `parse` has accepted.
    return (*builtScreens().find(name))({.core = makeCore, .idiom = idiom, .still = still});
}

// A home of its own while it lives: the snapshots' studio project and settings go there, not to the user's.
struct ScratchHome
{
    // The process id in the folder's name keeps runs at the same time apart: process 4242 uses
    // vantor-shots-4242.
    ScratchHome()
        : folder(std::filesystem::temp_directory_path() / ("vantor-shots-" + std::to_string(::getpid())))
    {
        const char* previous = std::getenv("VANTOR_HOME");
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after the setenv below.
        if (previous) kept = previous;
        ::setenv("VANTOR_HOME", folder.c_str(), 1);
    }
    // Puts the variable back as it was, removing it if it was not set before. The folder goes too,
    // so whatever still uses it has to be destroyed earlier.
    ~ScratchHome()
    {
        if (kept)
            ::setenv("VANTOR_HOME", kept->c_str(), 1);
        else
            ::unsetenv("VANTOR_HOME");
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of a destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::optional<std::string> kept;
};

// Writes OUTDIR/SCREEN-IDIOM.png of each screen asked for, over a core that leaves the user's folders as
// they are.
int writeScreenshots(const AppOptions& options)
{
    std::error_code error;
    // A folder that already exists is no error, so only `error` is tested and the return value is
    // ignored.
    std::filesystem::create_directories(options.screenshots, error);
    if (error)
    {
        std::fprintf(stderr, "vantor app: cannot make the folder '%s': %s\n", options.screenshots.c_str(),
                     error.message().c_str());
        return 1;
    }
    if (screensAsked(options).empty()) std::fprintf(stderr, "vantor app: no screen is built yet\n");
    const juce::ScopedJuceInitialiser_GUI gui;
    // Declared before `core`, so that even when an exception unwinds this function the core is
    // destroyed while the scratch home still exists.
    const ScratchHome home;
    std::unique_ptr<AppManager> core;
    // Makes the core at the first call and returns the same one afterwards, so the screens share
    // it and a run whose screens never ask starts none.
    const auto makeCore = [&core]() -> AppManager& {
        if (!core)
            core = cli::startOfflineCore(48000.0, 256, true, false, nullptr, screensOfTheCore(),
                                         std::make_unique<DawStudioEngine>());
        return *core;
    };
    int code = 0;
    for (const std::string& name : screensAsked(options))
    {
        const std::string path =
            (std::filesystem::path(options.screenshots) / (name + "-" + idiomName(options.idiom) + ".png")).string();
        // Lives for one pass of the loop, so each screen is gone before the next is made and
        // before the core is reset.
        const std::unique_ptr<juce::Component> screen = makeScreen(name, makeCore, options.idiom, true);
        if (!screen || !writePng(snapshotScreen(*screen, options.idiom), path))
        {
            std::fprintf(stderr, "vantor app: cannot write '%s'\n", path.c_str());
            // The first failure ends the run; the images written before it stay in the folder.
            code = 1;
            break;
        }
        std::printf("%s\n", path.c_str());
    }
    // The core owns the studio engine, so it is released before the DAW engine's instance is
    // deleted. An empty pointer is fine here.
    core.reset();
    QN::DAW::Engine::deleteInstance();
    return code;
}

// The window over the core as `vantor live` starts it (with the studio's engine), made when the first
// screen asks for it, until the window is closed or the program interrupted; closing the window saves what
// its screens keep before the core goes.
int openWindow(const AppOptions& options)
{
    // Asked before JUCE starts, so that a missing display ends in a message and exit code 1.
    if (const std::string problem = Platform::displayProblem(); !problem.empty())
    {
        std::fprintf(stderr, "vantor app: no display: %s\n", problem.c_str());
        return 1;
    }
    Platform::ignoreRefusedXRequests();
    const juce::ScopedJuceInitialiser_GUI gui;
    installAlertWindowPresenter();
    const cli::InterruptWatch watch;
    std::optional<cli::LiveSession> session;
    const auto makeCore = [&session, &options]() -> AppManager& {
        if (!session)
        {
            session.emplace(cli::LiveSession::Options{.device = options.device,
                                                      .screens = screensOfTheCore(),
                                                      .stompScreens = std::make_unique<FeedKillStompScreens>(),
                                                      .studio = std::make_unique<DawStudioEngine>()});
            // A device that does not open is not fatal: the reason is printed, and the window
            // still comes up over the session.
            if (const std::string error = session->device().lastError(); !error.empty())
                std::fprintf(stderr, "vantor app: cannot open the audio device: %s; the rig stays silent\n",
                             error.c_str());
        }
        return *session->core();
    };
    {
        // This scope destroys the window, and with it the screen it owns, before the session is
        // reset; the screen may hold a reference to the session's core.
        const std::vector<std::string> names = screensAsked(options);
        std::unique_ptr<juce::Component> screen =
            names.empty() ? nullptr : makeScreen(names.front(), makeCore, options.idiom, false);
        // Without a screen, or with one that did not ask for the core while being made, the
        // session is still empty. The rig is to play anyway, and the loop's callback below
        // dereferences `session` unchecked.
        if (!session) makeCore();
        cli::AppWindow window(options.idiom, options.size.value_or(referenceBounds(options.idiom)), std::move(screen));
        // Output to a pipe or file is buffered, and the loop below may run for a long time.
        std::fflush(stdout);
        // Each call serves the session and the tasks that are due on the main run loop; returning
        // false after an interrupt ends the loop, as closing the window does.
        Platform::runMessageLoop(10, [&session] {
            session->poll();
            Platform::RunLoop::main().runDue();
            return !cli::InterruptWatch::interrupted();
        });
    }
    // Same order as for the snapshots: screens first, then the core, then the DAW engine's
    // instance.
    session.reset();
    QN::DAW::Engine::deleteInstance();
    return 0;
}

// Exit code 2 stands for a usage error, whose message `parse` has already printed; 1 is a failure
// while running.
int runApp(const std::vector<std::string>& args)
{
    AppOptions options;
    if (!parse(args, options)) return 2;
    return options.screenshots.empty() ? openWindow(options) : writeScreenshots(options);
}

// Its constructor adds the command to the registry during static initialisation, which is how
// `vantor app` is found by name.
const cli::Registration registration{
    {"app", "open the application window (or write snapshots of its screens)", &runApp, usage}};
} // namespace
