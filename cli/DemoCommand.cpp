// vantor demo: a synthesised guitar phrase through the default rig.
#include "cli/AudioOutput.h"
#include "cli/Command.h"
#include "cli/DemoPhrase.h"
#include "cli/ResolvedPath.h"
#include "cli/ResourcePacks.h"
#include "cli/RigRender.h"

#include "app/core/DefaultRig.h"
#include "dsp/engine/ModelFactories.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr double demoRate = 44100.0;
constexpr int demoBlock = 256;
constexpr const char* demoFile = "vantor-demo.wav";
constexpr const char* usage =
    "usage: vantor demo\n"
    "  renders a synthesised guitar phrase through the default rig into vantor-demo.wav in the working\n"
    "  folder";

// Which of the edition's default models are not built yet.
void reportMissingDefaults(const DefaultRig& rig)
{
    // An index has meaning only together with its section: the amp section's index is looked up in
    // the amp table, every other section's in the effect table. A model that is not built gives a
    // note and does not stop the demo.
    for (const auto& [section, index] : rig.models)
    {
        const bool isAmp = section == RigSection::amp;
        const Models::ModelRow& entry =
            isAmp ? Models::ampModelEntry(index) : Models::effectModelEntry(index);
        if (!entry.isBuilt())
            std::printf("  note: %s's default, %s %d (%s), is not built yet; the section stays empty\n",
                        std::string(RigSection::name(section)).c_str(), isAmp ? "amp" : "effect", index,
                        entry.typeName);
    }
    // Whether a cabinet model exists is found out by creating one, which is dropped again at once.
    if (rig.cabinetFirst && !Models::createCabModel())
        std::puts("  note: the cabinet model is not built yet; the cab section stays empty");
}

int failWith(const std::string& message)
{
    // Exit code 1 marks a failed run, as opposed to the 2 of a usage error.
    std::fprintf(stderr, "vantor demo: cannot write %s: %s\n", demoFile, message.c_str());
    return 1;
}

int runDemo(const std::vector<std::string>& args)
{
    if (!args.empty()) return cli::usageError("demo", cli::refusedWord(args[0]));
    std::string error;
    const auto path = cli::resolvePath(demoFile, error);
    if (!path) return failWith(error);
    // The output is opened before anything is synthesised or rendered, so a path that cannot be
    // written ends the command before that work starts.
    const auto output = cli::AudioOutput::open(*path, demoRate, cli::renderChunkFrames, error);
    if (!output) return failWith(error);

    const std::vector<float> phrase = cli::synthesiseDemoPhrase(demoRate);
    const auto core = cli::startOfflineCore(demoRate, demoBlock, true, false);
    DspBridge& rig = core->dspBridge();
    std::printf("%s\ndefault rig:\n%s", cli::loadResourcePacks().c_str(), cli::describeRig(rig).c_str());
    reportMissingDefaults(DefaultRig::forEdition(core->edition()));

    cli::RenderStats stats;
    size_t next = 0;
    // The copy has no bounds check: it relies on the renderer asking for no more frames in total
    // than the phrase size passed to it below. At 44100 Hz the seven seconds are 308700 frames.
    // Reading from memory cannot fail, hence the constant true.
    const auto read = [&](float* mono, int frames)
    {
        std::copy_n(phrase.data() + next, frames, mono);
        next += size_t(frames);
        return true;
    };
    const auto write = [&](const float* left, const float* right, int frames)
    { return output->write(left, right, frames); };
    // The block size has to match the one the core was started with above.
    if (!cli::renderStream(rig, int64_t(phrase.size()), demoBlock, read, write, stats))
        return failWith("writing failed");
    // The success line waits for finish, so a failure at this last step still gives an error and
    // exit code 1.
    if (!output->finish(error)) return failWith(error);
    std::printf(
        "wrote %s: %.1f s of a synthesised guitar phrase (plucked strings) through the rig, stereo 32-bit "
        "float at %.0f Hz, rendered at %.1f times real time\n",
        path->c_str(), double(phrase.size()) / demoRate, demoRate, stats.realTimeFactor(demoRate));
    return 0;
}

const cli::Registration registration{
    {"demo", "render the built-in demo phrase through the default rig", &runDemo, usage}};
} // namespace
