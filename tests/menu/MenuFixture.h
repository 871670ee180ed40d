/*
 * Gives each test a temporary root with a home and a resources folder, a bundle description and
 * one embedded page. SetUp points the environment at the folders once they exist, then makes the
 * defaults store and collects links meant for outside in a list. TearDown unhooks that collector
 * and deletes the root.
 */
#pragma once

// A program of a test's own for the menu: VANTOR_HOME (caches, settings) and VANTOR_RESOURCES (the bundle
// description and the menu's embedded content) name fresh folders while the test runs.
#include "menu/GlobalMenuUtils.h"
#include "platform/services/UserDefaults.h"
#include "tests/platform/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <filesystem>
#include <memory>
#include <string>

class MenuFixture : public ::testing::Test
{
protected:
    static constexpr const char* identifier = "com.vantor.menutest";

    void SetUp() override
    {
        // JUCE only picks an unused name here and creates nothing, so the folders are made below.
        root = std::filesystem::path(juce::File::createTempFile("menu").getFullPathName().toStdString());
        std::filesystem::create_directories(root / "home");
        std::filesystem::create_directories(embedded());
        environment.set("VANTOR_HOME", (root / "home").c_str());
        environment.set("VANTOR_RESOURCES", (root / "resources").c_str());
        // The identifier must match the suffix of the embedded() folder, here
        // menu.com.vantor.menutest.
        write(root / "resources" / "Bundle.info",
              std::string("identifier=") + identifier + "\nshortVersion=2.1\nbundleVersion=2.1.0\n");
        write(embedded() / "Home.json", R"({"name": "Embedded home", "categories": [{"name": "Guide"}]})");
        defaults = std::make_unique<Platform::UserDefaults>((root / "home" / "defaults.xml").string());
        GlobalMenuUtils::setOutsideLinkOpener([this](const std::string& address) { opened.push_back(address); });
    }

    void TearDown() override
    {
        // The opener holds this fixture's address, so it must be cleared before the fixture is
        // destroyed.
        GlobalMenuUtils::setOutsideLinkOpener({});
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path embedded() const { return root / "resources" / (std::string("menu.") + identifier); }
    std::filesystem::path unzipped() const { return GlobalMenuUtils::getUnzippedMenuFolder(); }

    static void write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        // A failed assertion returns from this helper only; the calling test carries on, though
        // marked as failed.
        ASSERT_TRUE(juce::File(file.string()).replaceWithText(text, false, false, nullptr));
    }
    static std::string read(const std::filesystem::path& file)
    {
        return juce::File(file.string()).loadFileAsString().toStdString();
    }

    std::filesystem::path root;
    ScopedEnvironment environment;
    std::unique_ptr<Platform::UserDefaults> defaults;
    std::vector<std::string> opened;
};
