/*
 * Sorts the catalogue's models into carousel rows and writes each carousel as JSON text.
 * carouselDescriptions pairs a carousel's entry with its list of models, describe groups that list
 * by brand and type, and descriptionJson turns the result into text. Groups are told apart by
 * address, so one brand or type must be one Group object. The rows hold model indices, not
 * positions in the list.
 */
#include "resources/images/CarouselDescription.h"

#include "app/core/ModelFaces.h"

#include <juce_core/juce_core.h>

#include <algorithm>

namespace Resources
{
namespace
{
// The groups of the models by one of their groups, in the order of the groups' first models, the
// empty effect's first.
std::vector<CarouselGroup> groupsBy(const std::vector<CarouselModel>& models, const Group* CarouselModel::*by)
{
    std::vector<CarouselGroup> groups;
    for (const CarouselModel& model : models)
    {
        const Group* group = model.*by;
        // Compares pointers, not contents. Models 0, 1 and 2 of types A, B and A give the groups A
        // with 0 and 2, and B with 1; insert returns the new group's place, so the next line works
        // for both cases.
        auto found = std::ranges::find(groups, group, &CarouselGroup::group);
        if (found == groups.end()) found = groups.insert(groups.end(), {group, {}});
        found->models.push_back(model.model);
    }
    // The plain algorithm: the ranges one does not build with clang over our standard library.
    std::stable_partition(groups.begin(), groups.end(),
                          [](const CarouselGroup& g) { return g.group == &noEffectGroup(); });
    return groups;
}

CarouselDescription describe(const CarouselEntry& carousel, std::vector<CarouselModel> models, bool byBrand)
{
    CarouselDescription description{
        .file = carousel.file, .thumbnail = carousel.thumbnail, .mark = carousel.mark};
    // Without brands the list stays empty, and descriptionJson then leaves the key out of the
    // file.
    if (byBrand) description.brands = groupsBy(models, &CarouselModel::brand);
    description.types = groupsBy(models, &CarouselModel::type);
    // Moved last, as both groupings read the list first.
    description.models = std::move(models);
    return description;
}

// The microphones are picked in the cabinet's screen; their makers are not known, so they go by type.
constexpr CarouselEntry microphoneCarousel{"MicCarouselsDescriptions", {68, 80}, ThumbnailMark::plain, {}};

juce::var groupsJson(const std::vector<CarouselGroup>& groups)
{
    juce::Array<juce::var> list;
    for (const CarouselGroup& group : groups)
    {
        juce::Array<juce::var> indices;
        for (const int model : group.models)
            indices.add(model);
        // The object is reference counted and belongs to the var made from it below.
        auto* object = new juce::DynamicObject;
        object->setProperty("descriptions", indices);
        object->setProperty("logo", juce::String(logoName(*group.group)));
        list.add(juce::var(object));
    }
    return list;
}
} // namespace

// Used both for the "logo" entry in the file and for the image's recipe, which keeps the two in
// step.
std::string logoName(const Group& group)
{
    return std::string("Logo") + group.key;
}

std::string markedName(const std::string& thumbnail, ThumbnailMark mark)
{
    return mark == ThumbnailMark::plain ? std::string{} : thumbnail + markSuffix(mark);
}

std::vector<CarouselDescription> carouselDescriptions()
{
    std::vector<CarouselDescription> descriptions;
    // Stomps and post effects show the same models but take file, thumbnail size and mark from
    // their own entries.
    descriptions.push_back(describe(ModelFaces::carouselOf(Section::stomp0), effectModels(), true));
    descriptions.push_back(describe(ModelFaces::carouselOf(Section::post1), effectModels(), true));
    descriptions.push_back(describe(ModelFaces::carouselOf(Section::amp), ampModels(), true));
    descriptions.push_back(describe(ModelFaces::carouselOf(Section::cab), cabinetModels(), true));
    descriptions.push_back(describe(microphoneCarousel, microphoneModels(), false));
    return descriptions;
}

std::string descriptionJson(const CarouselDescription& description)
{
    auto* root = new juce::DynamicObject;
    // Takes hold of root at once, so the object lives until the text is made and is released on
    // return.
    const juce::var file(root);
    if (!description.brands.empty()) root->setProperty("brandvisualization", groupsJson(description.brands));
    root->setProperty("typevisualization", groupsJson(description.types));
    juce::Array<juce::var> models;
    for (const CarouselModel& model : description.models)
    {
        auto* entry = new juce::DynamicObject;
        entry->setProperty("model", model.model);
        entry->setProperty("name", juce::String(model.name));
        // Must equal the name of the cover's recipe, which is built from the same field.
        entry->setProperty("thumbnailName", juce::String(model.thumbnail));
        models.add(juce::var(entry));
    }
    root->setProperty("models", models);
    return juce::JSON::toString(file).toStdString();
}

} // namespace Resources
