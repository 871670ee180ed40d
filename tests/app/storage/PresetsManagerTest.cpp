/*
 * Checks that the preset manager loads and saves through its delegate, and that it lists the
 * factory library from the resources folder. The manager turns a file into a record and a tree,
 * and the delegate decides whether applying them succeeded; saving goes the other way, with the
 * tree supplied by the delegate. The factory tests build their own library on disk and point
 * VANTOR_RESOURCES at it. Packs, categories and presets are addressed by their index in lists
 * sorted without regard to case.
 */
#include "app/storage/PresetsManager.h"

#include "platform/base/FileUtilities.h"
#include "tests/platform/TestFolder.h"

namespace
{
// Keeps what it was last asked to apply and answers yes only when a tree came with it, so a test
// can tell a real file from a blank record.
struct RecordingDelegate final : PresetsManagerDelegate
{
    bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                   bool async) override
    {
        applied = preset;
        hadTree = tree != nullptr;
        wasAsync = async;
        return tree != nullptr;
    }
    std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset&) override
    {
        auto tree = std::make_unique<XmlUtils::Node>("singlepreset");
        tree->setChildText("name", "state");
        return tree;
    }
    // The 7 is an arbitrary index that differs from -1, so a test can see that the answer came
    // from here. The section must be a valid index, as it is not checked.
    int presetsManagerModelIndexInPreset(const SinglePreset& preset, int section) override
    {
        return preset.sections[size_t(section)].code.empty() ? -1 : 7;
    }
    SinglePreset applied;
    bool hadTree = false, wasAsync = false;
};
} // namespace

using PresetsManagerTest = TestFolder;

TEST_F(PresetsManagerTest, RoadsGoThroughTheDelegate)
{
    PresetsManager manager;
    ASSERT_TRUE(writeStringToFile("<singlepreset><version>4</version><sections><section><id>amp</id>"
                                  "<stompamp>clean</stompamp></section></sections></singlepreset>",
                                  path("p.xml")));
    // With no delegate set, loading and saving both answer no, and the refused save must not leave
    // a file behind.
    EXPECT_FALSE(manager.loadFromFile(path("p.xml"), true));
    EXPECT_FALSE(manager.saveToFile(path("saved.xml")));
    EXPECT_FALSE(std::filesystem::exists(path("saved.xml")));
    EXPECT_EQ(manager.modelIndexForPresetFile(path("p.xml"), 4), -1);

    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    EXPECT_TRUE(manager.loadFromFile(path("p.xml"), true));
    EXPECT_TRUE(delegate.wasAsync);
    // The section with the id "amp" is stored at index 4, whatever its place in the file.
    EXPECT_EQ(delegate.applied.sections[4].code, "clean");
    EXPECT_EQ(manager.modelIndexForPresetFile(path("p.xml"), 4), 7);
    // The file has no section for index 0, so its code is empty and the delegate itself answers
    // -1.
    EXPECT_EQ(manager.modelIndexForPresetFile(path("p.xml"), 0), -1);

    // A file that does not exist still applies a blank record, and answers no.
    EXPECT_FALSE(manager.loadFromFile(path("missing.xml"), false));
    EXPECT_FALSE(delegate.hadTree);
    EXPECT_EQ(delegate.applied, SinglePreset());

    EXPECT_TRUE(manager.saveToFile(path("saved.xml")));
    std::string text;
    ASSERT_TRUE(readFileToString(path("saved.xml"), text));
    EXPECT_EQ(text, "<singlepreset><name>state</name></singlepreset>");
}

