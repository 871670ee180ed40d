/*
 * Reads a carousel description from a JSON resource into plain structs and tolerates values that
 * are missing or of the wrong type: they become empty or -1 and reading goes on. Nothing is
 * cached, so a lookup by model costs a parse unless the caller keeps the description.
 */
#include "ui/main/carousel/CarouselDescription.h"

#include "platform/services/AppFolders.h"

#include <juce_core/juce_core.h>

namespace
{
juce::var parsedFile(const std::string& configFileName)
{
    if (configFileName.empty() || configFileName.find('/') != std::string::npos || configFileName == "..")
        return {};
    const juce::File file = juce::File(Platform::currentAppFolders().resources).getChildFile(configFileName + ".json");
    return file.existsAsFile() ? juce::JSON::parse(file) : juce::var();
}

std::string text(const juce::var& value)
{
    return value.isString() ? value.toString().toStdString() : std::string();
}

// A JSON number as a model index; -1 for anything else.
int modelIndex(const juce::var& value)
{
    return value.isInt() || value.isInt64() || value.isDouble() ? int(value) : -1;
}

std::optional<std::vector<CarouselDescription::Group>> groups(const juce::var& list)
{
    const juce::Array<juce::var>* entries = list.getArray();
    // No array gives nullopt, an empty array an empty list; the carousel chooses between the two
    // groupings by their presence, not by their length.
    if (entries == nullptr) return std::nullopt;
    std::vector<CarouselDescription::Group> read;
    for (const juce::var& entry : *entries)
    {
        // An entry without usable indices still adds a group, and a bad index is kept as -1, so
        // rows and covers hold their positions.
        CarouselDescription::Group& group = read.emplace_back();
        if (const juce::Array<juce::var>* indices = entry["descriptions"].getArray())
            for (const juce::var& index : *indices)
                group.descriptions.push_back(modelIndex(index));
        group.logo = text(entry["logo"]);
    }
    return read;
}
} // namespace

CarouselDescription CarouselDescription::read(const std::string& configFileName)
{
    const juce::var root = parsedFile(configFileName);
    CarouselDescription description;
    if (!root.isObject()) return description;
    description.brandVisualization = groups(root["brandvisualization"]);
    description.typeVisualization = groups(root["typevisualization"]);
    if (const juce::Array<juce::var>* entries = root["models"].getArray())
        for (const juce::var& entry : *entries)
            description.models.push_back({modelIndex(entry["model"]), text(entry["name"]), text(entry["thumbnailName"])});
    return description;
}

// The pointer leads into models, so it holds only while this description lives and the list is
// unchanged.
const CarouselDescription::Model* CarouselDescription::find(int modelIndex) const
{
    for (const Model& entry : models)
        if (entry.model == modelIndex) return &entry;
    return nullptr;
}
