#pragma once

#include <string>

// One entry of the studio's project list.
struct ProjectClass
{
    std::string directory; // full path of the project's folder
    std::string name;      // the project file's name without its extension
};
