/*
 * Answers what the screens ask about a section's carousel and thumbnails from the model faces, and
 * carries a carousel choice into the rig. The lookups pass the section through a range check
 * first, so an unknown one gives an empty name or a zero size.
 */
#include "app/core/AppManager.h"

#include "app/core/ModelFaces.h"

namespace
{
// The section itself; none for a value outside the eight.
std::optional<Section> placed(Section section)
{
    return sectionAt(index(section));
}
} // namespace

std::string AppManager::carouselConfigFileNameForSection(Section section) const
{
    const auto where = placed(section);
    return where ? ModelFaces::carouselOf(*where).file : "";
}

AppManager::Size AppManager::carouselThumbnailSizeForSection(Section section) const
{
    const auto where = placed(section);
    return where ? ModelFaces::carouselOf(*where).thumbnail : Size{0, 0};
}

std::string AppManager::thumbnailNameForModel(int model, Section section) const
{
    const auto where = placed(section);
    const ModelFace* face = where ? ModelFaces::of(modelIn(*where, model)) : nullptr;
    const CarouselEntry* carousel = face ? carouselIn(*face, *where) : nullptr;
    if (!carousel) return "";
    const std::string name = env.screens->thumbnailNameForModelIndex(model, carousel->file);
    // A lit mark is dropped when the section is bypassed or no name was found. Other marks are
    // appended even to an empty name.
    const bool unlit = carousel->mark == ThumbnailMark::lit && (name.empty() || this->section(section).isBypassed());
    return unlit ? name : name + markSuffix(carousel->mark);
}

void AppManager::carouselModelSelected(int model, Section section)
{
    // The cabinet is chosen by a parameter value, not a model load: model 3 sets parameter 0 to
    // 3.0.
    if (section == Section::cab)
        apply(ParameterChange::set({Section::cab, ParamId(0)}, float(model)));
    else
        selectModel(model, section, true);
}
