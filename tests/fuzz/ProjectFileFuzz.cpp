// libFuzzer target: any bytes as a project file. The project loads what it can, resolves its MIDI clips, saves
// and loads again; what it saved must read back as a project and save to the same bytes.
#include "daw/Project.h"

#include <cstdlib>
#include <juce_events/juce_events.h>
#include <unistd.h>

namespace
{
const juce::File& fuzzFolder()
{
    static const juce::File folder = [] {
        const auto made = juce::File("/tmp").getChildFile("vantor-fuzz-project-" + juce::String(::getpid()));
        made.createDirectory();
        return made;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static juce::ScopedJuceInitialiser_GUI juce;
    const auto given = fuzzFolder().getChildFile("Given.daw");
    const auto saved = fuzzFolder().getChildFile("Saved.daw");
    if (!given.replaceWithData(data, size)) return 0;

    QN::DAW::Project project(given, ".daw");
    project.resolveMidiSequences();
    if (project.saveDocument(saved).failed()) return 0;

    QN::DAW::Project reloaded(saved, ".daw");
    if (reloaded.getLoadProblems().contains("Not a valid DAW project!")) std::abort();
    const auto text = saved.loadFileAsString();
    if (reloaded.saveDocument(saved).failed() || saved.loadFileAsString() != text) std::abort();
    return 0;
}
