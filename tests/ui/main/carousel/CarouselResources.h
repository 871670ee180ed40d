#pragma once

// A resource folder of a test's own, named by VANTOR_RESOURCES while the test runs: the build's resources, linked,
// without their carousel description files, so that the test writes the ones it needs.
#include "platform/services/AppFolders.h"
#include "tests/platform/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <filesystem>
#include <string>

class CarouselResources
{
public:
    CarouselResources(std::filesystem::path resourceFolder, ScopedEnvironment& environment) : folder(std::move(resourceFolder))
    {
        const std::filesystem::path built = Platform::currentAppFolders().resources;
        std::filesystem::create_directories(folder);
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(built, error))
            if (!entry.path().filename().string().ends_with("CarouselsDescriptions.json"))
                std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), folder / entry.path().filename());
        environment.set("VANTOR_RESOURCES", folder.c_str());
    }

    void write(const std::string& name, const std::string& json) const
    {
        ASSERT_TRUE(juce::File((folder / (name + ".json")).string()).replaceWithText(json));
    }

private:
    std::filesystem::path folder;
};
