/*
 * Turns an amp index into a panel: the index picks a row name, the name picks a class, and the new
 * panel is bound to the amp section. Loading the view is left to the caller, and only then does an
 * unbuilt amp get its cover.
 */
#include "ui/amps/AmpControllerBase.h"

#include "dsp/engine/ModelFactories.h"
#include "ui/amps/AmpPanelClasses.h"
#include "ui/kit/ImageStore.h"

// This checks the counts only; the order of the rows below must also match the registry's model
// indices.
static_assert(AmpControllerBase::modelCount == Models::ampModelCount);

// The registry's rows by amp index.
const std::array<const char*, AmpControllerBase::modelCount> AmpControllerBase::rowNames = {
    "Clean", "Crunch", "Lead", "Metal", "Bass", "CalderCorvaneReverb", "CalderVelmira", "CalderTindle",
    "CalderBrollo", "CalderRuduriReverb", "MarlowAFD", "MarlowJCM", "SalernoSLO100", "AmblerB15W",
    "CalderDualStelvar", "MarlowJTM45", "Pelham5150", "RadleyWarhead", "TamberGW200", "TamberGW30", "TamberTV50",
    "TamberCrestline50", "TamberBoomhall200", "TamberWimbrel", "EndelPowerball", "EndelFerrow", "AmblerSVT4Pro",
    "AcousticSolidStateFree", "AcousticSolidStateFull", "AcousticTube", "HaldenDualXenode", "HaldenTripleXenode",
    "HaldenKV30", "HaldenLorvikIII", "HaldenLorvikIV", "BritishCopper30TB", "VintageMetalLead", "Acoustic360",
    "Calder57Rookley", "Calder57CustomPellin", "Calder57CustomRuduri", "Calder57CustomZarAza",
    "Calder57CustomCorvaneAmp", "Calder65DovavOdozar", "Calder53Brollo", "AmblerSVTVR", "AmblerB15Heritage",
    "AmblerV4BR", "DrKZWreck", "TamberPairbrel", "CorwinV3M", "SkyHarborJCA100H", "RadleyRG100", "RowanJC120",
    "XJTripleAC30", "XJOrbel", "Brit9000", "BritSilver", "RedPig", "BritValvePre", "SJ50", "WendoVM", "Boston100",
    "KVL500", "KVLCL", "GarrowKessel", "TrellisArdenAH250", "QV1200", "SilverTwelve", "HiAmp", "JazzAmp120",
    "SkyHarborJCA20H", "Brit8000", "CalderQW500",
};

namespace
{
// Lies over the front of an amp that is not built yet: the front shows through, dimmed, and takes no touch.
class DisabledCover final : public juce::Component
{
public:
    DisabledCover() { setInterceptsMouseClicks(true, true); }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black.withAlpha(0.6f)); }
};
} // namespace

std::string AmpControllerBase::ampXibNameForIndex(int index)
{
    return index >= 0 && index < modelCount ? rowNames[size_t(index)] : "";
}

std::unique_ptr<AmpControllerBase> AmpControllerBase::ampForModel(int index, AppManager& core)
{
    // Index 2, for example, asks for the class "AmpLead".
    auto panel = makeAmpPanel("Amp" + ampXibNameForIndex(index));
    if (!panel) return nullptr;
    // Must be set before viewDidLoad, which uses it to decide on the cover.
    panel->index = index;
    panel->setup(Section::amp, core);
    return panel;
}

std::string AmpControllerBase::targetedStringVersion(std::string_view name)
{
    const std::string_view suffix = imageSuffix(ImageStore::shared().idiom());
    // Only the last dot counts: on the tablet "a.b.png" becomes "a.b_ipad.png", and a name without
    // a dot gets the suffix at its end.
    const size_t dot = name.rfind('.');
    const size_t cut = dot == std::string_view::npos ? name.size() : dot;
    return std::string(name.substr(0, cut)).append(suffix).append(name.substr(cut));
}

void AmpControllerBase::viewDidLoad()
{
    StompControllerBase::viewDidLoad();
    // A negative index means the panel did not come from ampForModel, so the registry is not asked
    // about it.
    if (index < 0 || Models::ampModelEntry(index).isBuilt()) return;
    cover = &own(std::make_unique<DisabledCover>());
    // Added after the base has loaded its view, so the cover lies above the controls.
    addAndMakeVisible(*cover);
    // The panel may have been sized before the cover existed, so the layout is run again to give
    // the cover its bounds.
    resized();
}

void AmpControllerBase::resized()
{
    StompControllerBase::resized();
    // Sizing can come before viewDidLoad, when there is no cover yet.
    if (cover) cover->setBounds(getLocalBounds());
}
