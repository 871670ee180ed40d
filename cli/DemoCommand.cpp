// vantor demo: a synthesised guitar phrase through the default rig.
#include "cli/Command.h"
#include "cli/DemoPhrase.h"
#include "cli/RigRender.h"

#include "dsp/engine/ModelFactories.h"

#include <cstdio>
#include <filesystem>

namespace
{
constexpr double demoRate = 44100.0;
constexpr int demoBlock = 256;
constexpr const char* demoFile = "vantor-demo.wav";

// Which of the default rig's models are not built yet.
void reportMissingDefaults()
{
    for (const auto& [section, index] : DspBridge::defaultModels())
    {
        const bool isAmp = section == RigSection::amp;
        const Models::ModelRow& entry =
            isAmp ? Models::ampModelEntry(index) : Models::effectModelEntry(index);
        if (!entry.isBuilt())
            std::printf("  note: %s's default, %s %d (%s), is not built yet; the section stays empty\n",
                        std::string(RigSection::name(section)).c_str(), isAmp ? "amp" : "effect", index,
                        entry.typeName);
    }
    if (!Models::createCabModel())
        std::puts("  note: the cabinet model is not built yet; the cab section stays empty");
}

int runDemo(const std::vector<std::string>& args)
{
    if (!args.empty())
    {
        std::fprintf(stderr, "vantor demo: takes no arguments\n");
        return 2;
    }
    const std::vector<float> phrase = cli::synthesiseDemoPhrase(demoRate);
    auto rig = cli::makeOfflineRig(demoRate, demoBlock);
    rig->applyDefaultModels(DspBridge::defaultModels(), true);
    std::printf("default rig:\n%s", cli::describeRig(*rig).c_str());
    reportMissingDefaults();

    const auto result = cli::renderThrough(*rig, phrase, demoRate, demoBlock);
    std::string error;
    if (!cli::writeStereo(demoFile, result.audio, demoRate, error))
    {
        std::fprintf(stderr, "vantor demo: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "wrote %s: %.1f s of a synthesised guitar phrase (plucked strings) through the rig, stereo 32-bit "
        "float at %.0f Hz, rendered at %.1f times real time\n",
        (std::filesystem::current_path() / demoFile).string().c_str(), double(phrase.size()) / demoRate,
        demoRate, result.realTimeFactor);
    return 0;
}

const cli::Registration registration{
    {"demo", "render the built-in demo phrase through the default rig", &runDemo}};
} // namespace
