/*
 * Checks the one-time conversion of older single-file preset and favourite collections into one
 * file for each preset. Each test writes an old file, runs the conversion and looks at the folders
 * that result, at what was already there, and at where the old file went. Moving the old file to a
 * backup name is what keeps a second run from converting again. Category indexes refer to the
 * sorted list of folders, so they depend on which categories exist at that moment.
 */
#include "app/storage/PresetsManager.h"

#include "platform/base/FileUtilities.h"
#include "tests/platform/TestFolder.h"

namespace
{
class PresetConversionTest : public TestFolder
{
protected:
    using Names = std::vector<std::string>;

    std::string documents(const std::string& name) const { return path("home/data/Documents/" + name); }
    std::string support(const std::string& name) const
    {
        return path("home/data/Application Support/" + name);
    }
    // ASSERT_TRUE leaves just this helper when it fails; the calling test records the failure and
    // goes on.
    static void write(const std::string& file, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(writeStringToFile(text, file));
    }
    // The result of the read is dropped, so a file that cannot be read shows up as a text mismatch
    // in the caller.
    static std::string contents(const std::string& file)
    {
        std::string text;
        readFileToString(file, text);
        return text;
    }
    static std::string preset(const std::string& name)
    {
        return "<singlepreset><name>" + name + "</name><version>3</version></singlepreset>";
    }
    static std::string presetItem(const std::string& name)
    {
        return "<item><name>" + name + "</name><data>" + preset(name) + "</data></item>";
    }
    static std::string category(const std::string& name, const std::string& items)
    {
        return "<item><name>" + name + "</name><presets>" + items + "</presets></item>";
    }
};
} // namespace

TEST_F(PresetConversionTest, OlderUserPresetsBecomeCategoryFoldersOnce)
{
    // Without an older file only the user presets folder is made.
    PresetsManager::convertOldUserPresets("Vantor presets");
    EXPECT_TRUE(std::filesystem::is_directory(PresetsManager::userPresetsDirectory()));
    EXPECT_EQ(PresetsManager::userCategories(), Names{});

    // This folder exists before the conversion, so the old category of the same name must be
    // skipped as a whole and "Lost" must not appear in it.
    ASSERT_TRUE(makeDirectory(PresetsManager::userPresetsDirectory() + "/Taken"));
    write(documents("Vantor presets.xml"),
          "<presets><version>3</version><categories>" +
              category("Live",
                       presetItem("Lead") + presetItem("Lead") + presetItem("../up") + presetItem("Clean")) +
              category("Taken", presetItem("Lost")) + category("a/b", presetItem("X")) + category("", "") +
              category("Home", "") + "</categories></presets>");
    PresetsManager::convertOldUserPresets("Vantor presets");
    // "a/b" and the empty name cannot be folder names and are left out, while "Home" gets its
    // folder although it has no presets.
    EXPECT_EQ(PresetsManager::userCategories(), (Names{"Home", "Live", "Taken"}));
    // Index 1 is "Live". The second "Lead" becomes "Lead 2" and "../up" is dropped. Sorting uses
    // the file names, and a space comes before a dot, so "Lead 2.xml" precedes "Lead.xml".
    EXPECT_EQ(PresetsManager::userPresetsForCategory(1), (Names{"Clean", "Lead 2", "Lead"}));
    EXPECT_EQ(PresetsManager::userPresetsForCategory(2), Names{});
    EXPECT_EQ(contents(PresetsManager::userPresetsDirectory() + "/Live/Clean.xml"), preset("Clean"));
    EXPECT_FALSE(std::filesystem::exists(path("home/data/Documents/up.xml")));
    EXPECT_FALSE(std::filesystem::exists(documents("Vantor presets.xml")));
    EXPECT_TRUE(std::filesystem::exists(documents("Vantor presets_backup.xml")));

    // A current-version or broken file converts nothing and still moves aside, unless its backup name is
    // taken: then it stays, and its categories (existing by then) are skipped at the next start.
    for (const std::string& text : {std::string("<presets><version>4</version><categories>") +
                                       category("New", presetItem("A")) + "</categories></presets>",
                                   std::string("<presets><version>")})
    {
        // The backup of the previous round has to go first, since a taken backup name would leave
        // Old.xml where it is.
        std::filesystem::remove(documents("Old_backup.xml"));
        write(documents("Old.xml"), text);
        PresetsManager::convertOldUserPresets("Old");
        EXPECT_EQ(PresetsManager::userCategories().size(), 3u);
        EXPECT_TRUE(std::filesystem::exists(documents("Old_backup.xml")));
    }
    // Old_backup.xml from the last round is still there, so this file cannot be moved aside.
    // "Live" exists as well, so "Solo" is not added to it.
    write(documents("Old.xml"),
          "<presets><categories>" + category("Live", presetItem("Solo")) + "</categories></presets>");
    PresetsManager::convertOldUserPresets("Old");
    EXPECT_TRUE(std::filesystem::exists(documents("Old.xml")));
    EXPECT_EQ(PresetsManager::userPresetsForCategory(1), (Names{"Clean", "Lead 2", "Lead"}));
}

TEST_F(PresetConversionTest, OlderFavouritesFillTheirSlotsOnce)
{
    std::string favorites = "<favorites><version>3</version>";
    // Slot 2 has an empty name, slot 5 is absent and slot 6 comes after that gap. None of these
    // may produce a file.
    for (int n : {0, 1, 2, 3, 4, 6})
        favorites += "<favorite" + std::to_string(n) + "><name>" + (n == 2 ? "" : "F" + std::to_string(n)) +
                     "</name>" + preset("F" + std::to_string(n)) + "</favorite" + std::to_string(n) + ">";
    write(support("favorites.xml"), favorites + "</favorites>");
    // Slot 2 has nothing to convert, so its present file must survive. Slot 1 has an older
    // favourite of the same file name, which must replace the text written here.
    write(support("Favorites/002_Kept.xml"), "kept");
    write(support("Favorites/001_F1.xml"), "replaced");

    PresetsManager::convertOldUserFavorites("favorites");
    // A file name is the slot number in three digits, an underscore and the favourite's name, so
    // slot 3 with "F3" gives "003_F3.xml".
    EXPECT_EQ(PresetsManager::fileNamesAtPath(support("Favorites"), false),
              (Names{"000_F0.xml", "001_F1.xml", "002_Kept.xml", "003_F3.xml", "004_F4.xml"}));
    EXPECT_EQ(contents(support("Favorites/001_F1.xml")), preset("F1"));
    EXPECT_EQ(contents(support("Favorites/002_Kept.xml")), "kept");
    EXPECT_FALSE(std::filesystem::exists(support("favorites.xml")));
    // The old file was in the support folder, but its backup lands in the documents folder.
    EXPECT_TRUE(std::filesystem::exists(documents("favorites_backup.xml")));

    // With the old file gone, a second run has no source, so a favourite deleted by the user must
    // not come back.
    std::filesystem::remove(support("Favorites/000_F0.xml"));
    PresetsManager::convertOldUserFavorites("favorites");
    EXPECT_FALSE(std::filesystem::exists(support("Favorites/000_F0.xml")));
}
