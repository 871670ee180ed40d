#pragma once

#include "app/core/Screens.h"

// The names and thumbnails of the models as the carousel description files of the resource folder give them,
// read at each call.
class CarouselDescriptionScreens final : public Screens
{
public:
    std::string modelNameForModelIndex(int modelIndex, const std::string& configFileName) override;
    std::string thumbnailNameForModelIndex(int modelIndex, const std::string& configFileName) override;
};
