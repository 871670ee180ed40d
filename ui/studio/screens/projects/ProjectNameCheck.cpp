#include "ui/studio/screens/projects/ProjectNameCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
// The folders beside the projects that hold the looper's and the presets' documents.
constexpr std::array<std::string_view, 2> reservedNames{"Looper", "Presets"};
} // namespace

ProjectNameVerdict checkProjectName(const std::string& name, const std::vector<std::string>& projects)
{
    if (name.empty()) return ProjectNameVerdict::empty;
    const bool reserved = std::find(reservedNames.begin(), reservedNames.end(), name) != reservedNames.end();
    const bool taken = std::find(projects.begin(), projects.end(), name) != projects.end();
    return reserved || taken ? ProjectNameVerdict::taken : ProjectNameVerdict::accepted;
}
