#pragma once

#include "app/core/ModelFace.h"
#include "resources/images/CarouselModels.h"

#include <string>
#include <vector>

// The carousels' description files, made from the catalogue: every model a cover, in one row of each
// grouping (brand, type) the file has. The carousel greys out the covers of models that are not built.
namespace Resources
{

struct CarouselGroup
{
    const Group* group = nullptr;
    std::vector<int> models;
};

struct CarouselDescription
{
    std::string file; // without ".json"
    ScreenSize thumbnail;
    ThumbnailMark mark = ThumbnailMark::plain;
    std::vector<CarouselModel> models;
    std::vector<CarouselGroup> brands; // empty: the file has no brand rows
    std::vector<CarouselGroup> types;
};

// The name of a group's logo image.
std::string logoName(const Group& group);
// The name of a thumbnail's second image under the carousel's mark ("_On" lit, "_iPhone"); empty for
// a plain mark.
std::string markedName(const std::string& thumbnail, ThumbnailMark mark);

// The stomps', post effects', amps', cabinets' and microphones' descriptions.
std::vector<CarouselDescription> carouselDescriptions();
// The description file's text: "brandvisualization" and "typevisualization" (lists of groups with their
// "descriptions", the model indices of the row, and "logo") and "models" ("model", "name",
// "thumbnailName").
std::string descriptionJson(const CarouselDescription& description);

} // namespace Resources
