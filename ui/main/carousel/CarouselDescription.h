#pragma once

#include <optional>
#include <string>
#include <vector>

// A carousel description file of the resource folder, "<name>.json": the rows of the carousel grouped by brand
// and by type (either may be missing) and the name and cover image of each model. A group lists its models'
// indices in the order of its covers and names its row's logo (possibly empty). Read in full at each call.
struct CarouselDescription
{
    struct Group
    {
        std::vector<int> descriptions;
        std::string logo;
    };
    struct Model
    {
        int model = -1;
        std::string name;
        std::string thumbnailName;
    };

    std::optional<std::vector<Group>> brandVisualization;
    std::optional<std::vector<Group>> typeVisualization;
    std::vector<Model> models;

    // The description of that name; empty when the file is missing, is no JSON object or the name is no plain
    // file name.
    static CarouselDescription read(const std::string& configFileName);

    // The first entry of the model; null when there is none.
    const Model* find(int modelIndex) const;
};
