// libFuzzer target: any bytes as a project file. The project loads what it can, the engine builds its graph and
// plays two blocks of it, and the project saves and loads again; what it saved must read back as a project and
// save to the same bytes.
#include "daw/Engine.h"
#include "daw/Project.h"
#include "daw/studio/StudioNodesFactory.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdlib>
#include <juce_events/juce_events.h>
#include <unistd.h>

namespace
{
const juce::File& fuzzFolder()
{
    static const FuzzScratch scratch("vantor-fuzz-project");
    static const juce::File folder(scratch.path.string());
    return folder;
}
// The engine, made once and kept to the end of the process (as JUCE's message manager is, which it needs):
// it builds the project's graph (with the studio's nodes, without a rig) and plays it.
void playTwoBlocks(QN::DAW::Project& project)
{
    constexpr int block = 64;
    static auto* const engine = []
    {
        juce::MessageManager::getInstance();
        auto* made = new QN::DAW::Engine();
        made->setup();
        made->setNodesFactory(new StudioNodesFactory());
        made->prepare(block, 8, 2, 44100.0);
        return made;
    }();
    engine->setProject(&project);
    engine->getTransport()->play();
    float channels[8][block] = {};
    const float* inputs[8];
    for (int c = 0; c < 8; ++c)
        inputs[c] = channels[c];
    float* outputs[2] = {channels[0], channels[1]};
    engine->processBlock(inputs, 8, outputs, 2, block);
    engine->processBlock(inputs, 8, outputs, 2, block);
    engine->getTransport()->stop();
    engine->setProject(nullptr);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto given = fuzzFolder().getChildFile("Given.daw");
    const auto saved = fuzzFolder().getChildFile("Saved.daw");
    if (!given.replaceWithData(data, size)) return 0;

    QN::DAW::Project project(given, ".daw");
    playTwoBlocks(project);
    if (project.saveDocument(saved).failed()) return 0;

    QN::DAW::Project reloaded(saved, ".daw");
    if (reloaded.getLoadProblems().contains("Not a valid DAW project!")) std::abort();
    const auto text = saved.loadFileAsString();
    if (reloaded.saveDocument(saved).failed() || saved.loadFileAsString() != text) std::abort();
    return 0;
}
