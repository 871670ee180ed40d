/*
 * Checks how the product's identifier, names and versions are read from a description file of
 * key=value lines and how the version and build codes are formed. The fixture writes that file
 * into its own folder and points the resource setting at it, so describe must run before the
 * getters are asked. The last two tests pass their input directly and need no folder.
 */
#include "app/core/ProductInformation.h"

#include "platform/base/FileUtilities.h"
#include "tests/platform/TestFolder.h"

#include <gtest/gtest.h>

namespace
{
// A resource folder of the test's own, holding the description given.
struct ProductInformationTest : TestFolder
{
    // A second call in one test replaces the file, and the getters then answer from the new text.
    // The edition setting is passed as null so that the identifier comes from the file alone. The
    // ASSERT leaves only this helper when writing fails, not the calling test.
    void describe(const std::string& text)
    {
        ASSERT_TRUE(writeStringToFile(text, path(ProductInformation::descriptionFileName)));
        environment.set("VANTOR_RESOURCES", root.c_str());
        environment.set("VANTOR_EDITION", nullptr);
    }
};
} // namespace

TEST_F(ProductInformationTest, ReadsTheInstalledDescription)
{
    describe("# a comment=line\nidentifier=com.vantor.vantortamberfull\ndisplayName=Vantor Tamber\n"
             "shortVersion=5.2\nbundleVersion=5.2.1\n");
    EXPECT_EQ(ProductInformation::bundleIdentifier(), "com.vantor.vantortamberfull");
    // The app identifier is the part after the last dot of the bundle identifier.
    EXPECT_EQ(ProductInformation::appIdentifier(), "vantortamberfull");
    EXPECT_EQ(ProductInformation::appName(), "Vantor Tamber");
    EXPECT_EQ(ProductInformation::appVersionNumber(), "5.2");
    EXPECT_EQ(ProductInformation::appBundleVersion(), "5.2.1");
    EXPECT_EQ(ProductInformation::appVersionNumberNormalized(), "5.2.0");
    EXPECT_EQ(ProductInformation::displayVersion(),
              "Ver 5.2 (" + ProductInformation::buildVersionCode() + ")");

    // The setting stands in for the edition; the rest of the identifier stays.
    environment.set("VANTOR_EDITION", "vantoracousticfree");
    EXPECT_EQ(ProductInformation::bundleIdentifier(), "com.vantor.vantoracousticfree");
    EXPECT_EQ(ProductInformation::appIdentifier(), "vantoracousticfree");
}

TEST_F(ProductInformationTest, MissingEntriesGiveNothing)
{
    // Missing entries give nullopt, but the app identifier falls back to an empty string, so
    // callers cannot test it the same way.
    describe("identifier=vantorle\nshortVersion=5\n");
    EXPECT_EQ(ProductInformation::appIdentifier(), "vantorle"); // no "." at all: the whole identifier
    EXPECT_EQ(ProductInformation::appName(), std::nullopt);
    EXPECT_EQ(ProductInformation::appBundleVersion(), std::nullopt);
    EXPECT_EQ(ProductInformation::appVersionNumberNormalized(), "5");
    describe("displayName=Vantor\n");
    EXPECT_EQ(ProductInformation::bundleIdentifier(), std::nullopt);
    EXPECT_EQ(ProductInformation::appIdentifier(), "");
    // A resource folder without a description behaves like a file without entries.
    environment.set("VANTOR_RESOURCES", (root / "nowhere").c_str());
    EXPECT_EQ(ProductInformation::appName(), std::nullopt);
}

TEST(ProductInformation, VersionsAreNormalisedOnlyWithTwoParts)
{
    // Two parts get a third, so 5.2 becomes 5.2.0; one, three or four parts and the empty text
    // come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"5.2", "5.2.0"}, {"5", "5"}, {"5.2.1", "5.2.1"}, {"1.2.3.4", "1.2.3.4"}, {"", ""}};
    for (const auto& [version, normalized] : cases)
        EXPECT_EQ(ProductInformation::normalizedVersion(version), normalized) << version;
}

TEST(ProductInformation, TheBuildCodeNamesYearMonthAndDay)
{
    // The dates have the form of the compiler's __DATE__, with a space before a one-digit day. May
    // 29 2025 gives 25 for the year, E for the fifth month and 29 for the day. An unknown month
    // gets M, the letter after December's L.
    const std::pair<const char*, const char*> cases[] = {
        {"May 29 2025", "25E29"}, {"Jan  1 2026", "26A01"}, {"Dec 31 1999", "99L31"},
        {"Sep 10 2030", "30I10"}, {"Xyz 15 2024", "24M15"}, // a month it does not know
    };
    for (const auto& [date, code] : cases)
        EXPECT_EQ(ProductInformation::buildVersionCode(date), code) << date;
    EXPECT_EQ(ProductInformation::buildVersionCode().size(), 5u);
}
