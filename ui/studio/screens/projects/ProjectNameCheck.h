#pragma once

#include <string>
#include <vector>

// Whether a name the user typed may name a project: not empty, not any project's present name (an exact,
// case-sensitive comparison, so a project's own name counts as taken) and neither of the names the other
// document folders use.
enum class ProjectNameVerdict
{
    empty,
    taken,
    accepted,
};
ProjectNameVerdict checkProjectName(const std::string& name, const std::vector<std::string>& projects);
