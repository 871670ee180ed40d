// The factory library as a player hears it: every preset rendered through `vantor render --preset` from a
// synthesised guitar DI peaking at -12 dBFS.
#include "cli/DemoPhrase.h"
#include "cli/PresetLibrary.h"
#include "dsp/engine/RigSection.h"
#include "platform/base/XmlUtils.h"
#include "tests/cli/CommandRun.h"
#include "tests/platform/ScopedEnvironment.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using clitest::runInChild;

namespace
{
using Channels = std::vector<std::vector<float>>;

double energy(const Channels& channels)
{
    double sum = 0.0;
    for (const auto& channel : channels)
        for (const float sample : channel)
            sum += double(sample) * sample;
    return sum;
}

double rmsDb(const Channels& channels)
{
    const size_t samples = channels.empty() ? 0 : channels.size() * channels[0].size();
    return 10.0 * std::log10(energy(channels) / double(std::max<size_t>(samples, 1)) + 1e-30);
}

double peakDb(const Channels& channels)
{
    float peak = 0.0f;
    for (const auto& channel : channels)
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));
    return 20.0 * std::log10(double(peak) + 1e-30);
}

// The level of what one render adds to or takes from another, in dB below the other's level. A change of
// level by 1 dB, about the least a listener tells apart, leaves a difference 18 dB below the signal.
double differenceDb(const Channels& a, const Channels& reference)
{
    Channels difference = reference;
    for (size_t c = 0; c < difference.size() && c < a.size(); ++c)
        for (size_t i = 0; i < difference[c].size(); ++i)
            difference[c][i] = (i < a[c].size() ? a[c][i] : 0.0f) - reference[c][i];
    return 10.0 * std::log10(energy(difference) / (energy(reference) + 1e-30) + 1e-30);
}
constexpr double audibleDifferenceDb = -18.0;

