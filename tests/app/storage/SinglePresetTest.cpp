/*
 * Checks the preset record in both directions: reading it from XML, and writing it from a rig of
 * models. A record has eight sections, each with a model code and a list of normalized values in
 * which the position is the parameter id. Reading goes by section id and fills or cuts the values
 * to the stated count; writing asks a PresetSource for each section's model and code. The small
 * model and rig below supply known ids and codes, so the written text can be compared exactly.
 */
#include "app/storage/SinglePreset.h"

#include "dsp/engine/PresetSource.h"
#include "platform/base/FileUtilities.h"
#include "tests/dsp/engine/QuietModel.h"
#include "tests/platform/TestFolder.h"

#include <array>

namespace
{
// A model whose parameter ids have a gap: 0, 2 and 5.
class GappedModel final : public QuietModel
{
public:
    // The gap matters because values are stored by id: the highest id is 5, so six values are
    // written, with zeros at the undeclared ids 1, 3 and 4.
    GappedModel()
    {
        for (const int id : {0, 2, 5})
            addKnobParameter(id, "Knob", "%02.1f", Models::kindLinear, 5.0f, 0.0f, 10.0f, 0.0f, 1.0f);
    }
    std::string_view name() const override { return "Gapped"; }
    int bypassParameterId() const override { return 5; }
};

// A section is empty while its pointer is null. The rig does not own its models, so they must live
// as long as it is used.
class FakeRig final : public PresetSource
{
public:
    int sectionCount() const override { return 8; }
    Models::ModelBase* modelInSection(int section) const override { return models[size_t(section)]; }
    int modelIndexInSection(int section) const override { return section == 4 ? 0 : 3; }
    std::string modelCode(int modelIndex, int section) const override
    {
        // Section 4 has model index 0 and the others have 3, so a code asked for with the wrong
        // index or section does not come out as expected.
        return section == 4 ? "clean" : (modelIndex == 3 ? "overdrive" : "");
    }
    std::array<Models::ModelBase*, 8> models{};
};

std::unique_ptr<XmlUtils::Node> parsed(const std::string& text)
{
    return XmlUtils::parse(text);
}

std::string section(const std::string& id, const std::string& body)
{
    return "<section><id>" + id + "</id>" + body + "</section>";
}
} // namespace

TEST(SinglePreset, ReadsSectionsByNameInAnyOrder)
{
    // The count says 3 but two params follow, so the third value has to be filled with 0. The amp
    // section below has the opposite case, a count of 1 with two params, where the surplus one is
    // dropped.
    const std::string params = "<stompamp>delay</stompamp><count>3</count><params><param><value>0.25</value></param>"
                               "<param><value>0.5</value></param></params>";
    const std::string forward = "<singlepreset><name>n</name><valid>1</valid><version>4.00000000</version><sections>" +
                                section("stomp0", params) + section("amp", "<stompamp>clean</stompamp><count>1</count>"
                                                                           "<params><param><value>0.1</value></param>"
                                                                           "<param><value>0.9</value></param></params>") +
                                "</sections></singlepreset>";
    // Another root name, another order of sections, a shorter version text and no surplus amp
    // param: none of this may change the record.
    const std::string reversed = "<doc><name>n</name><valid>1</valid><version>4</version><sections>" +
                                 section("amp", "<stompamp>clean</stompamp><count>1</count>"
                                                "<params><param><value>0.1</value></param></params>") +
                                 section("stomp0", params) + "</sections></doc>";
    SinglePreset a, b;
    a.readXml(parsed(forward).get());
    b.readXml(parsed(reversed).get());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.sections[0].code, "delay");
    EXPECT_EQ(a.sections[0].values, (std::vector<float>{0.25f, 0.5f, 0.0f})); // count 3, two params
    EXPECT_EQ(a.sections[4].values, (std::vector<float>{0.1f}));              // count 1, two params
    EXPECT_EQ(a.version, 4.0f);
    EXPECT_EQ(a.valid, 1);
    EXPECT_EQ(a.name, "n");
}

