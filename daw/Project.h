#pragma once

#include "daw/ProjectItem.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace QN::DAW
{

// A studio project: one value tree, saved as the XML file ".daw" in the project's folder, beside the "Audio"
// and "MIDI" folders of its clips. Every change to the tree marks the document changed; changes made with
// the undo flag go through its undo manager.
class Project : public juce::FileBasedDocument, private juce::ValueTree::Listener
{
public:
    // Opens `file` when it holds a project (else starts empty) and completes the structure; unchanged after.
    Project(const juce::File& file, const juce::String& extension);
    ~Project() override;

    juce::String getDocumentTitle() override;
    void setName(const juce::String& name);
    // Replaces the tree with the file's; fails, keeping the tree, for a file that is not a project.
    juce::Result loadDocument(const juce::File& file) override;
    // Writes the tree (and the MIDI files of its clips); fails, keeping the previous file, when it cannot.
    juce::Result saveDocument(const juce::File& file) override;
    juce::File getLastDocumentOpened() override;
    void setLastDocumentOpened(const juce::File& file) override;

    juce::ValueTree& getRootTree() { return root; }
    ProjectItem getMainGroup();
    juce::File getAudioFolder() const;
    juce::File getMidiFolder() const;
    juce::UndoManager* getUndoManager() { return &undoManager; }
    void beginTransaction(const juce::String& name) { undoManager.beginNewTransaction(name); }
    int getNextNodeId() { return ++nodeIdCounter; }
    int getNextClipId();
    void setSelectedClip(const ProjectItem& clip) { selectedClip = clip; }
    const ProjectItem& getSelectedClip() const { return selectedClip; }
    bool isSnapToGrid();
    // Reads each MIDI clip's file from the "MIDI" folder into its "midiSequence".
    void resolveMidiSequences();
    // What the last load found wrong in the file and left out or at its default.
    const juce::StringArray& getLoadProblems() const { return loadProblems; }

    // Gives the root an "id" and a main group, ids to the groups and graph nodes, and a title.
    void ensureStructure();

private:
    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override { changed(); }
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { changed(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override { changed(); }
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override { changed(); }
    void valueTreeParentChanged(juce::ValueTree&) override {}
    void setRoot(juce::ValueTree tree);

    juce::ValueTree root;
    juce::UndoManager undoManager{30000, 30};
    ProjectItem selectedClip;
    int clipIdCache = 0;
    int nodeIdCounter = 0;
    juce::StringArray loadProblems;
};

} // namespace QN::DAW
