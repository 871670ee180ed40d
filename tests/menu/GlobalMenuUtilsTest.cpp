// The menu's folders and the page names cut out of its links.
#include "tests/menu/MenuFixture.h"

namespace
{
using GlobalMenuUtilsTest = MenuFixture;

TEST_F(GlobalMenuUtilsTest, TheContentFoldersAreMadeOnDemandUnderTheCaches)
{
    const std::filesystem::path caches = root / "home" / "cache";
    ASSERT_FALSE(std::filesystem::exists(caches / "menu"));
    EXPECT_EQ(GlobalMenuUtils::getUnzippedMenuFolder(), (caches / "menu" / "unzippedmenu").string());
    EXPECT_TRUE(std::filesystem::is_directory(caches / "menu" / "unzippedmenu"));
    EXPECT_EQ(GlobalMenuUtils::imagesPath(), (caches / "menu" / "unzippedmenu" / "Images").string());
    EXPECT_FALSE(std::filesystem::exists(GlobalMenuUtils::imagesPath())) << "the images folder is not made";
}

TEST(GlobalMenuUtilsNames, APageNameIsTheLastComponentAfterThePrefix)
{
    const struct
    {
        const char* name;
        const char* removed;
        const char* page;
    } cases[] = {
        {"appurl://Manual.html", "appurl://", "Manual.html"},
        {"appurl://a/b/Manual.html", "appurl://", "Manual.html"},
        // The text is found after three characters but as many leading characters as it is long go.
        {"appfooterurl://Manual.html", "footerurl://", "Manual.html"},
        {"/cache/menu/unzippedmenu/Home.html", "file://", "Home.html"},
        {"Home.html", "appurl://", "Home.html"},
        {"appurl://", "appurl://", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalMenuUtils::strippedPageName(c.name, c.removed), c.page) << c.name;
}
} // namespace
