// The JSON table pages of the menu: what a description makes of the rows, the footer and the row sizes, and
// what each action asks of the menu.
#include "menu/MenuNavigation.h"
#include "menu/json/GlobalMenuJSONViewController.h"
#include "tests/menu/MenuFixture.h"
#include "tests/menu/NotificationLog.h"
#include "tests/ui/kit/GuiTest.h"

namespace
{
juce::var parse(const char* json)
{
    return juce::JSON::parse(juce::String(json));
}

using JsonMenuPageTest = MenuFixture;

TEST_F(JsonMenuPageTest, EachRowTakesTheActionOfItsDevice)
{
    const char* rows = R"({"categories": [
        {"name": "both", "action": "a", "actionipad": "pad", "actioniphone": "phone"},
        {"name": "pad only", "action": "a", "actionipad": "pad"},
        {"name": "phone only", "action": "a", "actioniphone": "phone"},
        {"name": "plain", "action": "a"},
        {"name": "none"}]})";
    const struct
    {
        Idiom idiom;
        std::vector<std::string> actions;
    } cases[] = {
        {Idiom::tablet, {"pad", "pad", "a", "a", ""}},
        {Idiom::phone, {"phone", "a", "phone", "a", ""}},
    };
    for (const auto& c : cases)
    {
        const JsonMenuPageModel page = parseMenuPage(parse(rows), c.idiom);
        ASSERT_EQ(page.rows.size(), c.actions.size());
        for (size_t i = 0; i < c.actions.size(); ++i)
            EXPECT_EQ(page.rows[i].action, c.actions[i]) << "row " << i << (c.idiom == Idiom::tablet ? " tablet" : " phone");
    }
}

TEST_F(JsonMenuPageTest, TheDescriptionSetsTitleRowSizingAndFooter)
{
    const struct
    {
        const char* json;
        std::string title;
        bool fixedHeight;
        std::optional<size_t> footerItems;
        size_t rows;
    } cases[] = {
        {R"({})", "", false, std::nullopt, 0},
        {R"({"name": "Home", "categories": [{}, {}]})", "Home", false, std::nullopt, 2},
        {R"({"tablecellsfixedheight": false})", "", true, std::nullopt, 0},
        {R"({"tablecellsfixedheight": 0})", "", true, std::nullopt, 0},
        {R"({"footer": []})", "", false, 0, 0},
        {R"({"footer": [{"name": "A", "action": "x"}, {"name": "B"}, {"name": "C"}]})", "", false, 3, 0},
        {R"({"name": 7, "categories": "not a list"})", "", false, std::nullopt, 0},
    };
    for (const auto& c : cases)
    {
        const JsonMenuPageModel page = parseMenuPage(parse(c.json), Idiom::tablet);
        EXPECT_EQ(page.title, c.title) << c.json;
        EXPECT_EQ(page.tableCellFixedHeight, c.fixedHeight) << c.json;
        EXPECT_EQ(page.rows.size(), c.rows) << c.json;
        ASSERT_EQ(page.footer.has_value(), c.footerItems.has_value()) << c.json;
        if (page.footer)
        {
            EXPECT_EQ(page.footer->size(), *c.footerItems) << c.json;
        }
    }
}

TEST_F(JsonMenuPageTest, ActionsBecomeTheMenusRequests)
{
    const std::string folder = GlobalMenuUtils::getUnzippedMenuFolder();
    const struct
    {
        std::string action;
        std::vector<std::string> posted;
        std::string pageUrl;
        std::optional<bool> replaceController;
        std::vector<std::string> opened;
    } cases[] = {
        {"appevent://settings", {"globalMenuLoadSettingsPageNotification"}, "", {}, {}},
        {"appevent://settingsandmore", {"globalMenuLoadSettingsPageNotification"}, "", {}, {}},
        {"appevent://help", {"globalMenuLoadQSGPageNotification"}, "", {}, {}},
        {"appevent://usermanual", {"globalMenuLoadManualPageNotification"}, "", {}, {}},
        {"appevent://senddiagnosticdata", {"globalMenuSendDiagnosticDataNotification"}, "", {}, {}},
        {"appevent://newsletter", {"globalMenuLoadNewsPageNotification"}, "", {}, {}},
        {"appevent://rateapp", {"globalMenuLoadRatePageNotification"}, "", {}, {}},
        {"appevent://displaypdf", {"globalMenuLoadPdfPageNotification"}, "", {}, {}},
        {"appevent://runtutorial", {"globalMenuRunTutorialNotification"}, "", {}, {}},
        {"appevent://unknown", {}, "", {}, {}},
        {"appurl://instruments.html", {"globalMenuLoadInstrumentsPageNotification"}, "", false, {}},
        {"appurl://instruments.html?x=1", {"globalMenuLoadLocalHtmlPageNotification"}, folder + "/instruments.html?x=1", {}, {}},
        {"appurl://a/b/Page.html", {"globalMenuLoadLocalHtmlPageNotification"}, folder + "/Page.html", {}, {}},
        {"https://example.org/x", {}, "", {}, {"https://example.org/x"}},
        {"http://example.org/x", {}, "", {}, {}},
        {"", {}, "", {}, {}},
    };
    for (const auto& c : cases)
    {
        NotificationLog log;
        opened.clear();
        reactToMenuAction(c.action);
        EXPECT_EQ(log.names(), c.posted) << c.action;
        EXPECT_EQ(opened, c.opened) << c.action;
        if (log.entries.size() != 1) continue;
        EXPECT_EQ(log.entries[0].pageUrl, c.pageUrl) << c.action;
        EXPECT_EQ(log.entries[0].replaceController, c.replaceController) << c.action;
    }
}