TEST(SinglePreset, IgnoresUnknownSectionsAndLetsALaterOneReplace)
{
    SinglePreset preset;
    // Ids are compared with case, so "Amp" is unknown. Of the two "amp" sections the later one
    // wins, and the negative count in the first must do no harm. A count of 2 without params gives
    // two zeros.
    preset.readXml(parsed("<singlepreset><sections>" + section("Amp", "<stompamp>lead</stompamp>") +
                          section("amp", "<stompamp>crunch</stompamp><count>-4</count>") +
                          section("amp", "<stompamp>metal</stompamp><count>2</count>") +
                          "</sections></singlepreset>")
                       .get());
    EXPECT_EQ(preset.sections[4].code, "metal");
    EXPECT_EQ(preset.sections[4].values, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(preset.version, 0.0f); // no version: an older preset
    SinglePreset blank;
    // A null tree is accepted and leaves the record as it was when constructed.
    blank.readXml(nullptr);
    EXPECT_EQ(blank, SinglePreset());
}

TEST(SinglePreset, WritesTheRigWithEverySectionAndParametersByTheirIds)
{
    GappedModel amp, drive;
    // 0.75 and 0.125 are exact in binary and in eight decimals, so they can be compared for
    // equality after the trip through text.
    amp.setParameterNormalized(5, 0.75f);
    drive.setParameterNormalized(2, 0.125f);
    FakeRig rig;
    rig.models[4] = &amp;
    rig.models[1] = &drive;
    const auto tree = SinglePreset::createXml(rig);
    const std::string text = tree->toString();
    // Searching backwards from position 0 can match just at the start, so this tests that the text
    // begins with the given string. The count of 6 is the highest id, 5, plus one.
    EXPECT_EQ(text.rfind("<singlepreset><name></name><valid>1</valid><version>4.00000000</version><sections>"
                         "<section><id>stomp0</id></section><section><id>stomp1</id><stompamp>overdrive</stompamp>"
                         "<count>6</count><params><param><value>0.00000000</value></param>",
                         0),
              0u)
        << text;
    SinglePreset back;
    back.readXml(parsed(text).get());
    ASSERT_EQ(back.sections[4].values.size(), 6u);
    EXPECT_EQ(back.sections[4].values[5], 0.75f);
    EXPECT_EQ(back.sections[4].values[1], 0.0f); // an id the model does not declare
    EXPECT_EQ(back.sections[1].values[2], 0.125f);
    EXPECT_EQ(back.sections[4].code, "clean");
    std::vector<XmlUtils::Node*> sections;
    // The collected pointers refer to nodes inside the tree, so the tree must stay alive while
    // they are used.
    tree->findChild("sections")->findChildren("section", sections);
    EXPECT_EQ(sections.size(), 8u);
    EXPECT_EQ(sections[0]->children.size(), 1u); // an empty section has its id alone
}

using SinglePresetFiles = TestFolder;

TEST_F(SinglePresetFiles, SavesAndLoadsTheSameRecordTwice)
{
    GappedModel amp;
    FakeRig rig;
    rig.models[4] = &amp;
    // The temporary tree lives until the end of the whole statement, which covers the save.
    ASSERT_TRUE(SinglePreset::saveFile(*SinglePreset::createXml(rig), path("p.xml")));
    SinglePreset first, second;
    ASSERT_NE(first.loadFile(path("p.xml")), nullptr);
    ASSERT_NE(second.loadFile(path("p.xml")), nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.version, 4.0f);

    ::testing::internal::CaptureStderr();
    // One file is absent and the other ends in the middle of an element. Both must give a null
    // tree and leave a blank record. Standard error is captured meanwhile, and its text is
    // dropped.
    SinglePreset missing, broken;
    EXPECT_EQ(missing.loadFile(path("none.xml")), nullptr);
    ASSERT_TRUE(writeStringToFile("<singlepreset><name>x", path("broken.xml")));
    EXPECT_EQ(broken.loadFile(path("broken.xml")), nullptr);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, SinglePreset());
    EXPECT_EQ(broken, SinglePreset());
}
