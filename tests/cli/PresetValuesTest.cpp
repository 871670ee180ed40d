// `vantor render --preset FILE`: parameter values that are no finite number are reported and left out (the
// parameter keeps its default), and a document that is not a preset is refused.
#include "tests/cli/CommandRun.h"
#include "tests/platform/ScopedEnvironment.h"

#include <filesystem>
#include <string>

using clitest::runInChild;

namespace
{
struct PresetValues : clitest::RenderFiles
{
    void SetUp() override
    {
        RenderFiles::SetUp();
        environment.set("VANTOR_HOME", (folder / "home").c_str());
    }

    // The render of a preset whose amp holds `values` (the texts of parameters 0, 1, ...), as file `name`.
    clitest::ChildRun render(const std::string& name, const std::vector<std::string>& values,
                             const std::string& root = "singlepreset")
    {
        std::string params;
        for (const std::string& value : values)
            params += "<param><value>" + value + "</value></param>";
        clitest::writeText(folder / (name + ".xml"),
                           "<" + root + "><version>4</version><sections><section><id>amp</id><stompamp>lead" +
                               "</stompamp><count>" + std::to_string(values.size()) + "</count><params>" + params +
                               "</params></section><section><id>cab</id><stompamp>2x12</stompamp></section>" +
                               "</sections></" + root + ">");
        return runInChild("render", {"--tail", "0", "--preset", name + ".xml", input, name + ".wav"});
    }
    std::vector<std::vector<float>> rendered(const std::string& name) const
    {
        double rate = 0.0;
        return clitest::readAll((folder / (name + ".wav")).string(), rate);
    }
    ScopedEnvironment environment;
};

TEST_F(PresetValues, AValueThatIsNoFiniteNumberIsReportedAndLeftOut)
{
    ASSERT_EQ(render("defaults", {}).code, 0);
    const auto defaults = rendered("defaults");
    // Parameter 0 is heard: both ends of its range render otherwise than its default.
    for (const std::string end : {"0", "1"})
    {
        ASSERT_EQ(render("end" + end, {end}).code, 0);
        EXPECT_NE(rendered("end" + end), defaults) << end;
    }
    int n = 0;
    for (const std::string value : {"inf", "abc", "", "0.5abc", "1e39"})
    {
        const std::string name = "case" + std::to_string(n++);
        const auto run = render(name, {value});
        EXPECT_EQ(run.code, 0) << "'" << value << "'\n" << run.output;
        EXPECT_TRUE(run.says("amp: parameter 0 is not a number, left out")) << "'" << value << "'\n" << run.output;
        EXPECT_EQ(rendered(name), defaults) << "'" << value << "'";
    }
    // Blanks around a number are no fault.
    ASSERT_EQ(render("plain", {"0.25"}).code, 0);
    const auto blanks = render("blanks", {" 0.25\n"});
    EXPECT_FALSE(blanks.says("not a number")) << blanks.output;
    EXPECT_EQ(rendered("blanks"), rendered("plain"));
}

TEST_F(PresetValues, ADocumentWhoseRootIsNotAPresetIsRefused)
{
    for (const std::string root : {"project", "favorites", "singlepresets"})
    {
        const auto run = render(root, {"0.5"}, root);
        EXPECT_EQ(run.code, 2) << root << "\n" << run.output;
        EXPECT_TRUE(run.says("is not a preset document")) << root << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder / (root + ".wav"))) << root;
    }
}
} // namespace
