#pragma once

#include <string>

// What the core asks of the main screens: the display name and the thumbnail of a model as the section's
// carousel description file gives them.
class Screens
{
public:
    virtual ~Screens() = default;
    // The name of the model in the description file's list, empty when the list lacks it.
    virtual std::string modelNameForModelIndex(int modelIndex, const std::string& configFileName) = 0;
    // The base name of the model's thumbnail image in that list, empty when the list lacks it.
    virtual std::string thumbnailNameForModelIndex(int modelIndex, const std::string& configFileName) = 0;
};

// Until the screens and their carousel descriptions exist: no model has a carousel name or thumbnail.
class IdleScreens final : public Screens
{
public:
    std::string modelNameForModelIndex(int, const std::string&) override { return {}; }
    std::string thumbnailNameForModelIndex(int, const std::string&) override { return {}; }
};
