/*
 * Joins the code tables, edition ranges, carousels, default panels and live definitions into one
 * vector of faces when all() first runs. A code's position in its table is the model's index, and
 * the same index is tested against the edition ranges and picks the catalogue row, so the tables
 * and ranges have to change together. of() binary-searches the finished vector, which works only
 * while the build order in joined() agrees with the order of ModelId. carouselOf() and
 * microphones() need no faces: they hand out static entries, and the carousels are the same
 * objects the faces point to.
 */
#include "app/core/ModelFaces.h"

#include "app/core/DefaultPanel.h"
#include "dsp/engine/ModelFactories.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <utility>

namespace ModelFaces
{
namespace
{
// The gear codes of each catalogue, by model index, and of the cabinet's microphones, by choice.
// clang-format off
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

// New codes belong at the end: one inserted in the middle would shift the index of each code after
// it, and with it the editions, the catalogue row and the live definition it is joined to.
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

// The position is the choice number of a microphone parameter, so the order is as fixed as that of
// the model codes.
constexpr const char* microphoneCodes[] = {
    "sm57", "u87", "c12", "c414", "d20", "m160", "vm1", "md1b", "velo8", "cmv563", "km84", "tlm170", "tlm67",
    "re20", "121", "609", "421", "441",
};

// clang-format on

using Ranges = std::initializer_list<std::pair<int, int>>; // inclusive index ranges

// The part of each catalogue an edition knows.
struct Subset
{
    Edition edition;
    Ranges amps, effects, cabinets;

