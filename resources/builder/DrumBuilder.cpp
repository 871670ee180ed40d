// Writes our drum library into a resource folder's "Drums" folder: for every style of the catalogue the
// eight patterns of its first groove, the eight rests and the style's cymbal, each pattern as a recording
// (WAV) and its hits (MIDI), all synthesised from fixed seeds.
//   vantor_drum_builder RESOURCE_FOLDER [STAMP]
#include "drums/DrumCatalogue.h"
#include "dsp/blocks/impulse/IrWavWriter.h"
#include "platform/base/ReplacementFile.h"
#include "resources/synth/DrumPatternSynth.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
constexpr uint32_t rate = 44100;
// Shared by every pattern, so all of them are rendered with the same kit seed. The cymbals use
// offsets from it, 100 and up for the left side and 200 and up for the right.
constexpr uint32_t kitSeed = 7100;

bool write(const std::string& path, const std::string& bytes)
{
    if (Platform::replaceFileContents(path, bytes.data(), bytes.size())) return true;
    std::fprintf(stderr, "vantor_drum_builder: cannot write %s\n", path.c_str());
    return false;
}

bool writePattern(const std::string& folder, const std::string& name, const Resources::DrumPattern& pattern)
{
    using namespace QN::ZRB::TK;
    const auto audio = Resources::renderDrumPattern(pattern, rate, kitSeed);
    // A failed WAV stops the chain before the MIDI is tried; `write` has already reported the
    // path, so callers only pass the false on.
    return write(folder + "/" + name + ".wav", encodeIrWav({audio}, rate, IrWavFormat::pcm16)) &&
           write(folder + "/" + name + ".mid", Resources::drumPatternMidi(pattern));
}

bool writeCymbal(const std::string& folder, const std::string& style, int index)
{
    using namespace QN::ZRB::TK;
    // The two sides are separate renderings that differ only in their seed, which makes the crash
    // stereo: style 3 takes 7203 on the left and 7303 on the right. The ranges stay apart while
    // the index is below 100.
    const auto left =
        Resources::drumPiece(Resources::DrumPiece::crash, rate, kitSeed + 100 + uint32_t(index));
    const auto right =
        Resources::drumPiece(Resources::DrumPiece::crash, rate, kitSeed + 200 + uint32_t(index));
    const std::string name = DrumCatalogue::patternName(style, 0, 0);
    // Keeps the part of the pattern name before its first underscore; a name without one is kept
    // whole, since `find` then returns `npos`.
    return write(folder + "/" + name.substr(0, name.find('_')) + "_Cymbal.wav",
                 encodeIrWav({left, right}, rate, IrWavFormat::pcm16));
}

bool writeLibrary(const std::string& folder)
{
    const auto styles = DrumCatalogue::stylesFor("");
    for (int style = 0; style < int(styles.size()); ++style)
    {
        // Styles past the synthesised ones hold rests, and they get no cymbal.
        const bool rests = style >= Resources::drumStyleCount;
        for (int role = 0; role < DrumCatalogue::roleCount; ++role)
        {
            // Style 2, role 3 gives seed 1023. The seeds stay distinct while there are at most ten
            // roles.
            const auto pattern =
                rests ? Resources::restPattern(role)
                      : Resources::drumPattern(style, role, uint32_t(1000 + 10 * style + role));
            if (!writePattern(folder, DrumCatalogue::patternName(styles[size_t(style)], 0, role), pattern))
                return false;
        }
        if (!rests && !writeCymbal(folder, styles[size_t(style)], style)) return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        std::fputs("usage: vantor_drum_builder RESOURCE_FOLDER [STAMP]\n", stderr);
        return 2;
    }
    if (!writeLibrary(std::string(argv[1]) + "/Drums")) return 1;
    // Opening the stream is enough to create or empty the stamp. It comes last, so a failed
    // library leaves it untouched.
    if (argc == 3 && !std::ofstream(argv[2]).good())
    {
        std::fputs("vantor_drum_builder: cannot write the stamp\n", stderr);
        return 1;
    }
    return 0;
}
