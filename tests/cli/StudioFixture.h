#pragma once

// The studio's command-line tests: the render files' scratch folder as the user's home, so that the
// projects go to its Documents folder.
#include "tests/cli/CommandRun.h"
#include "tests/platform/ScopedEnvironment.h"

#include <filesystem>

namespace clitest
{

struct StudioFiles : RenderFiles
{
    void SetUp() override
    {
        RenderFiles::SetUp();
        environment.set("VANTOR_HOME", (folder / "home").c_str());
    }
    std::filesystem::path documents() const { return folder / "home/data/Documents"; }
    ScopedEnvironment environment;
};

} // namespace clitest