    // Returning the list by value copies no pairs: a std::initializer_list only refers to its
    // elements, which live as long as the static table below.
    Ranges of(Catalogue catalogue) const
    {
        return catalogue == Catalogue::amps ? amps : catalogue == Catalogue::effects ? effects : cabinets;
    }
};

// The upper ends of the full edition are the last indices of the code tables: 73 for 74 amps, 91
// for 92 effects, 67 for 68 cabinets. A code appended without widening a range here would be known
// to no edition. Ranges of different editions may overlap, and the full edition leaves out amps
// 27-29 and effects 47-52, which only the acoustic one lists. Effect 11 is the single effect all
// the editions share.
constexpr Subset subsets[] = {
    {Edition::full, {{0, 26}, {30, 73}}, {{0, 46}, {53, 91}}, {{0, 67}}},
    {Edition::acoustic, {{27, 29}}, {{11, 11}, {47, 52}}, {}},
    {Edition::halden, {{30, 34}}, {{10, 11}, {53, 57}}, {{27, 31}}},
    {Edition::tamber, {{18, 23}}, {{10, 11}, {42, 44}}, {{15, 19}}},
    {Edition::quillom, {{14, 15}}, {{10, 11}, {36, 39}}, {{12, 13}}},
    {Edition::varro, {{10, 11}}, {{11, 11}, {27, 32}}, {{10, 10}, {24, 24}}},
    {Edition::calder, {{5, 9}}, {{10, 11}, {17, 21}}, {{5, 9}}},
};

Editions editionsKnowing(ModelId model)
{
    Editions editions;
    // Each subset is tested, since several editions can know one model. Amp 14 lies in 0-26 of the
    // full edition and in 14-15 of the quillom one, so it gets both; a model in no range gets an
    // empty set.
    for (const Subset& subset : subsets)
        for (const auto& [first, last] : subset.of(model.catalogue))
            if (model.index >= first && model.index <= last) editions.add(subset.edition);
    return editions;
}

// These arrays need static storage because the carousel entries below keep only spans over them.
constexpr Section stomps[] = {Section::stomp0, Section::stomp1, Section::stomp2, Section::stomp3};
constexpr Section posts[] = {Section::post1, Section::post2};
constexpr Section amp[] = {Section::amp};
constexpr Section cab[] = {Section::cab};

// Faces store the addresses of these four entries and carouselOf() returns references to them, so
// a carousel can be recognised by its address.
constexpr CarouselEntry stompCarousel{"StompCarouselsDescriptions", {48, 68}, ThumbnailMark::lit, stomps};
constexpr CarouselEntry postCarousel{"PostFxCarouselsDescriptions", {48, 68}, ThumbnailMark::lit, posts};
constexpr CarouselEntry ampCarousel{"AmpCarouselsDescriptions", {162, 60}, ThumbnailMark::phone, amp};
constexpr CarouselEntry cabCarousel{"CabCarouselsDescriptions", {77, 80}, ThumbnailMark::plain, cab};

// Collects from the subsets table, so an edition without a row there would be missing from the
// result.
Editions everyEditionBut(Edition left)
{
    Editions editions;
    for (const Subset& subset : subsets)
        if (subset.edition != left) editions.add(subset.edition);
    return editions;
}

// Order matters: the first parameter goes with gear-code section 9, the second with section 10.
constexpr ParamId microphoneParameters[] = {ParamId(1), ParamId(6)};

struct CatalogueFaces
{
    Catalogue catalogue;
    std::span<const char* const> codes;
    std::vector<const CarouselEntry*> carousels;
    // A plain function pointer, so only a function or a lambda without captures fits.
    const Models::ModelRow& (*row)(int index);
};

// The face of a model in faces kept in model order, or the end.
template <class Faces> auto find(Faces& faces, ModelId model)
{
    // The lower bound is the first face not ordered before the model. For a model that is absent
    // this is its successor or the end, hence the equality test. The template keeps the constness
    // of the vector, so joined() can write through the result while of() only reads.
    const auto found = std::ranges::lower_bound(faces, model, {}, &ModelFace::model);
    return found != faces.end() && found->model == model ? found : faces.end();
}

// The index is not checked, so it has to lie within the catalogue's codes. The code serves twice:
// as the stored gear code and as the stem of the panel image, so amp 0 gets "clean" and
// "clean_Panel".
ModelFace faceOf(const CatalogueFaces& catalogue, int index)
{
    const ModelId model{catalogue.catalogue, index};
    const char* code = catalogue.codes[size_t(index)];
    return {.model = model,
            .code = {code, editionsKnowing(model)},
            .carousels = catalogue.carousels,
            .panel = defaultPanel(catalogue.row(index), std::string(code) + "_Panel")};
}

std::vector<ModelFace> joined()
{
    const CatalogueFaces catalogues[] = {
        {Catalogue::amps, ampCodes, {&ampCarousel}, &Models::ampModelEntry},
        {Catalogue::effects, effectCodes, {&stompCarousel, &postCarousel}, &Models::effectModelEntry},
        {Catalogue::cabinets,
         cabinetCodes,
         {&cabCarousel},
         [](int) -> const Models::ModelRow& { return Models::cabModelEntry(); }},
    };
    std::vector<ModelFace> faces;
    // Amps, effects, cabinets, each by rising index: this is the sorted order find() relies on,
    // and nothing sorts the vector afterwards.
    for (const CatalogueFaces& catalogue : catalogues)
        for (int index = 0; index < int(catalogue.codes.size()); ++index)
            faces.push_back(faceOf(catalogue, index));
    // Runs once the vector is complete, as the search needs all faces in place. A definition for a
    // model without a face is passed over, and of two definitions for one model the later wins.
    // The face keeps the definition's address, so the definitions have to outlive the faces.
    for (const LiveMode::Definition& definition : LiveMode::definitions())
        if (const auto face = find(faces, definition.model); face != faces.end()) face->live = &definition;
    return faces;
}
} // namespace

const std::vector<ModelFace>& all()
{
    // A local static is built once, even when several threads make the first call, and the vector
    // is not changed afterwards, so pointers to its faces stay valid.
    static const std::vector<ModelFace> faces = joined();
    return faces;
}

const ModelFace* of(ModelId model)
{
    const auto found = find(all(), model);
    return found == all().end() ? nullptr : &*found;
}

const CarouselEntry& carouselOf(Section section)
{
    if (section == Section::amp) return ampCarousel;
    if (section == Section::cab) return cabCarousel;
    // Sections other than the amp, the cabinet and the two post sections all fall through to the
    // stomp carousel.
    return section == Section::post1 || section == Section::post2 ? postCarousel : stompCarousel;
}

const MicrophoneCodes& microphones()
{
    // Holds spans over the static arrays above, so no codes are copied. The acoustic edition,
    // whose row lists no cabinets, is left out.
    static const MicrophoneCodes codes{microphoneParameters, microphoneCodes,
                                       everyEditionBut(Edition::acoustic)};
    return codes;
}

} // namespace ModelFaces
