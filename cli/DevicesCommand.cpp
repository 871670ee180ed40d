// `vantor devices`: the audio devices of every backend.
#include "cli/Command.h"
#include "platform/juce/JuceAudioDevice.h"

#include <jack/jack.h>

#include <cstdio>

namespace
{
constexpr const char* usage =
    "usage: vantor devices\n  lists the audio inputs and outputs of each backend (ALSA, JACK)";

void printNames(const char* kind, const std::vector<std::string>& names)
{
    std::printf("  %s:", kind);
    // An empty list stays on one line, as in "inputs: none"; otherwise the names follow on
    // indented lines of their own.
    if (names.empty())
        std::printf(" none\n");
    else
        std::printf("\n");
    for (const auto& n : names)
        std::printf("    %s\n", n.c_str());
}

int runDevices(const std::vector<std::string>& args)
{
    if (!args.empty()) return cli::usageError("devices", cli::refusedWord(args[0]));
    // Without a running JACK server the scan would print the library's connection errors.
    jack_set_error_function([](const char*) {});
    // Both handlers must be in place before the scan below, since that is when the library would
    // print. They are process-wide and are not put back afterwards.
    jack_set_info_function([](const char*) {});
    for (const auto& list : Platform::listAudioDevices())
    {
        std::printf("%s\n", list.backend.c_str());
        printNames("inputs", list.inputs);
        printNames("outputs", list.outputs);
    }
    return 0;
}

// Constructing this static object is what adds the command to the list; nothing else refers to it.
const cli::Registration registration{
    {"devices", "list the audio devices of each backend", &runDevices, usage}};
} // namespace
