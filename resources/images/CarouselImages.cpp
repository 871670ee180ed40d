/*
 * Collects the recipes for the images that the carousel descriptions name. Descriptions may share
 * logos and covers, so each recipe passes through one ImageList that keeps the first of a name.
 * The painting happens later, in closures that hold their own copies of caption, face and area.
 */
#include "resources/images/CarouselImages.h"

#include "resources/images/CarouselPainter.h"
#include "resources/images/CoverPainter.h"

#include <set>

namespace Resources
{
namespace
{
class ImageList
{
public:
    // Adds the recipe unless one of its name is there.
    void add(ImageRecipe recipe)
    {
        // The set copies the name before the recipe is moved away. A later recipe of the same name
        // is dropped, even if its size or painter differs.
        if (names.insert(recipe.name).second) images.push_back(std::move(recipe));
    }
    // Empties the list but not the set of names, so it belongs at the very end.
    std::vector<ImageRecipe> take() { return std::move(images); }

private:
    std::set<std::string> names;
    std::vector<ImageRecipe> images;
};

void addLogos(ImageList& images, const std::vector<CarouselGroup>& groups)
{
    for (const CarouselGroup& group : groups)
    {
        const std::string caption = group.group->caption;
        images.add({logoName(*group.group), 90, 25, [caption](juce::Graphics& g) {
                        paintLogo(g, {0.0f, 0.0f, 90.0f, 25.0f}, caption);
                    }});
    }
}

void addCovers(ImageList& images, const CarouselDescription& description)
{
    // Fractions of a point are cut off. Where two descriptions share a thumbnail name, the first
    // one's size counts.
    const int width = int(description.thumbnail.width), height = int(description.thumbnail.height);
    const juce::Rectangle<float> area(0.0f, 0.0f, float(width), float(height));
    for (const CarouselModel& model : description.models)
    {
        const CoverFace face = model.face;
        images.add({model.thumbnail, width, height,
                    [=](juce::Graphics& g) { paintCover(g, area, face, ThumbnailMark::plain); }});
        // A plain mark gives an empty name and so no second image.
        if (const std::string marked = markedName(model.thumbnail, description.mark); !marked.empty())
            images.add({marked, width, height, [=, mark = description.mark](juce::Graphics& g) {
                            paintCover(g, area, face, mark);
                        }});
    }
}
} // namespace

std::vector<ImageRecipe> carouselImages(const std::vector<CarouselDescription>& descriptions)
{
    ImageList images;
    images.add({"CarouselBackground", 320, 124, [](juce::Graphics& g) {
                    paintCarouselBackground(g, {0.0f, 0.0f, 320.0f, 124.0f});
                }});
    for (const CarouselDescription& description : descriptions)
    {
        addLogos(images, description.brands);
        addLogos(images, description.types);
        addCovers(images, description);
    }
    return images.take();
}

} // namespace Resources
