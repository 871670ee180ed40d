/*
 * Loads, completes and saves a project's value tree and hands out items and clip ids from it. A
 * file is parsed and its type checked before setRoot swaps the tree, so a failed load leaves the
 * old tree in place. After the swap ensureStructure adds what is missing, and checkProject lists
 * what readers will leave out. The listener on the root turns later property and child changes
 * into a changed document.
 */
#include "daw/Project.h"

#include "daw/DawIdentifiers.h"
#include "daw/MidiFiles.h"
#include "daw/ProjectCheck.h"
#include "daw/ProjectPaths.h"
#include "daw/ProjectSaver.h"
#include "daw/ProjectXmlCheck.h"

#include <functional>

namespace QN::DAW
{
namespace
{
// Limits that keep a hostile file from exhausting the stack or the memory of the reader: a project's tree
// is a few levels deep and its file a few megabytes.
constexpr int deepestNesting = 64;
constexpr juce::int64 largestFile = 64 * 1024 * 1024;

std::unique_ptr<juce::XmlElement> parseProjectXml(const juce::File& file)
{
    // The size is checked before the text is read into memory.
    if (!file.existsAsFile() || file.getSize() > largestFile) return nullptr;
    const auto text = file.loadFileAsString();
    // The nesting is checked on the raw text, because the parser itself recurses once per level.
    if (!isPlainShallowXml(text, deepestNesting)) return nullptr;
    return juce::XmlDocument::parse(text);
}

juce::File& lastDocumentOpened()
{
    // One value for the whole process, shared by all projects and not stored on disk here.
    static juce::File file;
    return file;
}
} // namespace

Project::Project(const juce::File& file, const juce::String& extension)
    : juce::FileBasedDocument(extension, "*" + extension, "Open a project", "Save this project"),
      root(IDs::DAWPROJECT)
{
    // Set before loading, since checkProject resolves clip names against folders derived from
    // getFile().
    setFile(file);
    // The result is dropped on purpose of continuing: after a failure the empty tree stays, and
    // getLoadProblems tells why.
    if (file.existsAsFile()) loadDocument(file);
    ensureStructure();
    // Loading and completing the tree can mark the document changed, so the flag is cleared after
    // both.
    setChangedFlag(false);
    // After a successful load setRoot has already registered this listener; JUCE keeps a listener
    // once, so adding it again does no harm.
    root.addListener(this);
}

Project::~Project()
{
    root.removeListener(this);
}

void Project::setRoot(juce::ValueTree tree)
{
    // The listener is off during the assignment, so the swap itself triggers no callback.
    root.removeListener(this);
    root = std::move(tree);
    root.addListener(this);
}

juce::String Project::getDocumentTitle()
{
    return getMainGroup().getProperty(IDs::name).toString();
}

void Project::setName(const juce::String& name)
{
    root.setProperty(IDs::name, name, &undoManager);
    getMainGroup().setProperty(IDs::name, name, false);
}

juce::Result Project::loadDocument(const juce::File& file)
{
    loadProblems.clear();
    const auto xml = parseProjectXml(file);
    if (xml == nullptr || !xml->hasTagName(IDs::DAWPROJECT.toString()))
    {
        loadProblems.add("Not a valid DAW project!");
        return juce::Result::fail(loadProblems[0]);
    }
    auto tree = juce::ValueTree::fromXml(*xml);
    if (!tree.hasType(IDs::DAWPROJECT))
    {
        loadProblems.add("The document contains errors and couldn't be parsed!");
        return juce::Result::fail(loadProblems[0]);
    }
    setRoot(tree);
    // Keeps clip numbers of the previous project from carrying over when the new one stores no
    // "lastClipId".
    clipIdCache = 0;
    ensureStructure();
    // Must follow setRoot, as the check reads the groups through this project.
    loadProblems = checkProject(*this);
    return juce::Result::ok();
}

juce::Result Project::saveDocument(const juce::File& file)
{
    // The title is read from the main group, so the root's copy is brought in line before writing.
    root.setProperty(IDs::name, getDocumentTitle(), nullptr);
    return ProjectSaver(*this, file).save();
}

juce::File Project::getLastDocumentOpened()
{
    return lastDocumentOpened();
}

void Project::setLastDocumentOpened(const juce::File& file)
{
    lastDocumentOpened() = file;
}

ProjectItem Project::getMainGroup()
{
    return {this, root.getChildWithName(IDs::MAINGROUP)};
}

juce::File Project::getAudioFolder() const
{
    return getFile().getParentDirectory().getChildFile("Audio");
}

juce::File Project::getMidiFolder() const
{
    return getFile().getParentDirectory().getChildFile("MIDI");
}

int Project::getNextClipId()
{
    auto playlist = getMainGroup().findItemByName(IDs::playlistName);
    // A stored 7 gives 8, which is both saved and returned. The cache is the starting point when
    // the property is absent.
    clipIdCache = int(playlist.getPropertyOr(IDs::lastClipId, clipIdCache)) + 1;
    // Saved without undo, so undoing the insertion of a clip does not free its number for another.
    playlist.setProperty(IDs::lastClipId, clipIdCache, false);
    return clipIdCache;
}

bool Project::isSnapToGrid()
{
    return bool(getMainGroup().findItemByName(IDs::rulerName).getPropertyOr(IDs::snapToGrid, false));
}

void Project::resolveMidiSequences()
{
    const auto folder = getMidiFolder();
    // A std::function, because the lambda has to call itself.
    std::function<void(juce::ValueTree)> visit = [&](juce::ValueTree tree)
    {
        if (tree.hasType(IDs::MIDICLIP))
        {
            // An empty file means that the name was refused; the clip then gets no sequence.
            const auto file = fileInFolder(folder, tree[IDs::midiFileName].toString());
            const auto sequence = file == juce::File() ? nullptr : MIDI::readMidiFile(file, false);
            // The property holds a counted reference that keeps the sequence alive after this
            // function. An empty value replaces any earlier sequence when reading gave none.
            tree.setProperty(IDs::midiSequence, sequence != nullptr ? juce::var(sequence.get()) : juce::var(), nullptr);
            return;
        }
        for (auto child : tree)
            visit(child);
    };
    visit(getMainGroup().getValueTree());
}

void Project::ensureStructure()
{
    if (!root.hasProperty(IDs::id)) root.setProperty(IDs::id, makeRandomId(), nullptr);
    // The main group has to exist before the ids and the title below, which are stored in it.
    if (!root.getChildWithName(IDs::MAINGROUP).isValid()) root.addChild(juce::ValueTree(IDs::MAINGROUP), 0, nullptr);
    getMainGroup().ensureIds();
    if (getDocumentTitle().isEmpty()) setName("DAW Project");
}

} // namespace QN::DAW
