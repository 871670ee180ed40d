/*
 * Draws what the running effect is doing as a lamp, a lamp with a companion or a meter, chosen by
 * a table row. Reports from the panel (bypass, section swap, removal of observers) set three
 * flags, and update turns these into visibility and a running or stopped timer. Each tick on a
 * shown panel reads run-time value 0 of the panel's section and passes it to show. The table also
 * supplies the panel's film row, which is how the phaser's own dial films reach its knobs.
 */
#include "ui/stomps/panels/EngineLight.h"

#include "app/core/AppManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/panels/FilmStripRowWith.h"

#include <algorithm>
#include <string>

namespace
{
using Shows = EngineLightRow::Shows;

// The phaser's dials: intensity on the left-side film, range on the right-side one, speed on its own.
constexpr TagFilm phaserDials[] = {
    {0, "PhaserLeftSideDialsFilmstripFirst.png", "PhaserLeftSideDialsFilmFirstFilm_hv.png"},
    {1, "PhaserRightSideDialsFilmstripFirst.png", "PhaserRightSideDialsFilmFirstFilm_hv.png"},
    {2, "PhaserDialFilmstripFirst.png", "PhaserDialFilmstrip.png"},
};

// The phaser's speed light and the gate's level light at 60 per second, the tempo and reduction lights at
// 30, the compression meter every 0.04 s.
constexpr EngineLightRow lightRows[] = {
    {"StompCalderPhaser", Shows::alpha, 60, true, "CalderPhaserSpeedLightBlue", "CalderPhaserSpeedLightRed",
     {0.5f, 0.05f, 0.16f, 0.08f}, false, phaserDials},
    {"StompDunmoreShapeShifter", Shows::alpha, 30, false, "ShapeShifterTempoLed", nullptr, {0.7f, 0.04f, 0.06f, 0.06f},
     true},
    {"StompVarroGate", Shows::alpha, 60, true, "VarroGateLevelLed", nullptr, {0.5f, 0.04f, 0.06f, 0.06f}},
    {"StompKrastNoiseGate", Shows::inverseAlpha, 30, true, "NoiseGateReductionLed", nullptr,
     {0.5f, 0.04f, 0.06f, 0.06f}},
    {"StompStarGate", Shows::inverseAlpha, 30, true, "NoiseGateReductionLed", nullptr, {0.5f, 0.04f, 0.06f, 0.06f}},
    {"StompHaldenHoldfast", Shows::meter, 25, true, "HoldfastMeter", nullptr, {0.5f, 0.1f, 0.3f, 0.15f}},
};
// A row added to or taken from the table stops the build until rowCount follows.
static_assert(std::size(lightRows) == EngineLight::rowCount);
} // namespace

std::span<const EngineLightRow> EngineLight::rows()
{
    return lightRows;
}

const EngineLightRow* EngineLight::rowOf(std::string_view className)
{
    const auto found = std::ranges::find(lightRows, className, &EngineLightRow::className);
    return found == std::end(lightRows) ? nullptr : &*found;
}

const FilmStripRow* EngineLight::filmRowOf(const EngineLightRow& row)
{
    // A tempo-swapping row takes its films from TempoSyncSwap; if that has no row for the class,
    // the ordinary merge below still applies.
    if (row.swapsTempo)
        if (const TempoSyncRow* tempo = TempoSyncSwap::rowOf(row.className)) return TempoSyncSwap::filmRowOf(*tempo);
    return filmStripRowWith(row.className, row.films, {});
}

EngineLight::EngineLight(FilmStripStompPanel& owner, const EngineLightRow& row) : panel(owner), lightRow(row)
{
    setInterceptsMouseClicks(false, false);
    if (lightRow.shows == Shows::meter)
    {
        meter = std::make_unique<UXKnob>();
        meter->useMappedImagesWithSample(std::string(lightRow.image) + "Sample", std::string(lightRow.image) + "Film",
                                         true);
        meter->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*meter);
        return;
    }
    // The socket is added first so that the lamp lies over it and uncovers it as its alpha falls.
    socket.setImage(ImageStore::shared().imageNamed(std::string(lightRow.image) + "Off").image);
    lamp.setImage(ImageStore::shared().imageNamed(lightRow.image).image);
    addAndMakeVisible(socket);
    addAndMakeVisible(lamp);
    if (!lightRow.companion) return;
    companion.setImage(ImageStore::shared().imageNamed(lightRow.companion).image);
    addAndMakeVisible(companion);
}

EngineLight::~EngineLight()
{
    stopTimer();
}

void EngineLight::resized()
{
    if (meter) meter->setBounds(getLocalBounds());
    auto area = getLocalBounds();
    // removeFromLeft also shrinks area, so the companion gets the rest: a width of 101 gives the
    // lamp 50 and the companion 51.
    lamp.setBounds(lightRow.companion ? area.removeFromLeft(area.getWidth() / 2) : area);
    socket.setBounds(lamp.getBounds());
    companion.setBounds(area);
}

void EngineLight::followBypass()
{
    const SectionView view = panel.modelParametersDelegate().section(panel.engineSection());
    bypassed = view.value(view.bypassId()) != 0.0f;
    update();
}

void EngineLight::swapBegan()
{
    // A swap that begins within 400 ms of the last one's end cancels the pending resume, which
    // would otherwise restart polling in mid-swap.
    swapResume.stop();
    swapping = true;
    update();
}

void EngineLight::swapEnded()
{
    swapResume.start(swapResumeMilliseconds,
                     [this]
                     {
                         swapping = false;
                         update();
                     });
}

void EngineLight::stop()
{
    swapResume.stop();
    // Nothing clears this flag, so later bypass or swap reports cannot start the timer again.
    stopped = true;
    update();
}

float EngineLight::shownLevel() const
{
    if (meter) return meter->isVisible() ? meter->value() : 0.0f;
    return lamp.isVisible() ? lamp.getAlpha() : 0.0f;
}

void EngineLight::update()
{
    const bool dark = lightRow.darkWhileBypassed && bypassed;
    juce::Component* const lit[] = {meter.get(), &lamp, &companion};
    for (juce::Component* view : lit)
        if (view) view->setVisible(!dark);
    // Visibility is settled first: a swap or a stop freezes the light at its last level, and only
    // the bypass hides it.
    if (dark || swapping || stopped)
    {
        stopTimer();
        return;
    }
    // Each refresh of the panel leads here, so a running timer is left alone; otherwise the meter
    // would jump to 0 every time.
    if (isTimerRunning()) return;
    if (meter) meter->setValue(0.0f);
    startTimerHz(lightRow.perSecond);
}

void EngineLight::timerCallback()
{
    // The timer keeps ticking behind a hidden panel and just skips the read.
    if (panelShown()) show(panel.modelParametersDelegate().section(panel.engineSection()).runtimeValue(0));
}

void EngineLight::show(float engineValue)
{
    // For example, 0.25 gives alpha 0.25, or 0.75 for an inverse lamp or a meter; 1.3 counts as 1.
    const float v = std::clamp(engineValue, 0.0f, 1.0f);
    if (meter)
        meter->setValue(1.0f - v);
    else
        lamp.setAlpha(lightRow.shows == Shows::alpha ? v : 1.0f - v);
}

// The panel and every view it sits in are visible.
bool EngineLight::panelShown() const
{
    // isVisible tells a component's own flag alone, so a hidden ancestor is found only by walking
    // up.
    for (const juce::Component* view = &panel; view; view = view->getParentComponent())
        if (!view->isVisible()) return false;
    return true;
}
