/*
 * Lights a panel's lamps from a table row found by class name. loadView adds one picture for each
 * lamp in the row, so a picture and its lamp share an index, which the update loops rely on. Lamps
 * that follow a parameter are shown or hidden by updateLeds on panel events. Lamps that follow a
 * datum get their alpha from updateLevels, driven by a timer that starts in viewDidLoad and stops
 * in removeObservers or the destructor.
 */
#include "ui/amps/panels/IndicatorAmpPanel.h"

#include "app/core/AppManager.h"
#include "ui/kit/UXButton.h"

#include <algorithm>
#include <array>

namespace
{
using Follows = IndicatorLamp::Follows;
constexpr float lampSize = 22.0f;
// The size of the alpha buffer in updateLevels; signal lamps past this index in a row would not be
// updated.
constexpr size_t maxLamps = 8;

constexpr AmpFrame at(float x, float y)
{
    return {x, y, lampSize, lampSize};
}

// The bass heads' EQ, peak and limiter lamps and the gain-setting indicators.
constexpr IndicatorLamp svt4ProLamps[] = {
    {"AmblerSVT4ProEqLed", at(600.0f, 60.0f), Follows::parameter, 21},
    {"AmblerSVT4ProPeakLed", at(120.0f, 60.0f), Follows::datum, 0},
    {"AmblerSVT4ProLimitLed", at(160.0f, 60.0f), Follows::datum, 1},
};
// The EQ lamp sets litWhenOff, so it shows while parameter 1 is zero.
constexpr IndicatorLamp kvl500Lamps[] = {
    {"KVL500LimitLed", at(90.0f, 50.0f), Follows::parameter, 0},
    {"KVL500EqLed", at(420.0f, 50.0f), Follows::parameter, 1, true},
    {"KVL500PeakLed", at(140.0f, 50.0f), Follows::datum, 0},
};
// The gain lamps' limits are in thousandths of the datum: the first starts to light at about
// 0.0174 and is full at about 0.0198.
constexpr IndicatorLamp ah250Lamps[] = {
    {"BA250EqLed", at(560.0f, 50.0f), Follows::parameter, 0},
    {"BA250MidCutLed", at(640.0f, 50.0f), Follows::parameter, 1},
    {"BA250DecGainLed", at(200.0f, 40.0f), Follows::datum, 0, false, 17.356321f, 19.770115f},
    {"BA250OkGainLed", at(230.0f, 40.0f), Follows::datum, 1, false, 9.195403f, 13.563218f},
    {"BA250IncGainLed", at(260.0f, 40.0f), Follows::datum, 2, false, 1.3793104f, 3.8031032f},
};

// Checks only this list, the longest one here, so a longer list needs a check of its own.
static_assert(std::size(ah250Lamps) <= maxLamps);

constexpr IndicatorRow lampRows[] = {
    {"AmpAmblerSVT4Pro", svt4ProLamps},
    {"AmpKVL500", kvl500Lamps},
    {"AmpTrellisArdenAH250", ah250Lamps},
};
} // namespace

// With the default limits, lo is 0 and hi is 1, so a datum of 0.4 gives alpha 0.4. Equal limits
// return 0 instead of dividing by zero.
float IndicatorLamp::alphaOf(float datum) const
{
    const float lo = low / 1000.0f, hi = high / 1000.0f;
    return lo < hi ? std::clamp((datum - lo) / (hi - lo), 0.0f, 1.0f) : 0.0f;
}

std::span<const IndicatorRow> IndicatorAmpPanel::rows()
{
    return lampRows;
}

// The name must match exactly. The returned pointer is into the static table, so it stays valid
// for the whole program.
const IndicatorRow* IndicatorAmpPanel::rowOf(std::string_view className)
{
    const auto found = std::ranges::find(lampRows, className, &IndicatorRow::className);
    return found == std::end(lampRows) ? nullptr : &*found;
}

// The lamp row is held by reference and must outlive the panel, as the rows of the static table
// do.
IndicatorAmpPanel::IndicatorAmpPanel(const FilmStripAmpRow& film, const IndicatorRow& lamps) : MovingPartAmpPanel(film), lampRow(lamps) {}

IndicatorAmpPanel::~IndicatorAmpPanel()
{
    // Covers a panel destroyed without removeObservers, and stops the callback before the members
    // it reads are gone.
    stopTimer();
}

void IndicatorAmpPanel::loadView()
{
    MovingPartAmpPanel::loadView();
    for (const IndicatorLamp& lamp : lampRow.lamps)
        views.push_back(&addPicture(lamp.image, lamp.frame));
}

void IndicatorAmpPanel::viewDidLoad()
{
    MovingPartAmpPanel::viewDidLoad();
    startTimerHz(framesPerSecond);
}

void IndicatorAmpPanel::removeObservers()
{
    MovingPartAmpPanel::removeObservers();
    stopTimer();
}

void IndicatorAmpPanel::updateLeds()
{
    // Looping over the views makes this do nothing until loadView has added them. Comparing with
    // litWhenOff inverts the lamp: a zero parameter with litWhenOff set gives false != true, so it
    // shows.
    for (size_t i = 0; i < views.size(); ++i)
        if (const IndicatorLamp& lamp = lampRow.lamps[i]; lamp.follows == Follows::parameter)
            views[i]->setVisible((engineValue(lamp.source) != 0.0f) != lamp.litWhenOff);
}

void IndicatorAmpPanel::updateLevels()
{
    const SectionView view = modelParametersDelegate().section(engineSection());
    // A row has a few lamps; a frame reads them all before it lights any.
    std::array<float, maxLamps> alphas{};
    for (size_t i = 0; i < views.size() && i < alphas.size(); ++i)
        if (const IndicatorLamp& lamp = lampRow.lamps[i]; lamp.follows == Follows::datum)
            alphas[i] = lamp.alphaOf(view.runtimeValue(lamp.source));
    // Switch lamps are passed over here, because their entries in the buffer are still 0 and would
    // make them transparent.
    for (size_t i = 0; i < views.size() && i < alphas.size(); ++i)
        if (lampRow.lamps[i].follows == Follows::datum) views[i]->setAlpha(alphas[i]);
}

void IndicatorAmpPanel::engineValuesToControls()
{
    MovingPartAmpPanel::engineValuesToControls();
    updateLeds();
}

void IndicatorAmpPanel::onButton(UXButton& control)
{
    MovingPartAmpPanel::onButton(control);
    updateLeds();
}

void IndicatorAmpPanel::onMidiGuiParameterChanged(int parameter)
{
    MovingPartAmpPanel::onMidiGuiParameterChanged(parameter);
    updateLeds();
}