// A PNG of the size in the menu's images folder.
void writeImage(const std::string& name, int width, int height)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::File file(GlobalMenuUtils::imagesPath() + "/" + name + ".png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
}

TEST_F(JsonMenuPageTest, RowsAreSizedByTheirImagesOnlyWhenThePageAsks)
{
    writeImage("tall", 30, 60);
    const struct
    {
        const char* json;
        int height;
        juce::Rectangle<int> title, image;
    } cases[] = {
        {R"({"categories": [{"name": "r", "image": "tall"}]})", 44, {87, 9, 220, 26}, {16, 0, 44, 44}},
        {R"({"tablecellsfixedheight": false, "categories": [{"name": "r", "image": "tall"}]})", 80, {59, 27, 300, 26}, {16, 10, 30, 60}},
        {R"({"tablecellsfixedheight": true, "categories": [{"name": "r", "image": "missing"}]})", 44, {29, 9, 300, 26}, {16, 22, 0, 0}},
        {R"({"tablecellsfixedheight": true, "categories": [{"name": "r"}]})", 44, {87, 9, 220, 26}, {}},
    };
    for (const auto& c : cases)
    {
        GlobalMenuJSONViewController page(parse(c.json), Idiom::phone);
        page.setSize(320, 400);
        ASSERT_EQ(page.rowCount(), 1u);
        const JSONCell& cell = page.cell(0);
        EXPECT_EQ(cell.getHeight(), c.height) << c.json;
        EXPECT_EQ(cell.titleFrame(), c.title) << c.json;
        EXPECT_EQ(cell.imageFrame(), c.image) << c.json;
    }
}

TEST_F(JsonMenuPageTest, ARowWithoutActionOpensItsCategoryAndBackReturns)
{
    MenuNavigation navigation(Idiom::phone);
    navigation.setSize(320, 480);
    navigation.push(std::make_unique<GlobalMenuJSONViewController>(
                        parse(R"({"name": "Home", "categories": [{"name": "Empty"}, {"name": "Deep", "categories": [{"name": "Leaf"}], "footer": []}]})"),
                        Idiom::phone),
                    false);
    auto& home = dynamic_cast<GlobalMenuJSONViewController&>(*navigation.topPage());
    EXPECT_FALSE(home.showsFooter());

    home.selectRow(1);
    auto* deep = dynamic_cast<GlobalMenuJSONViewController*>(navigation.topPage());
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(navigation.title(), "Deep");
    EXPECT_EQ(deep->rowCount(), 1u);
    EXPECT_TRUE(deep->showsFooter());
    EXPECT_TRUE(navigation.backButton().isVisible());

    navigation.backButton().onClick();
    EXPECT_EQ(navigation.topPage(), &home);
    EXPECT_EQ(navigation.title(), "Home");

    home.selectRow(0);
    ASSERT_NE(navigation.topPage(), &home);
    EXPECT_EQ(navigation.title(), "Empty");
    EXPECT_EQ(dynamic_cast<GlobalMenuJSONViewController&>(*navigation.topPage()).rowCount(), 0u);
}

TEST_F(JsonMenuPageTest, FooterButtonsPerformTheirActions)
{
    GlobalMenuJSONViewController page(
        parse(R"({"footer": [{"name": "News", "action": "appevent://news"}, {"name": "Web", "action": "https://example.org"}]})"),
        Idiom::tablet);
    page.setSize(320, 400);
    NotificationLog log;
    page.footerBar().button(0)->onClick();
    page.footerBar().button(1)->onClick();
    EXPECT_EQ(log.names(), std::vector<std::string>{"globalMenuLoadNewsPageNotification"});
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org"});
}
} // namespace
