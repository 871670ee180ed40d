#pragma once

#include <map>
#include <string>
#include <vector>

// The rig an edition starts with: the first edition word its identifier contains decides.
struct DefaultRig
{
    struct Setting
    {
        int section;
        int parameter;
        float value;
    };

    // Section to model index: the amp (section 4) and the six effect sections.
    std::map<int, int> models;
    // Whether the cabinet model is created (before the models are loaded).
    bool cabinetFirst = true;
    // Parameter settings made after the models are loaded, in order.
    std::vector<Setting> settings;

    static DefaultRig forEdition(const std::string& editionIdentifier);
};
