#pragma once

#include "tests/platform/ScopedEnvironment.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// A fresh folder for one test, with VANTOR_HOME pointing into it so that the application's folders do too.
class TestFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a slash ("Name/2"): the folder stays one level under /tmp so
        // that removing it leaves nothing behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root = std::filesystem::temp_directory_path() /
               ("vantor-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        environment.set("VANTOR_HOME", (root / "home").c_str());
    }
    void TearDown() override
    {
        std::error_code error;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(root, error);
    }
    std::string path(const std::string& name) const { return (root / name).string(); }

    std::filesystem::path root;
    ScopedEnvironment environment;
};
