// A MIDI controller for the real-window tests: a virtual sequencer port, "Vantor test controller", that
// sends one control change on channel 1 a few times with short pauses (so a program that connects to new
// ports as they appear hears it), then exits 0. Without a sequencer it says so and exits 77 (skipped).
//   send-cc CONTROL VALUE
#include <juce_audio_devices/juce_audio_devices.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
constexpr int repeats = 5;
constexpr int pauseMs = 200;
constexpr int skipped = 77;

bool parseByte(const char* text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 127) return false;
    out = int(value);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int control = 0, value = 0;
    if (argc != 3 || !parseByte(argv[1], control) || !parseByte(argv[2], value))
    {
        std::fprintf(stderr, "usage: send-cc CONTROL VALUE (each 0 to 127)\n");
        return 2;
    }
    if (::access("/dev/snd/seq", R_OK | W_OK) != 0)
    {
        std::fprintf(stderr, "send-cc: no ALSA sequencer (/dev/snd/seq)\n");
        return skipped;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const auto port = juce::MidiOutput::createNewDevice("Vantor test controller");
    if (!port)
    {
        std::fprintf(stderr, "send-cc: the sequencer refused a virtual port\n");
        return skipped;
    }
    for (int i = 0; i < repeats; ++i)
    {
        juce::Thread::sleep(pauseMs);
        port->sendMessageNow(juce::MidiMessage::controllerEvent(1, control, value));
    }
    juce::Thread::sleep(pauseMs);
    return 0;
}
