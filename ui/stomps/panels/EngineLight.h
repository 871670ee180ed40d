#pragma once

#include "ui/kit/OneShotTimer.h"
#include "ui/stomps/panels/TempoSyncSwap.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>
#include <string_view>

class UXKnob;

// A light or meter that follows the running effect rather than a parameter: what it shows of the engine's
// first run-time value v of the section, how often it polls, whether it goes dark while the pedal is
// bypassed, its image (a lamp, drawn lit over its dark socket, the image named with "Off"; a meter: the
// stem of its sample and film), a second light beside it, shown and hidden with it, its place on the
// panel, whether the panel also swaps tempo controls, and the knobs whose film differs from the panel's.
struct EngineLightRow
{
    enum class Shows
    {
        alpha,        // the light at alpha v
        inverseAlpha, // the light at alpha 1 - v (a gain reduction)
        meter,        // the meter at 1 - v
    };
    const char* className;
    Shows shows;
    int perSecond;
    bool darkWhileBypassed;
    const char* image;
    const char* companion;
    ViewPlace place;
    bool swapsTempo = false;
    std::span<const TagFilm> films{};
};

// The light of an `EngineLightRow`: a view on the panel and the short repeating timer on the main thread
// that reads the value and draws it. It polls while it runs and the panel is shown; it runs unless the
// pedal is bypassed (for a light that goes dark then), a section swap is under way, or the panel's
// observers are gone. A light that goes dark is hidden (a lamp's socket stays). Main thread only.
class EngineLight : public juce::Component, private juce::Timer
{
public:
    static constexpr int swapResumeMilliseconds = 400;
    static constexpr size_t rowCount = 6;

    static std::span<const EngineLightRow> rows();
    static const EngineLightRow* rowOf(std::string_view className);
    // The film-strip row a light panel is made from (with the tempo swap's when it swaps tempo controls);
    // null when the class has no film-strip row.
    static const FilmStripRow* filmRowOf(const EngineLightRow& row);

    EngineLight(FilmStripStompPanel& panel, const EngineLightRow& row);
    ~EngineLight() override;

    // The pedal's bypass state, read from the model after each refresh and each report of its bypass.
    void followBypass();
    void swapBegan();
    void swapEnded();
    // For good: the panel's observers are removed.
    void stop();

    bool isPolling() const { return isTimerRunning(); }
    // What the user sees: the light's alpha, or the meter's position; 0 while hidden.
    float shownLevel() const;

    void resized() override;

private:
    void update();
    void timerCallback() override;
    void show(float engineValue);
    bool panelShown() const;

    FilmStripStompPanel& panel;
    const EngineLightRow& lightRow;
    juce::ImageComponent socket, lamp, companion;
    std::unique_ptr<UXKnob> meter;
    OneShotTimer swapResume;
    bool bypassed = false, swapping = false, stopped = false;
};
