/*
 * Reads an old drum-machine sequence from XML and adds a clip to the drum track for each step
 * whose pattern file exists. convert first gathers a pool of patterns by identifier, then walks
 * the steps, turns their identifiers into names and hands these to makeClip, which places the
 * clips with a running beat sum. Once the clips are in, the old element is removed and the file
 * rewritten.
 */
#include "daw/studio/DrumSessionConverter.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/studio/DrumIdentifiers.h"
#include "daw/studio/DrumResources.h"

#include <cmath>
#include <vector>

namespace IDs = QN::DAW::IDs;

namespace DrumSessionConverter
{
namespace
{
struct Step
{
    // The first three are identifiers into the pool; fillIn and fillOut are -1 when the element
    // has no such tag.
    int snapId, fillIn, fillOut, hasCymbal;
};

struct PoolEntry
{
    juce::String name;
    int id;
};

juce::String textOf(const juce::XmlElement& element, const char* tag)
{
    const auto* child = element.getChildByName(tag);
    return child != nullptr ? child->getAllSubText() : juce::String();
}

int numberOf(const juce::XmlElement& element, const char* tag)
{
    return textOf(element, tag).getIntValue();
}

int optionalNumberOf(const juce::XmlElement& element, const char* tag)
{
    return element.getChildByName(tag) != nullptr ? numberOf(element, tag) : -1;
}

// The first entry with the id wins. An unknown id gives an empty name, which makeClip skips as a
// pattern and leaves unset as a fill.
juce::String nameFor(const std::vector<PoolEntry>& pool, int id)
{
    for (const auto& entry : pool)
        if (entry.id == id) return entry.name;
    return {};
}

// "_"-separated tokens, empty ones kept.
juce::StringArray tokensOf(const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens(text, "_", "");
    return tokens;
}

void setIfNamed(QN::DAW::ProjectItem& clip, const juce::Identifier& key, const juce::String& name)
{
    if (name.isNotEmpty()) clip.setProperty(key, name, false);
}

// names holds the pattern, pre-fill, post-fill and cymbal in that order. sum is the beat reached
// so far; a step whose pattern file is missing returns early and leaves it alone, so the next clip
// takes its place.
void makeClip(QN::DAW::ProjectItem& track, const juce::String (&names)[4], float& sum)
{
    const auto midi = DrumResources::folder().getChildFile(names[0] + ".mid");
    if (names[0].isEmpty() || !midi.existsAsFile()) return;
    auto* project = track.getProject();
    auto clip = QN::DAW::createProjectItem(project, IDs::MIDICLIP, "MidiClip");
    QN::DAW::setupMidiClipFromFile(clip, midi, true, sum);
    clip.setProperty(IDs::clipId, project != nullptr ? project->getNextClipId() : 0, false);
    clip.setProperty(DrumIDs::drumSampleName, names[0], false);
    clip.setProperty(IDs::playEndBeat, std::round(double(clip.getProperty(IDs::playEndBeat))), false);
    setIfNamed(clip, DrumIDs::drumPrefillSampleName, names[1]);
    setIfNamed(clip, DrumIDs::drumPostfillSampleName, names[2]);
    setIfNamed(clip, DrumIDs::drumCymbalSampleName, names[3]);
    // The clip joins the track with its properties already set, because a DrumsTrackNode listening
    // to the track loads the named recordings as soon as the child is added.
    track.addChild(clip, 0, false);
    sum += lengthInBeats(midi);
}
} // namespace

juce::String renameStyle(const juce::String& text)
{
    static const std::pair<const char*, const char*> renamings[] = {{"BluesB", "Blues2"},
                                                                    {"FunkyB", "Funky2"},
                                                                    {"MetalB", "Metal2"},
                                                                    {"PopB", "Pop2"},
                                                                    {"RockB", "Rock2"}};
    juce::String result = text;
    for (const auto& [from, to] : renamings)
        result = result.replace(from, to);
    return result;
}

juce::String convertPatternName(const juce::String& oldName)
{
    const auto tokens = tokensOf(oldName);
    // A StringArray gives an empty string past its end, so short names do not fail: "RockB_3_1_x"
    // becomes "Rock2_3_1" and "RockB" becomes "Rock2__".
    return renameStyle(tokens[0]) + "_" + tokens[1] + "_" + tokens[2];
}

juce::String cymbalNameFor(const juce::String& patternName)
{
    return renameStyle(tokensOf(patternName)[0]) + "_Cymbal";
}

float lengthInBeats(const juce::File& midiFile)
{
    juce::FileInputStream in(midiFile);
    juce::MidiFile midi;
    // A positive time format counts ticks per quarter note; SMPTE formats are negative and give 0,
    // like an unreadable file.
    if (!in.openedOk() || !midi.readFrom(in) || midi.getTimeFormat() <= 0) return 0.0f;
    double tempo = 60.0;
    for (int t = 0; t < midi.getNumTracks(); ++t)
        for (const auto* event : *midi.getTrack(t))
            if (event->message.isTempoMetaEvent() && event->message.getTempoSecondsPerQuarterNote() > 0.0)
                tempo = 60.0 / event->message.getTempoSecondsPerQuarterNote();
    return float(tempo * (midi.getLastTimestamp() / double(midi.getTimeFormat())) / 60.0);
}

bool convert(const juce::File& file, QN::DAW::ProjectItem& drumTrack)
{
    const auto root = juce::XmlDocument::parse(file);
    auto* drums = root != nullptr ? root->getChildByName("drums") : nullptr;
    const auto* machine = drums != nullptr ? drums->getChildByName("drummachine") : nullptr;
    const auto* snaps = machine != nullptr ? machine->getChildByName("snaps") : nullptr;
    const auto* sequence = machine != nullptr ? machine->getChildByName("sequence") : nullptr;
    // Nothing has been changed up to this point, so a file without the old elements is left as it
    // was.
    if (snaps == nullptr || sequence == nullptr) return false;
    std::vector<PoolEntry> pool;
    for (const auto* element : snaps->getChildWithTagNameIterator("element"))
        pool.push_back({convertPatternName(textOf(*element, "file")), numberOf(*element, "identifier")});
    float sum = 0.0f;
    for (const auto* element : sequence->getChildWithTagNameIterator("element"))
    {
        const Step step{numberOf(*element, "snapIdentifier"), optionalNumberOf(*element, "fillIn"),
                        optionalNumberOf(*element, "fillOut"), numberOf(*element, "hasCymbal")};
        const juce::String pattern = nameFor(pool, step.snapId);
        const juce::String names[4] = {pattern,
                                       step.fillIn != -1 ? nameFor(pool, step.fillIn) : juce::String(),
                                       step.fillOut != -1 ? nameFor(pool, step.fillOut) : juce::String(),
                                       step.hasCymbal != 0 ? cymbalNameFor(pattern) : juce::String()};
        makeClip(drumTrack, names, sum);
    }
    const double volume = drumTrack.getPropertyOr(IDs::volumeFader, 0.5);
    // Lowers the stored fader value by 0.3 but not below 0: the fallback of 0.5 becomes 0.2.
    drumTrack.setProperty(IDs::volumeFader, std::max(0.0, volume - 0.3), false);
    // This deletes the element too, so machine, snaps and sequence must not be used afterwards.
    // Without the removal a second run would add the clips again.
    root->removeChildElement(drums, true);
    juce::XmlElement::TextFormat format;
    format.dtd = {};
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;
    return root->writeTo(file, format);
}
} // namespace DrumSessionConverter
