/*
 * Draws the panel of each model index into a picture and hands the pictures to the grid base
 * class. The models take turns in one borrowed section of the live core: each is loaded, its panel
 * built, photographed and dropped. Whatever the section held before is loaded back at the end.
 */
#include "ui/stomps/StompContactSheet.h"

#include "app/core/AppManager.h"
#include "ui/stomps/StompControllerBase.h"
#include "ui/stomps/StompPanelClasses.h"
#include "ui/stomps/StompViewController.h"
#include "ui/stomps/StompViewControllerDataSource.h"


namespace
{
constexpr Section borrowed = Section::stomp0;
// How long a model may take to reach the section: the audio thread may hold it for a block or two.
constexpr int loadTries = 500;

juce::Image drawPanel(AppManager& core, const StompViewControllerDataSource& dataSource, int model)
{
    std::unique_ptr<StompControllerBase> panel = makeStompPanel(dataSource.stompViewControllerClassNameForModelId(model));
    // The model has to be in the section before the panel is set up, because `viewDidLoad` reads
    // the section's values. An index without a panel class returns before anything is loaded.
    if (!panel || !StompContactSheet::load(core, model, borrowed)) return {};
    panel->setup(borrowed, core);
    panel->setSize(StompViewController::stompWidth, StompViewController::stompHeight);
    panel->viewDidLoad();
    juce::Image picture = panel->createComponentSnapshot(panel->getLocalBounds(), true, 2.0f);
    panel->removeObservers();
    return picture;
}
} // namespace

bool StompContactSheet::load(AppManager& core, int model, Section section)
{
    core.selectModel(model, section, false);
    // Each try takes in pending models first, as the check only sees what has been taken in. With
    // 500 tries and a 1 ms sleep after each, a failed load blocks the caller for at least half a
    // second.
    for (int tries = 0; tries < loadTries; ++tries)
    {
        core.takeInPendingModels();
        if (core.section(section).model().index == model) return true;
        juce::Thread::sleep(1);
    }
    return false;
}

std::vector<juce::Image> StompContactSheet::drawEach(AppManager& core, Section section, int count,
                                                    const std::function<juce::Image(int)>& draw)
{
    // Read before the first draw changes the section. A negative index means it held no model, so
    // nothing is loaded back.
    const int kept = core.section(section).model().index;
    std::vector<juce::Image> pictures;
    pictures.reserve(size_t(count));
    for (int model = 0; model < count; ++model)
        pictures.push_back(draw(model));
    if (kept >= 0) load(core, kept, section);
    return pictures;
}

StompContactSheet::StompContactSheet(AppManager& core, const StompViewControllerDataSource& dataSource, Idiom idiom)
    : ContactSheet(drawEach(core, borrowed, modelCount, [&](int model) { return drawPanel(core, dataSource, model); }),
                   idiom == Idiom::tablet ? 12 : 8)
{
    setBounds(referenceBounds(idiom));
}
