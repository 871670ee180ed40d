// Writes the program's own samples into a resource folder: the metronome click.
//   vantor_sample_builder RESOURCE_FOLDER [STAMP]
#include "dsp/blocks/impulse/IrWavWriter.h"
#include "platform/base/ReplacementFile.h"
#include "resources/synth/ClickSynth.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fputs("usage: vantor_sample_builder RESOURCE_FOLDER [STAMP]\n", stderr);
        return 2;
    }
    constexpr uint32_t rate = 44100;
    // The same `rate` goes to the synthesis and to the WAV header; if they differed, the click
    // would play at the wrong pitch and length.
    const std::string wav = QN::ZRB::TK::encodeIrWav({Resources::sticksClick(rate)}, rate, QN::ZRB::TK::IrWavFormat::pcm16);
    const std::string path = std::string(argv[1]) + "/El_Sticks_noaccent.wav";
    // On failure the program ends here, before the stamp is touched.
    if (!Platform::replaceFileContents(path, wav.data(), wav.size()))
    {
        std::fprintf(stderr, "vantor_sample_builder: cannot write %s\n", path.c_str());
        return 1;
    }
    // Opening the stream creates or empties the stamp; no text is written to it.
    if (argc == 3 && !std::ofstream(argv[2]).good())
    {
        std::fputs("vantor_sample_builder: cannot write the stamp\n", stderr);
        return 1;
    }
    return 0;
}