struct FactoryPresets : clitest::RenderFiles
{
    // The DI: the demo phrase at -12 dBFS peak, cut to `seconds`.
    void writeDi(double seconds)
    {
        std::vector<float> phrase = cli::synthesiseDemoPhrase(rate);
        phrase.resize(std::min(phrase.size(), size_t(seconds * rate)));
        float peak = 0.0f;
        for (const float sample : phrase)
            peak = std::max(peak, std::abs(sample));
        const float gain = std::pow(10.0f, -12.0f / 20.0f) / peak;
        for (float& sample : phrase)
            sample *= gain;
        clitest::writeFloatWav(input, phrase, rate);
    }
    void SetUp() override
    {
        RenderFiles::SetUp();
        environment.set("VANTOR_HOME", (folder / "home").c_str());
    }
    // The renders of presets (by name or file) from the DI, a few at a time in forked children; a failed
    // run gives an empty render.
    std::vector<Channels> render(const std::vector<std::string>& presets)
    {
        constexpr size_t atOnce = 4;
        std::vector<Channels> renders(presets.size());
        std::map<pid_t, size_t> running;
        const auto file = [&](size_t job, const char* extension)
        { return (folder / ("render-" + std::to_string(job) + extension)).string(); };
        const auto collect = [&]
        {
            int status = 0;
            const pid_t child = ::waitpid(-1, &status, 0);
            ASSERT_TRUE(running.contains(child));
            const size_t job = running[child];
            running.erase(child);
            const std::string said = clitest::contents(file(job, ".log"));
            const bool rendered = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            EXPECT_TRUE(rendered) << presets[job] << "\n" << said;
            EXPECT_EQ(said.find("names no built model"), std::string::npos) << presets[job] << "\n" << said;
            double fileRate = 0.0;
            if (rendered) renders[job] = clitest::readAll(file(job, ".wav"), fileRate);
        };
        for (size_t job = 0; job < presets.size(); ++job)
        {
            if (running.size() == atOnce) collect();
            std::fflush(nullptr);
            const pid_t child = ::fork();
            if (child == 0)
            {
                const int log = ::open(file(job, ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                ::dup2(log, 1);
                ::dup2(log, 2);
                const int code =
                    clitest::runCommand("render", {"--preset", presets[job], input, file(job, ".wav")});
                std::fflush(nullptr);
                ::_exit(code);
            }
            running[child] = job;
        }
        while (!running.empty())
            collect();
        return renders;
    }
    std::vector<cli::LibraryPreset> category(const std::string& name) const
    {
        std::vector<cli::LibraryPreset> presets = cli::libraryPresets();
        std::erase_if(presets, [&](const cli::LibraryPreset& p) { return !p.factory || p.category != name; });
        return presets;
    }

    static constexpr double rate = 48000.0;
    ScopedEnvironment environment;
};

// The preset file with the sections that hold an effect emptied.
std::string withoutEffects(const std::string& path)
{
    const auto tree = XmlUtils::parse(clitest::contents(path));
    std::vector<XmlUtils::Node*> sections;
    tree->findChild("sections")->findChildren("section", sections);
    for (XmlUtils::Node* section : sections)
        if (RigSection::holdsEffect(RigSection::fromName(section->getChildText("id"))))
        {
            section->setChildText("stompamp", "empty");
            section->setChildInt("count", 0);
        }
    return tree->toString();
}

// The sections `presets show` lists with a model whose bypass is off.
std::set<std::string> engagedSections(const std::string& shown)
{
    std::set<std::string> engaged;
    std::string section;
    size_t begin = 0;
    for (size_t end; (end = shown.find('\n', begin)) != std::string::npos; begin = end + 1)
    {
        const std::string line = shown.substr(begin, end - begin);
        if (line.starts_with("  ") && line[2] != ' ')
            section = line.find(": empty") == std::string::npos ? line.substr(2, line.find(':') - 2) : "";
        else if (!section.empty() && line == "      Bypass: Off")
            engaged.insert(section);
    }
    return engaged;
}
} // namespace

TEST_F(FactoryPresets, EveryEffectPresetIsHeardOverTheSameRigWithoutIt)
{
    writeDi(1.5);
    const auto effects = category("Effects");
    ASSERT_FALSE(effects.empty());
    // The presets, then each rig without its effect once (many presets share one).
    std::vector<std::string> presets;
    std::map<std::string, size_t> dryRender; // by the text of the rig without its effect
    std::vector<size_t> dryOf;
    for (const cli::LibraryPreset& preset : effects)
        presets.push_back(preset.name);
    for (const cli::LibraryPreset& preset : effects)
    {
        const std::string dry = withoutEffects(preset.path);
        if (!dryRender.contains(dry))
        {
            const auto file = folder / ("dry-" + std::to_string(dryRender.size()) + ".xml");
            clitest::writeText(file, dry);
            dryRender[dry] = presets.size();
            presets.push_back(file.string());
        }
        dryOf.push_back(dryRender[dry]);
    }
    const auto renders = render(presets);
    std::vector<std::string> unheard;
    for (size_t p = 0; p < effects.size(); ++p)
        if (renders[p].empty() || differenceDb(renders[p], renders[dryOf[p]]) < audibleDifferenceDb)
            unheard.push_back(effects[p].name);
    EXPECT_TRUE(unheard.empty()) << unheard.size() << " of " << effects.size() << " effect presets unheard, "
                                 << "first: " << unheard.front();
}

// The sounds named for what they are: each a rig of built models with stomps and post effects on, heard,
// unlike the others, and short of full scale on a -12 dBFS DI.
TEST_F(FactoryPresets, TheNamedSoundsAreDistinctAudibleAndDoNotClip)
{
    writeDi(7.0);
    const auto sounds = category("Sounds");
    std::set<std::string> names;
    for (const cli::LibraryPreset& preset : sounds)
        names.insert(preset.name);
    EXPECT_EQ(names, (std::set<std::string>{"Acoustic", "Bass", "Clean", "Crunch", "High Gain", "Lead"}));

    std::vector<std::string> presets;
    for (const cli::LibraryPreset& preset : sounds)
    {
        presets.push_back(preset.name);
        const auto shown = runInChild("presets", {"show", preset.name});
        ASSERT_EQ(shown.code, 0) << shown.output;
        // A stomp and a post effect that play.
        const auto engaged = engagedSections(shown.output);
        const auto any = [&](std::initializer_list<const char*> list)
        { return std::any_of(list.begin(), list.end(), [&](const char* s) { return engaged.contains(s); }); };
        EXPECT_TRUE(any({"stomp0", "stomp1", "stomp2", "stomp3"})) << shown.output;
        EXPECT_TRUE(any({"postfx1", "postfx2"})) << shown.output;
    }
    const auto renders = render(presets);
    for (size_t p = 0; p < presets.size(); ++p)
    {
        ASSERT_FALSE(renders[p].empty()) << presets[p];
        EXPECT_LT(peakDb(renders[p]), 0.0) << presets[p];
        // Well above the noise of a quiet room played back at a normal level.
        EXPECT_GT(rmsDb(renders[p]), -40.0) << presets[p];
        for (size_t other = 0; other < p; ++other)
            EXPECT_GT(differenceDb(renders[p], renders[other]), audibleDifferenceDb)
                << presets[p] << " sounds as " << presets[other];
    }
}

// The acoustic editions' own library, as a player of one hears it: every preset names only the edition's
// gear and plays, short of full scale; its "Acoustic" sound is the tube acoustic amp after a stomp, into a
// post effect.
TEST_F(FactoryPresets, TheAcousticEditionsLibraryPlaysItsOwnGear)
{
    environment.set("VANTOR_EDITION", "vantoracousticfull");
    writeDi(4.0);
    std::vector<std::string> presets;
    for (const cli::LibraryPreset& preset : cli::libraryPresets())
        if (preset.factory) presets.push_back(preset.name);
    ASSERT_NE(std::find(presets.begin(), presets.end(), "Acoustic"), presets.end());

    const auto shown = runInChild("presets", {"show", "Acoustic"});
    ASSERT_EQ(shown.code, 0) << shown.output;
    EXPECT_NE(shown.output.find("  amp: Tube (amp 29)"), std::string::npos) << shown.output;
    const auto engaged = engagedSections(shown.output);
    EXPECT_TRUE(engaged.contains("stomp0") && engaged.contains("postfx1")) << shown.output;

    const auto renders = render(presets);
    for (size_t p = 0; p < presets.size(); ++p)
    {
        ASSERT_FALSE(renders[p].empty()) << presets[p];
        EXPECT_LT(peakDb(renders[p]), 0.0) << presets[p];
        EXPECT_GT(rmsDb(renders[p]), -40.0) << presets[p];
    }
}
