#pragma once

#include "resources/images/CoverFace.h"
#include "resources/images/ModelGroups.h"

#include <string>
#include <vector>

// The covers of the carousels, one per model, taken from the catalogue's rows.
namespace Resources
{

// One cover: the index the carousel's description names the model by, its name as the catalogue shows
// it, the base name of its thumbnail image, its maker and type and what the thumbnail shows.
struct CarouselModel
{
    int model = -1;
    std::string name;
    std::string thumbnail;
    const Group* brand = nullptr;
    const Group* type = nullptr;
    CoverFace face;
};

// Every effect and every amp row, in index order; throws std::out_of_range for a row of a mixed family
// that has no type.
std::vector<CarouselModel> effectModels();
std::vector<CarouselModel> ampModels();
// The cabinet's cabinet choices and its microphone-model choices, in choice order.
std::vector<CarouselModel> cabinetModels();
std::vector<CarouselModel> microphoneModels();

} // namespace Resources
