/*
 * Lists, as lines of text, what a loaded project holds that its readers will ignore or limit,
 * without changing the tree. It reads through the project's main group, so loadDocument runs it
 * after the new tree is in place and completed.
 */
#include "daw/ProjectCheck.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/ProjectPaths.h"

#include <functional>

namespace QN::DAW
{
namespace
{
void checkFileName(const juce::ValueTree& clip, const juce::Identifier& key, const juce::File& folder,
                   juce::StringArray& problems)
{
    // fileInFolder answers with an empty file for a name it refuses. A clip without the property
    // is not reported.
    if (clip.hasProperty(key) && fileInFolder(folder, clip[key].toString()) == juce::File())
        problems.add("clip " + clip[IDs::clipId].toString() + ": " + key.toString() + " \"" + clip[key].toString() +
                     "\" is not a file name; ignored");
}

void checkClips(Project& project, juce::StringArray& problems)
{
    // Visits the children of clips too, so clips are found at every depth.
    std::function<void(const juce::ValueTree&)> visit = [&](const juce::ValueTree& tree)
    {
        if (tree.hasType(IDs::MIDICLIP)) checkFileName(tree, IDs::midiFileName, project.getMidiFolder(), problems);
        if (tree.hasType(IDs::AUDIOCLIP) || tree.hasType(IDs::AUDIOFREEZECLIP))
            checkFileName(tree, IDs::audioFile, project.getAudioFolder(), problems);
        for (const auto& child : tree)
            visit(child);
    };
    visit(project.getMainGroup().getValueTree());
}
} // namespace

juce::StringArray checkProject(Project& project)
{
    juce::StringArray problems;
    const auto main = project.getMainGroup();
    const auto playlist = main.findItemByName(IDs::playlistName);
    if (!playlist.isValid()) problems.add("the project has no \"Playlist\" group; its timeline takes the defaults");
    if (!main.findItemByName(IDs::coreName).isValid()) problems.add("the project has no \"Core\" group; it has no tracks");
    const auto length = playlist.getProperty(IDs::projectLength);
    // Without a "Playlist" group the property is absent, so only the missing group is reported.
    // The negated range also catches NaN; the upper limit is 864000.
    if (playlist.hasProperty(IDs::projectLength) &&
        !(double(length) >= 0.0 && double(length) <= double(longestProjectLength)))
        problems.add("projectLength " + length.toString() + " is out of range; limited to 0 .. " +
                     juce::String(longestProjectLength));
    checkClips(project, problems);
    return problems;
}

} // namespace QN::DAW
