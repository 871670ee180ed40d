#include "ui/stomps/StompContactSheet.h"

#include "app/core/AppManager.h"
#include "ui/kit/AppFont.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/StompViewController.h"
#include "ui/stomps/StompViewControllerDataSource.h"

#include <cmath>

namespace
{
constexpr Section borrowed = Section::stomp0;
constexpr int labelHeight = 10;
// How long a model may take to reach the section: the audio thread may hold it for a block or two.
constexpr int loadTries = 500;

// Loads the model and waits until the section holds it.
bool load(AppManager& core, int model, bool keepBypass)
{
    core.selectModel(model, borrowed, keepBypass);
    for (int tries = 0; tries < loadTries; ++tries)
    {
        core.takeInPendingModels();
        if (core.section(borrowed).model().index == model) return true;
        juce::Thread::sleep(1);
    }
    return false;
}

juce::Image drawPanel(AppManager& core, const StompViewControllerDataSource& dataSource, int model)
{
    std::unique_ptr<StompControllerBase> panel = makeStompPanel(dataSource.stompViewControllerClassNameForModelId(model));
    if (!panel || !load(core, model, false)) return {};
    panel->setup(borrowed, core);
    panel->setSize(StompViewController::stompWidth, StompViewController::stompHeight);
    panel->viewDidLoad();
    juce::Image picture = panel->createComponentSnapshot(panel->getLocalBounds(), true, 2.0f);
    panel->removeObservers();
    return picture;
}
} // namespace

StompContactSheet::StompContactSheet(AppManager& core, const StompViewControllerDataSource& dataSource, Idiom idiom)
    : columns(idiom == Idiom::tablet ? 12 : 8)
{
    const int kept = core.section(borrowed).model().index;
    panels.reserve(modelCount);
    for (int model = 0; model < modelCount; ++model)
        panels.push_back(drawPanel(core, dataSource, model));
    if (kept >= 0) load(core, kept, false);
    setBounds(referenceBounds(idiom));
}

juce::Rectangle<int> StompContactSheet::cell(int model) const
{
    const int rows = (modelCount + columns - 1) / columns;
    const int width = getWidth() / columns;
    const int height = getHeight() / rows;
    return {width * (model % columns), height * (model / columns), width, height};
}

void StompContactSheet::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1c1c1a));
    g.setFont(appFont(float(labelHeight) - 1.0f));
    for (int model = 0; model < modelCount; ++model)
    {
        const auto area = cell(model).reduced(2);
        const auto picture = area.withTrimmedBottom(labelHeight).toFloat();
        if (const juce::Image& image = panels[size_t(model)]; image.isValid())
            g.drawImage(image, picture, juce::RectanglePlacement::centred);
        g.setColour(juce::Colours::white.withAlpha(0.8f));
        g.drawText(juce::String(model), area.withTop(area.getBottom() - labelHeight), juce::Justification::centred);
    }
}
