#include "app/core/AppManager.h"

#include <array>

namespace
{
struct Carousel
{
    const char* file;
    AppManager::Size thumbnail;
};

// By section: four stomps, the amp, the cabinet, two post effects.
constexpr std::array<Carousel, RigSection::count> carousels = {{
    {"StompCarouselsDescriptions", {48, 68}},
    {"StompCarouselsDescriptions", {48, 68}},
    {"StompCarouselsDescriptions", {48, 68}},
    {"StompCarouselsDescriptions", {48, 68}},
    {"AmpCarouselsDescriptions", {162, 60}},
    {"CabCarouselsDescriptions", {77, 80}},
    {"PostFxCarouselsDescriptions", {48, 68}},
    {"PostFxCarouselsDescriptions", {48, 68}},
}};
} // namespace

std::string AppManager::carouselConfigFileNameForSection(unsigned section) const
{
    return section < carousels.size() ? carousels[section].file : "";
}

AppManager::Size AppManager::carouselThumbnailSizeForSection(unsigned section) const
{
    return section < carousels.size() ? carousels[section].thumbnail : Size{0, 0};
}

std::string AppManager::thumbnailNameForModel(int model, unsigned section) const
{
    if (section >= carousels.size()) return "";
    const std::string name = env.screens->thumbnailNameForModelIndex(model, carousels[section].file);
    if (section == RigSection::amp) return name + "_iPhone";
    if (section == RigSection::cab || name.empty()) return name;
    return sectionAt(int(section)).isBypassed() ? name : name + "_On";
}

void AppManager::carouselModelSelected(int model, unsigned section)
{
    if (section == RigSection::cab)
        apply(ParameterChange::set({Section::cab, ParamId(0)}, float(model)));
    else
        selectModel(model, int(section), true);
}
