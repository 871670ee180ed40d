// A MIDI controller for the real-window tests: a virtual sequencer port, "Vantor test controller", that
// sends one control change on channel 1 a few times with short pauses, then exits 0. The port appears at
// once and the first message goes DELAY_MS later (default 200), so it can be started before a program
// that connects to the ports present when it starts. Without a sequencer it says so and exits 77 (skipped).
//   send-cc CONTROL VALUE [DELAY_MS]
#include <juce_audio_devices/juce_audio_devices.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
constexpr int repeats = 5;
constexpr int pauseMs = 200;
constexpr int skipped = 77;
constexpr long longestDelayMs = 600000;

bool parse(const char* text, long highest, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > highest) return false;
    out = int(value);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int control = 0, value = 0, delayMs = pauseMs;
    if (argc < 3 || argc > 4 || !parse(argv[1], 127, control) || !parse(argv[2], 127, value) ||
        (argc == 4 && !parse(argv[3], longestDelayMs, delayMs)))
    {
        std::fprintf(stderr, "usage: send-cc CONTROL VALUE [DELAY_MS] (0 to 127, 0 to 127, 0 to 600000)\n");
        return 2;
    }
    if (::access("/dev/snd/seq", R_OK | W_OK) != 0)
    {
        std::fprintf(stderr, "send-cc: no ALSA sequencer (/dev/snd/seq)\n");
        return skipped;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    const auto port = juce::MidiOutput::createNewDevice("Vantor test controller");
    if (!port)
    {
        std::fprintf(stderr, "send-cc: the sequencer refused a virtual port\n");
        return skipped;
    }
    juce::Thread::sleep(delayMs);
    for (int i = 0; i < repeats; ++i)
    {
        port->sendMessageNow(juce::MidiMessage::controllerEvent(1, control, value));
        juce::Thread::sleep(pauseMs);
    }
    return 0;
}
