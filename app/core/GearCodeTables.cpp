#include "app/core/GearCodeTables.h"

#include <array>
#include <initializer_list>
#include <span>
#include <utility>

namespace
{
// The catalogue, by model index.
constexpr const char* ampCodes[] = {
    "clean", "crunch", "lead", "metal", "bass", "65corvanerev", "vmira", "tndle", "59brol", "65rudurirev",
    "varromarlowafd", "varromarlowjcm", "salernoslo100", "kvlb15r", "qvdual", "qvgold", "metal150", "metalw",
    "tambergw200", "tambergw30", "tambertv50", "tambercrestline50", "tamberboomhall200", "tamberwimbrel",
    "endelpowerball", "endelferrow", "kvlsvt4pro", "acousticsolidstatefree", "acousticsolidstatefull",
    "acoustictube", "haldendualxenode", "haldentriplexenode", "haldenkv30", "haldenlorvik3", "haldenlorvik4",
    "britishcopper30tb", "vintagemetallead", "acoustic360", "calder57rookley", "calder57custompellin",
    "calder57customruduri", "calder57customzaraza", "calder57customcorvaneamp", "calder65dovavodozar",
    "calder53brollo", "kvlsvtvr", "kvlb15heritage", "kvlv4br", "zwreck", "tamberpairbrel", "v3m", "jca100h",
    "penwick100", "jazzamp120cfh", "xjtripleacC30", "xjorbel", "brit9000", "britsilver", "redpig", "britvalvepre",
    "sj50", "wendovm", "boston100", "kvl500", "kvlcl", "mb150s", "greenba250", "qv1200", "silvertwelve", "hiamp",
    "jazzamp120", "jca20h", "brit8000a", "qw500",
};

constexpr const char* effectCodes[] = {
    "delay", "fuzz", "distortion", "overdrive", "wah", "envelope", "chorus", "flanger", "phazer", "octave",
    "noisefilter", "empty", "compressor", "limiter", "reverb", "paraEQ", "graphicEQ", "calmixtel", "caloverdrive",
    "caltapeecho", "calphaser", "calcompressor", "double", "deesser", "choir", "pitchfix", "morph", "varrogate",
    "varrodistwah", "varrooctoblue", "varrobooster", "varroxchorus", "varrodelay", "tyranmoeller", "bigpig",
    "metaldistortion", "fuzzage", "octav", "univ", "wah46", "wharmonator", "xflanger", "bounceway", "roadburn",
    "quivera", "acousticsim", "fullwaveocd", "acoustic12string", "acousticbassmaker", "acousticbodymodeler",
    "acousticcompressor", "acousticgraphicEQ", "acousticparaEQ", "haldenbooster", "haldenholdfast", "haldenswellan",
    "haldenyearnal", "haldenwah", "crusher", "dcomp", "electricflanger", "feedback", "phazer10", "swell", "replica",
    "pinnacleruduri", "shapeshifter", "contourwah", "6bandeq", "preeq3", "krastnoisegate", "krastwah",
    "flangerdoubler", "stargate", "scarlock", "treblebooster", "selkwah", "foxphaser", "30", "wendowah",
    "wendodist", "wendooverdrive", "tubeoverdrive", "wendooctave", "volume", "bassoctaver", "bassoverdrive",
    "optotremolo", "eptapeecho", "ambassdor", "tyranmudhoney", "powergrid",
};

constexpr const char* cabinetCodes[] = {
    "1x12", "2x12", "4x12A", "4x12B", "1x15", "2x12A", "2x12B", "1x10", "4x10", "1x12A", "4x12AVR",
    "1x15AmblerB15W", "2x15OQuillom", "4x12OQuillom", "4x12PV", "4x12KLC", "1x12KLC", "2x12KLC", "2x12GW30",
    "1x15TWK", "4x12STD", "4x12XXL", "4x12T1", "8x10E", "4x12BVR", "4x1MM1", "4x10SVT", "1x12HaldenLorvik3",
    "1x12HaldenLorvik4", "2x12HaldenXenode", "2x12HaldenKV30", "4x12HaldenXenode", "c2x12GryBritishVint",
    "1x18HornBass", "3x10Calder57Rookley", "1x8Calder57CustomPellin", "1x12Calder57CustomRuduri",
    "1x15Calder57CustomTessaAmp", "2x12Calder57CustomCorvaneAmp", "4x10Calder65OrielReverb", "1x15Calder53Brollo",
    "2x12_AmblerSVT212AV", "8x10_AmblerSVT810AV", "1x15_AmblerB15N115", "2x12_DrKZWreck", "2x12_CorwinV3M",
    "4x12_Radley_RX412M", "2x12_RowanJC120Krast", "2x12_XJTripleAC30", "2x12_XJTripleAC30Gold", "1x6_XJOrbel",
    "4x12_Brit9000", "4x12_Brit30", "4x12_BritSilver", "4x12_RedPig", "4x12_SG", "4x12_S60", "0x0_Boston",
    "1x12_MB150S", "8x10_KVL810E", "2x10_KVL500", "4x10_TrellisArden", "2x15_BJ130", "2x12_SL", "4x12_HiAmp",
    "2x12_JPJazz", "4x12_Brit8000", "4x12QW500",
};

constexpr const char* microphoneCodes[] = {
    "sm57", "u87", "c12", "c414", "d20", "m160", "vm1", "md1b", "velo8", "cmv563", "km84", "tlm170", "tlm67",
    "re20", "121", "609", "421", "441",
};

using Ranges = std::initializer_list<std::pair<int, int>>; // inclusive index ranges

// The part of the catalogue an edition knows; the first edition word found in the identifier decides.
struct Subset
{
    const char* word;
    Ranges amps, effects, cabinets;
};

const Subset& subsetFor(const std::string& edition)
{
    static const Subset subsets[] = {
        {"acoustic", {{27, 29}}, {{11, 11}, {47, 52}}, {}},
        {"halden", {{30, 34}}, {{10, 11}, {53, 57}}, {{27, 31}}},
        {"tamber", {{18, 23}}, {{10, 11}, {42, 44}}, {{15, 19}}},
        {"quillom", {{14, 15}}, {{10, 11}, {36, 39}}, {{12, 13}}},
        {"varro", {{10, 11}}, {{11, 11}, {27, 32}}, {{10, 10}, {24, 24}}},
        {"calder", {{5, 9}}, {{10, 11}, {17, 21}}, {{5, 9}}},
    };
    static const Subset full{"", {{0, 26}, {30, 73}}, {{0, 46}, {53, 91}}, {{0, 67}}};
    for (const Subset& subset : subsets)
        if (edition.find(subset.word) != std::string::npos) return subset;
    return full;
}

GearCodeTables::Table tableOf(std::span<const char* const> codes, Ranges ranges)
{
    GearCodeTables::Table table;
    for (const auto& [first, last] : ranges)
        for (int index = first; index <= last; ++index)
            table[index] = codes[size_t(index)];
    return table;
}
} // namespace

