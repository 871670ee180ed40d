#pragma once

#include "daw/RefMidiMessageSequence.h"

#include <juce_data_structures/juce_data_structures.h>

namespace QN::DAW
{
class Project;

// One node of a project's tree with its project. Every setter and structural change takes `undoable`: true
// routes it through the project's undo manager (inside the caller's transaction), false applies it directly.
class ProjectItem
{
public:
    ProjectItem() = default;
    ProjectItem(Project* owner, juce::ValueTree node) : project(owner), tree(std::move(node)) {}

    Project* getProject() const { return project; }
    const juce::ValueTree& getValueTree() const { return tree; }
    bool isValid() const { return tree.isValid(); }
    bool hasType(const juce::Identifier& type) const { return tree.hasType(type); }
    bool isGroup() const;

    // The value, or a shared empty value when absent.
    const juce::var& getProperty(const juce::Identifier& key) const { return tree[key]; }
    juce::var getPropertyOr(const juce::Identifier& key, const juce::var& fallback) const
    {
        return tree.getProperty(key, fallback);
    }
    bool hasProperty(const juce::Identifier& key) const { return tree.hasProperty(key); }
    int getNumProperties() const { return tree.getNumProperties(); }
    juce::Identifier getPropertyName(int index) const { return tree.getPropertyName(index); }
    // Tells the listeners of the tree and its parents that the property changed, without changing it.
    void sendPropertyChangeMessage(const juce::Identifier& key) { tree.sendPropertyChangeMessage(key); }
    void setProperty(const juce::Identifier& key, const juce::var& value, bool undoable);
    void removeProperty(const juce::Identifier& key, bool undoable);
    // The "name" property as a value, changed without undo.
    juce::Value getNameAsValue() { return tree.getPropertyAsValue("name", nullptr); }

    int getNumChildren() const { return tree.getNumChildren(); }
    ProjectItem getChild(int index) const { return {project, tree.getChild(index)}; }
    // Inserts at `index`; -1 appends.
    void addChild(const ProjectItem& child, int index, bool undoable);
    void removeAllChildren(bool undoable);
    void removeFromParent(bool undoable);
    // The parent; the main group is its own parent.
    ProjectItem getParent() const;
    // This item when its "name" is `name`; else, for a group, the first match among its children searched
    // from the last to the first, depth first; else an invalid item.
    ProjectItem findItemByName(const juce::String& name) const;
    // Gives this item, and below a group every item but those under a graph node, a random "id" when it has
    // none.
    void ensureIds();

private:
    juce::UndoManager* undoManager(bool undoable) const;

    Project* project = nullptr;
    juce::ValueTree tree;
};

// Seven characters drawn from A-Z, a-z and 0-9.
juce::String makeRandomId();
// A new item (not inserted anywhere) with an "id" and the name.
ProjectItem createProjectItem(Project* project, const juce::Identifier& type, const juce::String& name);
// A "GROUP" item named "New Group".
ProjectItem createGroupItem(Project* project);
// A deep copy that keeps every property, the "id" included.
ProjectItem copyProjectItem(const ProjectItem& item);
// The last audio clip of the track whose "clipId" is `clipId`, else an invalid item.
ProjectItem findAudioClipById(Project* project, const ProjectItem& track, int clipId);
// Fills an audio clip's keys from the file, placed at `startSample`; false when no reader opens it (the clip
// then keeps its type and file names).
bool setupAudioClipFromFile(ProjectItem& clip, const juce::File& file, int64_t startSample);
// Reads the MIDI file and places its sequence at `startBeat`, named after the file.
bool setupMidiClipFromFile(ProjectItem& clip, const juce::File& file, bool inBeats, double startBeat);
// Places the sequence at `startBeat`; false for a null sequence.
bool setupMidiClipFromSequence(ProjectItem& clip, MIDI::RefMidiMessageSequence* sequence, double startBeat);

} // namespace QN::DAW
