/*
 * Checks the naming rule for projects by itself, with a plain list of names in place of a studio.
 */
#include "ui/studio/screens/projects/ProjectNameCheck.h"

#include <gtest/gtest.h>

TEST(ProjectNameCheckTest, namesAreRefusedWhenEmptyTakenOrReserved)
{
    // Looper and Presets are missing from this list yet count as taken, being reserved. Comparison
    // respects case, so looper and demo pass.
    const std::vector<std::string> projects = {"Untitled 1", "Demo"};
    const struct
    {
        const char* name;
        ProjectNameVerdict verdict;
    } cases[] = {
        {"", ProjectNameVerdict::empty},          {"Looper", ProjectNameVerdict::taken},
        {"Presets", ProjectNameVerdict::taken},   {"looper", ProjectNameVerdict::accepted},
        {"Demo", ProjectNameVerdict::taken},      {"demo", ProjectNameVerdict::accepted},
        {"Untitled 1", ProjectNameVerdict::taken}, {"Untitled 2", ProjectNameVerdict::accepted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkProjectName(c.name, projects), c.verdict) << '"' << c.name << '"';
}
