/*
 * Checks the built pack against the manifest and against resource names and table rows written out
 * here. The manifest is parsed once and indexed by row, while one open pack, shared by the suite,
 * answers whether an entry exists and decodes its first channel. The tests go from named resources
 * through the cabinet and microphone tables to a full comparison of both name sets, with level
 * checks on the decoded samples.
 */
#include "dsp/blocks/impulse/IrWavReader.h"
#include "dsp/blocks/pack/PakManager.h"
#include "resources/synth/ResourceSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{
using QN::VNK::Pak::Manager;

std::string readText(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::vector<Resources::ManifestItem>& manifest()
{
    // Parsed on first use and kept until the program ends, so the item pointers handed out by
    // rowsOf stay valid.
    static const auto items = Resources::parseManifest(readText(VANTOR_MANIFEST_FILE));
    return items;
}

// The manifest's items of one kind by the table rows they serve.
std::map<int, const Resources::ManifestItem*> rowsOf(const std::string& kind)
{
    std::map<int, const Resources::ManifestItem*> rows;
    for (const auto& item : manifest())
    {
        if (item.kind != kind) continue;
        for (int row : item.integers("rows"))
        {
            // emplace keeps the first item for a row and reports a repeat through second, so a
            // duplicate fails here instead of replacing the earlier item.
            EXPECT_TRUE(rows.emplace(row, &item).second) << kind << " row " << row << " listed twice";
        }
    }
    return rows;
}

class BuiltPack : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { pack = std::make_unique<Manager>(VANTOR_PACK_FILE); }
    static void TearDownTestSuite() { pack.reset(); }

    // The entry read as WAV data: its channel 0, or empty when it is missing or unreadable.
    static std::vector<float> samplesOf(const std::string& name, float* rate = nullptr)
    {
        std::istream* stream = nullptr;
        int32_t size = 0;
        if (!pack->seekEntry(name, stream, size)) return {};
        // The stream comes from the pack, so the entry's bytes are copied out and the reader works
        // on a stream that ends where the entry does.
        std::string bytes(std::size_t(size), '\0');
        stream->read(bytes.data(), size);
        std::istringstream wav(bytes);
        QN::ZRB::TK::IrWavReader reader;
        if (!reader.open(wav)) return {};
        // Sized to the frame count before reading, because readChannel writes through a bare
        // pointer.
        std::vector<float> x(std::size_t(reader.frameCount()));
        reader.readChannel(0, x.data(), reader.frameCount());
        if (rate) *rate = reader.sampleRate();
        return x;
    }

    static bool has(const std::string& name) { return pack->directory().count(name) == 1; }

    static std::unique_ptr<Manager> pack;
};

std::unique_ptr<Manager> BuiltPack::pack;
} // namespace

TEST_F(BuiltPack, HoldsEveryResourceTheSignalSideNames)
{
    ASSERT_TRUE(pack->isValid());
    const char* const named[] = {
        "ZRBResLegacy/SpringReverbs/CalderSRVintage.wav",
        "ZRBResLegacy/CalderVardenReverb/SpringReverb.wav",
        "ZRBResLegacy/CalderCorvaneReverb/SpringReverb.wav",
        "ZRBResLegacy/Silverline1484/SpringReverb.wav",
        "ZRBResLegacy/Calder65OrielReverb/SpringReverb.wav",
        "ZRBResLegacy/CalderVelmira/SpringReverb.wav",
        "ZRBResLegacy/RowanJC120/SpringReverb.wav",
        "ZRBResLegacy/TamberBoomhall200/SpringReverb.wav",
        "ZRBResLegacy/TamberCrestvb50/SpringReverb.wav",
        "ZRBResLegacy/CorwinV3M/SpringReverb.wav",
        "ZRBResLegacy/HaldenWexleyLorvik4/SpringReverb.wav",
        "ZRBResLegacy/HaldenWexleyLorvik3/SpringReverb.wav",
        "ZRBResLegacy/HaldenWexleyKV30/SpringReverb.wav",
        "ZRBResLegacy/RadleyRG100/SpringReverb.wav",
        "ZRBResLegacy/Solis1200/SpringReverb.wav",
        "ZRBResLegacy/StonemanX100/StonemanCab.wav",
        "ZRBResLegacy/StonemanX100/StonemanCompFilter.wav",
        "ZRBResLegacy/StonemanX100/StonemanImpulseReverbL.wav",
    };
    for (const char* name : named)
        EXPECT_TRUE(has(name)) << name;
    // A missing or unreadable entry has size 0 here and fails as well.
    EXPECT_GE(samplesOf("ZRBResLegacy/StonemanX100/StonemanCompFilter.wav").size(), 7256u);
    EXPECT_GE(samplesOf("ZRBResLegacy/StonemanX100/StonemanImpulseReverbL.wav").size(), 100000u);
}

