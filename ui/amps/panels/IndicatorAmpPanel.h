#pragma once

#include "ui/amps/panels/MovingPartAmpPanel.h"

#include <span>
#include <string_view>
#include <vector>

// A lamp of an amp panel. A switch lamp is shown while its parameter is on (or, `litWhenOff`, while it is
// off). A signal lamp follows the model's run-time datum: its alpha is (d - lo) / (hi - lo) limited to
// 0..1, lo and hi being `low` and `high` / 1000 (dark when lo is not below hi); a lamp that shows an on/off
// datum takes 0 and 1000.
struct IndicatorLamp
{
    enum class Follows
    {
        parameter,
        datum,
    };
    const char* image;
    AmpFrame frame;
    Follows follows;
    int source; // the parameter or the datum
    bool litWhenOff = false;
    float low = 0.0f, high = 1000.0f;

    // The alpha of a signal lamp for a datum.
    float alphaOf(float datum) const;
};

struct IndicatorRow
{
    const char* className;
    std::span<const IndicatorLamp> lamps;
};

// The panel of a `IndicatorRow`: its switch lamps are redrawn after every refresh from the engine, every touch
// and every report of their parameters; its signal lamps are polled 60 times a second from the moment the
// view loads until the panel's observers are removed (all alphas read first, then set). Main thread only.
class IndicatorAmpPanel final : public MovingPartAmpPanel, private juce::Timer
{
public:
    static constexpr int framesPerSecond = 60;

    IndicatorAmpPanel(const FilmStripAmpRow& film, const IndicatorRow& lamps);
    ~IndicatorAmpPanel() override;

    static std::span<const IndicatorRow> rows();
    static const IndicatorRow* rowOf(std::string_view className);

    // The lamp of row entry i.
    const juce::ImageComponent& lamp(size_t i) const { return *views[i]; }
    bool isPolling() const { return isTimerRunning(); }

    void loadView() override;
    void viewDidLoad() override;
    void removeObservers() override;
    void engineValuesToControls() override;
    void onButton(UXButton& control) override;
    void onMidiGuiParameterChanged(int parameter) override;

private:
    void updateLeds();
    void updateLevels();
    void timerCallback() override { updateLevels(); }

    const IndicatorRow& lampRow;
    std::vector<juce::ImageComponent*> views;
};
