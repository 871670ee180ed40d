#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace QN::DAW
{
class Project;

// Writes a project to a file: the tree as XML, each MIDI clip's sequence as a MIDI file in the "MIDI" folder.
class ProjectSaver
{
public:
    ProjectSaver(Project& project, const juce::File& file) : document(project), target(file) {}

    // Points the document at the file and writes it; on failure points it back and gives the last error.
    juce::Result save();
    // The element of the tree and its children; object values (MIDI sequences) become MIDI files.
    std::unique_ptr<juce::XmlElement> createXml(const juce::ValueTree& tree);

private:
    void nameMidiFiles(juce::ValueTree tree);
    void writeMidiFile(const juce::ValueTree& tree, const juce::var& value);

    Project& document;
    juce::File target;
    juce::StringArray errors;
};

// Writes the project to its own file and, when that worked, clears its changed flag.
juce::Result saveToDocumentFile(Project& project);

} // namespace QN::DAW
