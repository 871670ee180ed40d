/*
 * Answers both lookups through the static functions of VNCarousel, so that screens and carousel
 * take names and images from the files in the same way.
 */
#include "ui/main/carousel/CarouselDescriptionScreens.h"

#include "ui/main/carousel/VNCarousel.h"

std::string CarouselDescriptionScreens::modelNameForModelIndex(int modelIndex, const std::string& configFileName)
{
    return VNCarousel::modelNameForModelIndex(modelIndex, configFileName);
}

std::string CarouselDescriptionScreens::thumbnailNameForModelIndex(int modelIndex, const std::string& configFileName)
{
    return VNCarousel::thumbnailNameForModelIndex(modelIndex, configFileName);
}
