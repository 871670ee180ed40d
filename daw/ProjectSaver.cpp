/*
 * Saves a project in two passes over its tree. The first gives a new file name to a clip whose
 * notes have no usable one; the second turns each node into an XML element and writes each note
 * sequence to its own MIDI file on the way. Failures gather in errors without stopping the walk,
 * so the XML is written even after a MIDI file failed, and save reports the last one.
 */
#include "daw/ProjectSaver.h"

#include "daw/DawIdentifiers.h"
#include "daw/MidiFiles.h"
#include "daw/Project.h"
#include "daw/ProjectPaths.h"
#include "daw/WriteIfChanged.h"

namespace QN::DAW
{

juce::Result ProjectSaver::save()
{
    const juce::File previous = document.getFile();
    document.setFile(target);
    // Must come before createXml, which copies "midiFileName" into the XML and names the MIDI file
    // by it. The tree handle shares the document's nodes, so a new name stays in the project.
    nameMidiFiles(document.getRootTree());
    const auto xml = createXml(document.getRootTree());
    juce::MemoryOutputStream text(256);
    xml->writeTo(text);
    if (!writeIfChanged(target, text.getData(), text.getDataSize())) errors.add("Couldn't write to the target file!");
    if (errors.isEmpty()) return juce::Result::ok();
    document.setFile(previous);
    return juce::Result::fail(errors[errors.size() - 1]);
}

// A clip holding a sequence whose "midiFileName" cannot name a file of the "MIDI" folder gets a new name, so
// that its notes are saved and never written outside the folder.
void ProjectSaver::nameMidiFiles(juce::ValueTree tree)
{
    if (tree[IDs::midiSequence].getObject() != nullptr &&
        fileInFolder(document.getMidiFolder(), tree[IDs::midiFileName].toString()) == juce::File())
        tree.setProperty(IDs::midiFileName, makeRandomId() + ".mid", nullptr);
    for (auto child : tree)
        nameMidiFiles(child);
}

std::unique_ptr<juce::XmlElement> ProjectSaver::createXml(const juce::ValueTree& tree)
{
    auto element = std::make_unique<juce::XmlElement>(tree.getType());
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto key = tree.getPropertyName(i);
        const auto& value = tree[key];
        if (value.isObject())
            writeMidiFile(tree, value);
        else
            element->setAttribute(key, value.toString());
    }
    for (const auto& child : tree)
        element->addChildElement(createXml(child).release());
    return element;
}

void ProjectSaver::writeMidiFile(const juce::ValueTree& tree, const juce::var& value)
{
    const auto* sequence = dynamic_cast<const MIDI::RefMidiMessageSequence*>(value.getObject());
    // Any other object is left out of the save, since createXml gives it no attribute either.
    if (sequence == nullptr) return;
    const auto folder = document.getMidiFolder();
    const auto file = fileInFolder(folder, tree[IDs::midiFileName].toString());
    // Checked in this order, so that no folder is made for a name that cannot be used.
    if (file == juce::File() || !folder.createDirectory() ||
        !MIDI::writeMidiFile(*sequence, file, MIDI::projectTicksPerQuarter))
        errors.add("Couldn't write the MIDI file " + tree[IDs::midiFileName].toString() + "!");
}

juce::Result saveToDocumentFile(Project& project)
{
    const auto result = project.saveDocument(project.getFile());
    if (result.wasOk()) project.setChangedFlag(false);
    return result;
}

} // namespace QN::DAW