namespace
{
// A factory folder in the test's resources, with VANTOR_RESOURCES pointing at it.
class FactoryLibraryTest : public TestFolder
{
protected:
    void SetUp() override
    {
        // The base goes first because path() and environment, used on the next line, belong to it.
        TestFolder::SetUp();
        environment.set("VANTOR_RESOURCES", path("resources").c_str());
    }
    void TearDown() override
    {
        // The identifier is set through a static call and outlives the test, so the full edition
        // is put back for whichever test runs next.
        PresetsManager::setBundleIdentifier("com.vantor.vantorfull");
        TestFolder::TearDown();
    }
    // Missing parent folders are made along the way. The default text is enough for the listing
    // tests, which look at names and not at contents.
    void file(const std::string& name, const std::string& text = "<singlepreset/>")
    {
        const auto full = root / "resources" / name;
        std::filesystem::create_directories(full.parent_path());
        ASSERT_TRUE(writeStringToFile(text, full.string()));
    }
    void folder(const std::string& name) { std::filesystem::create_directories(root / "resources" / name); }
};

using Names = std::vector<std::string>;
} // namespace

TEST_F(FactoryLibraryTest, ListsPacksCategoriesAndPresetsSortedIgnoringCase)
{
    // A file directly in Presets is no pack, and one directly in a pack is no category, so neither
    // this nor loose.xml may be listed.
    file("Presets/stray.xml");
    file("Presets/Rock/loose.xml");
    file("Presets/Rock/beta/One.xml");
    file("Presets/Rock/beta/two.XML");
    file("Presets/Rock/beta/notes.txt");
    folder("Presets/Rock/beta/inner.xml");
    file("Presets/Rock/Alpha/b.xml");
    file("Presets/Rock/Alpha/A.xml");
    folder("Presets/Rock/gamma");
    folder("Presets/blues");
    // With true the call returns folders, so loose.xml is absent here.
    EXPECT_EQ(PresetsManager::fileNamesAtPath(path("resources/Presets/Rock"), true),
              (Names{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(PresetsManager::fileNamesAtPath(path("nowhere"), false), Names{});

    PresetsManager manager;
    manager.init();
    // Ignoring case puts "blues" before "Rock"; comparing bytes would put the capital first. Rock
    // is therefore pack 1 in the calls that follow.
    EXPECT_EQ(manager.factoryPacks(), (Names{"blues", "Rock"}));
    EXPECT_EQ(manager.categoriesForFactoryPack(1), (Names{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(manager.presetsForFactoryPack(1, 0), (Names{"A", "b"}));
    // Just "One" is left: two.XML has an upper-case extension, notes.txt is another type, and
    // inner.xml is a folder.
    EXPECT_EQ(manager.presetsForFactoryPack(1, 1), Names{"One"});
    // Three categories have the indexes 0 to 2 and two packs 0 and 1, so these are the first
    // indexes past the end. They give an empty list.
    EXPECT_EQ(manager.presetsForFactoryPack(1, 3), Names{});
    EXPECT_EQ(manager.categoriesForFactoryPack(2), Names{});

    // An acoustic edition reads its own folder.
    file("PresetsAcoustic/Strings/Warm/Nylon.xml");
    PresetsManager::setBundleIdentifier("com.vantor.vantoracousticfree");
    // The packs are read again after the identifier changes, since the edition decides which
    // folder they come from.
    manager.updateFactoryPacks();
    EXPECT_EQ(manager.factoryPacks(), Names{"Strings"});
    EXPECT_EQ(PresetsManager::factoryFavoritesDirectory(), path("resources/FavoritesAcoustic"));
}

TEST_F(FactoryLibraryTest, LoadingAFactoryPresetAppliesItAndNamesIt)
{
    file("Presets/Pack/Clean/Glass.xml", "<singlepreset><name>Glass</name><sections><section><id>amp</id>"
                                         "<stompamp>clean</stompamp></section></sections></singlepreset>");
    PresetsManager& manager = PresetsManager::create();
    EXPECT_EQ(PresetsManager::shared(), &manager);
    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    manager.loadFactoryPreset(0, 0, 0);
    EXPECT_EQ(delegate.applied.sections[4].code, "clean");
    EXPECT_TRUE(delegate.wasAsync);
    // A factory preset also sets the last user preset name, which is why the name can be read here
    // without any user preset.
    EXPECT_EQ(PresetsManager::lastUserPresetName(), "Glass");
}