TEST_F(BuiltPack, CabinetTableRowsHaveEveryPiece)
{
    const auto rows = rowsOf("cabinet");
    // 68 distinct row numbers with 0 the lowest and 67 the highest leave no gap, so the at() calls
    // below find the rows they ask for.
    ASSERT_EQ(rows.size(), 68u);
    EXPECT_EQ(rows.begin()->first, 0);
    EXPECT_EQ(rows.rbegin()->first, 67);
    const char* const firstRows[] = {"1x12_Open_Vintage", "2x12_Open_Vintage", "4x12_Closed_Vintage1",
                                     "4x12_Closed_Modern1", "1x15_Bass_Vintage"};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(rows.at(row)->name, std::string("ZRBResLegacy/FlexiCabVN3/VN2/") + firstRows[row]);
    // The map holds pointers, so this requires one manifest item to serve both rows, not two items
    // with equal content.
    EXPECT_EQ(rows.at(56), rows.at(57));
    EXPECT_EQ(rows.at(23), rows.at(59));
    for (const auto& [row, item] : rows)
    {
        const bool tweeter = item->number("tweeter", 0) != 0;
        EXPECT_EQ(tweeter, row == 11 || row == 60) << row;
        for (const char* piece : {"_IMPED", "_ON_NEAR", "_OFF_NEAR", "_ON_FAR", "_OFF_FAR"})
            EXPECT_TRUE(has(item->name + piece + ".wav")) << item->name << piece;
        EXPECT_EQ(has(item->name + "_TW.wav"), tweeter) << item->name;
    }
}

TEST_F(BuiltPack, MicrophoneTableRowsNameTheirFiles)
{
    // Indexed by row. Names repeat, as in rows 0 and 6, so the test compares the file name and
    // leaves the folder open.
    const char* const stems[] = {
        "Condenser_414", "Condenser_84",  "Condenser_87", "Dynamic_421", "Dynamic_441", "Dynamic_57",
        "Condenser_414", "D20",           "MD421",        "RE20",        "SM57",        "U87",
        "Condenser_12",  "Condenser_67",  "Condenser_87", "Dynamic_57",  "Ribbon_160",  "Velo8",
        "MD1b",          "Condenser_170", "Dynamic_609",  "Ribbon_121",  "Bottle_563",  "Tube_VM"};
    const auto rows = rowsOf("mic");
    ASSERT_EQ(rows.size(), 24u);
    for (const auto& [row, item] : rows)
    {
        // The leading slash makes the whole file name count: without it a file called OldU87.wav
        // would pass for U87.
        const std::string file = std::string("/") + stems[row] + ".wav";
        // Stops before the subtraction below, which would wrap around for a name shorter than the
        // expected ending.
        ASSERT_GE(item->name.size(), file.size());
        EXPECT_EQ(item->name.substr(item->name.size() - file.size()), file) << row;
        EXPECT_EQ(item->name.rfind("ZRBResLegacy/", 0), 0u) << row;
        EXPECT_TRUE(has(item->name)) << item->name;
    }
}

TEST_F(BuiltPack, EveryEntryIsAManifestResourceOfAudibleFiniteSamples)
{
    std::set<std::string> listed;
    for (const auto& item : manifest())
        for (const auto& name : Resources::resourceNames(item))
            listed.insert(name);
    std::set<std::string> packed;
    for (const auto& [name, entry] : pack->directory())
        packed.insert(name);
    // Set equality catches both a listed resource that was not packed and a packed entry that is
    // not listed.
    EXPECT_EQ(packed, listed);
    for (const auto& name : packed)
    {
        float rate = 0;
        const auto x = samplesOf(name, &rate);
        ASSERT_FALSE(x.empty()) << name;
        EXPECT_TRUE(rate == 44100.0f || rate == 48000.0f) << name;
        float peak = 0;
        for (float v : x)
        {
            // Checked before the peak, since std::max(peak, NaN) returns peak and would hide a bad
            // sample.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::fabs(v));
        }
        // The bounds are about -60 dB and +12 dB relative to 1.0, so peaks above 1.0 are allowed.
        EXPECT_GT(peak, 1e-3f) << name;
        EXPECT_LT(peak, 4.0f) << name;
    }
}
