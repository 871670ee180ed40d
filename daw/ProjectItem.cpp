/*
 * Wraps a value tree node together with its project, and builds and fills the nodes for groups and
 * clips. Copying an item shares the node, while copyProjectItem duplicates it. Changes go through
 * the project's undo manager only when the caller asks for it. Searches that find nothing return
 * an item with an invalid tree, so callers test isValid() before relying on the result.
 */
#include "daw/ProjectItem.h"

#include "daw/DawIdentifiers.h"
#include "daw/MidiFiles.h"
#include "daw/Project.h"
#include "daw/audio/OpenAudioFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace QN::DAW
{

bool ProjectItem::isGroup() const
{
    return tree.hasType(IDs::GROUP) || tree.hasType(IDs::MAINGROUP);
}

juce::UndoManager* ProjectItem::undoManager(bool undoable) const
{
    // An item without a project is changed directly, even when undo was asked for.
    return undoable && project != nullptr ? project->getUndoManager() : nullptr;
}

void ProjectItem::setProperty(const juce::Identifier& key, const juce::var& value, bool undoable)
{
    tree.setProperty(key, value, undoManager(undoable));
}

void ProjectItem::removeProperty(const juce::Identifier& key, bool undoable)
{
    tree.removeProperty(key, undoManager(undoable));
}

void ProjectItem::addChild(const ProjectItem& child, int index, bool undoable)
{
    // A tree cannot hold itself or one of its parents, nor a node another tree holds.
    if (!tree.isValid() || !child.tree.isValid() || child.tree.getParent().isValid() ||
        tree.isAChildOf(child.tree) || tree == child.tree)
        return;
    tree.addChild(child.tree, index, undoManager(undoable));
}

void ProjectItem::removeAllChildren(bool undoable)
{
    tree.removeAllChildren(undoManager(undoable));
}

void ProjectItem::removeFromParent(bool undoable)
{
    auto parent = tree.getParent();
    // An item that is in no tree is left as it is.
    if (parent.isValid()) parent.removeChild(tree, undoManager(undoable));
}

ProjectItem ProjectItem::getParent() const
{
    // The main group is its own parent, so climbing never reaches the document root. A loop going
    // upwards must stop at the main group, not wait for an invalid item.
    if (tree.hasType(IDs::MAINGROUP)) return *this;
    return {project, tree.getParent()};
}

ProjectItem ProjectItem::findItemByName(const juce::String& wanted) const
{
    // The item itself is tested before its children. Nodes that are not groups are compared but
    // not entered, so a clip inside a track is not found from above.
    if (tree[IDs::name].toString() == wanted) return *this;
    if (isGroup())
        for (int i = tree.getNumChildren(); --i >= 0;)
            if (auto found = getChild(i).findItemByName(wanted); found.isValid()) return found;
    return {project, {}};
}

void ProjectItem::ensureIds()
{
    // An existing id is kept, which makes repeated calls harmless. Graph nodes get an id here, but
    // their children do not, since only groups are entered.
    if (!tree.hasProperty(IDs::id)) tree.setProperty(IDs::id, makeRandomId(), nullptr);
    if (isGroup())
        for (int i = tree.getNumChildren(); --i >= 0;)
            getChild(i).ensureIds();
}

juce::String makeRandomId()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    juce::String text;
    juce::Random random;
    for (int i = 0; i < 7; ++i)
    {
        random.setSeedRandomly();
        // The alphabet has 62 characters before its closing zero, and nextInt(62) gives 0 to 61,
        // so the zero is never picked. Seven characters allow about 3.5 trillion ids.
        text += juce::String::charToString(juce::juce_wchar(alphabet[random.nextInt(62)]));
    }
    return text;
}

ProjectItem createProjectItem(Project* project, const juce::Identifier& type, const juce::String& name)
{
    // The new node has no parent yet; the caller places it with addChild.
    ProjectItem item(project, juce::ValueTree(type));
    item.setProperty(IDs::id, makeRandomId(), false);
    item.setProperty(IDs::name, name, false);
    return item;
}

ProjectItem createGroupItem(Project* project)
{
    return createProjectItem(project, IDs::GROUP, "New Group");
}

ProjectItem copyProjectItem(const ProjectItem& item)
{
    // The copy is deep and has no parent, so addChild accepts it. It keeps the ids of the
    // original, including any "clipId".
    return {item.getProject(), item.getValueTree().createCopy()};
}

ProjectItem findAudioClipById(Project* project, const ProjectItem& track, int clipId)
{
    for (int i = track.getNumChildren(); --i >= 0;)
    {
        auto clip = track.getChild(i);
        // The presence of "clipId" is tested first because a missing one would convert to 0 and
        // match a search for 0. Only direct children of the track are looked at.
        if (clip.hasType(IDs::AUDIOCLIP) && clip.hasProperty(IDs::clipId) && int(clip.getProperty(IDs::clipId)) == clipId)
            return clip;
    }
    return {project, {}};
}

bool setupAudioClipFromFile(ProjectItem& clip, const juce::File& file, int64_t startSample)
{
    const auto reader = Audio::openAudioFile(file);
    clip.setProperty(IDs::clipType, 0, false);
    // The names are stored before the reader is tested, so a clip whose file cannot be opened
    // still refers to it, though its lengths stay unset.
    clip.setProperty(IDs::fullAudioFile, file.getFullPathName(), false);
    clip.setProperty(IDs::audioFile, file.getFileName(), false);
    if (reader == nullptr) return false;
    const auto length = juce::int64(reader->lengthInSamples);
    clip.setProperty(IDs::totalLength, length, false);
    clip.setProperty(IDs::numAudioChannels, int(reader->numChannels), false);
    clip.setProperty(IDs::waveStartSample, 0, false);
    clip.setProperty(IDs::waveEndSample, length, false);
    clip.setProperty(IDs::playStartSample, juce::int64(startSample), false);
    // The wave range counts from the start of the file, the play range from the start of the
    // timeline. With 88200 samples placed at 44100 they are 0 to 88200 and 44100 to 132300.
    clip.setProperty(IDs::playEndSample, juce::int64(startSample + length), false);
    clip.setProperty(IDs::fadeInSample, 0, false);
    clip.setProperty(IDs::fadeOutSample, length, false);
    clip.setProperty(IDs::amplitude, 1, false);
    return true;
}

bool setupMidiClipFromFile(ProjectItem& clip, const juce::File& file, bool inBeats, double startBeat)
{
    const auto sequence = MIDI::readMidiFile(file, inBeats);
    // A file without a MIDI extension gives null and thus false. An unreadable MIDI file still
    // gives a tempo event, so it yields a clip of zero length and true.
    const bool placed = setupMidiClipFromSequence(clip, sequence.get(), startBeat);
    // The name is set even when no sequence could be placed.
    clip.setProperty(IDs::clipName, file.getFileNameWithoutExtension(), false);
    return placed;
}

bool setupMidiClipFromSequence(ProjectItem& clip, MIDI::RefMidiMessageSequence* sequence, double startBeat)
{
    if (sequence == nullptr) return false;
    // The clip shares this sequence by counted reference instead of copying it, so later edits to
    // the sequence show in the clip.
    clip.setProperty(IDs::midiSequence, juce::var(sequence), false);
    clip.setProperty(IDs::clipType, 1, false);
    clip.setProperty(IDs::playStartBeat, startBeat, false);
    // The end time is that of the last event and is added as it stands, so the sequence must be
    // timed in beats: a start of 8 and an end time of 4 give 12.
    clip.setProperty(IDs::playEndBeat, startBeat + sequence->getEndTime(), false);
    return true;
}

} // namespace QN::DAW
