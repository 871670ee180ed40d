#include "app/storage/PresetsManager.h"

#include "app/storage/FileUtilities.h"
#include "tests/platform/TestFolder.h"

namespace
{
struct RecordingDelegate final : PresetsManagerDelegate
{
    bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree, bool async) override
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
    EXPECT_FALSE(manager.loadFromFile(path("p.xml"), true));
    EXPECT_FALSE(manager.saveToFile(path("saved.xml")));
    EXPECT_FALSE(std::filesystem::exists(path("saved.xml")));
    EXPECT_EQ(manager.modelIndexForPresetFile(path("p.xml"), 4), -1);

    RecordingDelegate delegate;
    manager.setDelegate(&delegate);
    EXPECT_TRUE(manager.loadFromFile(path("p.xml"), true));
    EXPECT_TRUE(delegate.wasAsync);
    EXPECT_EQ(delegate.applied.sections[4].code, "clean");
    EXPECT_EQ(manager.modelIndexForPresetFile(path("p.xml"), 4), 7);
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