GearCodeTables::GearCodeTables(const std::string& editionIdentifier)
{
    setupAmpCodes(editionIdentifier);
    setupStompCodes(editionIdentifier);
    setupCabCodes(editionIdentifier);
    setupMicCodes(editionIdentifier);
}

void GearCodeTables::setupAmpCodes(const std::string& edition)
{
    amps = tableOf(ampCodes, subsetFor(edition).amps);
}

void GearCodeTables::setupStompCodes(const std::string& edition)
{
    stomps = tableOf(effectCodes, subsetFor(edition).effects);
}

void GearCodeTables::setupCabCodes(const std::string& edition)
{
    cabs = tableOf(cabinetCodes, subsetFor(edition).cabinets);
}

void GearCodeTables::setupMicCodes(const std::string& edition)
{
    const bool acoustic = edition.find("acoustic") != std::string::npos;
    mics = acoustic ? Table{} : tableOf(microphoneCodes, {{0, 17}});
}

const GearCodeTables::Table* GearCodeTables::tableForSection(int section, bool withMicrophones) const
{
    switch (section)
    {
    case 0: case 1: case 2: case 3: case 6: case 7: return &stomps;
    case 4: return &amps;
    case 5: return &cabs;
    case 9: case 10: return withMicrophones ? &mics : nullptr;
    default: return nullptr;
    }
}

std::optional<std::string> GearCodeTables::purchaseCodeForModel(int modelIndex, int section) const
{
    const Table* table = tableForSection(section, true);
    if (table == nullptr) return std::string();
    const auto found = table->find(modelIndex);
    return found != table->end() ? std::optional<std::string>(found->second) : std::nullopt;
}

int GearCodeTables::modelIdForPurchaseCode(const std::string& code, int section) const
{
    const Table* table = tableForSection(section, false);
    if (table == nullptr) return -1;
    for (const auto& [index, entry] : *table)
        if (entry == code) return index;
    return -1;
}
