/*
 * Searches a face's carousels in their stored order and returns the first whose sections include
 * the one asked for.
 */
#include "app/core/ModelFace.h"

#include <algorithm>

const CarouselEntry* carouselIn(const ModelFace& face, Section section)
{
    const auto fills = [section](const CarouselEntry* entry)
    { return std::ranges::find(entry->sections, section) != entry->sections.end(); };
    const auto found = std::ranges::find_if(face.carousels, fills);
    return found == face.carousels.end() ? nullptr : *found;
}
