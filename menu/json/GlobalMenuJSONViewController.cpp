#include "menu/json/GlobalMenuJSONViewController.h"

#include "menu/GlobalMenuUtils.h"
#include "menu/MenuNavigation.h"

GlobalMenuJSONViewController::GlobalMenuJSONViewController(const juce::var& config, Idiom deviceIdiom)
    : idiom(deviceIdiom), configDictionary(config), model(parseMenuPage(config, deviceIdiom)),
      colour(GlobalMenuUtils::menuBackgroundColor())
{
    setName(model.title);
    viewport.setViewedComponent(&rows, false);
    viewport.setScrollBarsShown(true, false);
    addAndMakeVisible(viewport);
    for (size_t i = 0; i < model.rows.size(); ++i)
    {
        auto& cell = *cells.emplace_back(std::make_unique<JSONCell>());
        cell.setupFromModel(model.rows[i], model.tableCellFixedHeight);
        cell.onSelect = [this, i] { selectRow(i); };
        rows.addAndMakeVisible(cell);
    }
    addChildComponent(footer);
    if (model.footer)
    {
        footer.setItems(*model.footer);
        footer.onPress = [this](size_t index) { reactToMenuAction(footer.items()[index].action); };
        footer.setVisible(true);
    }
}

void GlobalMenuJSONViewController::setViewColor(juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void GlobalMenuJSONViewController::selectRow(size_t row)
{
    if (row >= model.rows.size()) return;
    const JSONCellModel& chosen = model.rows[row];
    if (!chosen.action.empty()) return reactToMenuAction(chosen.action);
    auto* navigation = MenuNavigation::of(*this);
    if (navigation == nullptr) return;
    auto subPage = std::make_unique<GlobalMenuJSONViewController>(chosen.dictionary, idiom);
    subPage->setViewColor(colour);
    navigation->push(std::move(subPage));
}

void GlobalMenuJSONViewController::resized()
{
    auto area = getLocalBounds();
    if (footer.isVisible()) footer.setBounds(area.removeFromBottom(MenuFooterBar::height));
    viewport.setBounds(area);
    const int width = viewport.getMaximumVisibleWidth();
    int y = 0;
    for (auto& cell : cells)
    {
        const int height = cell->preferredHeight();
        cell->setBounds(0, y, width, height);
        y += height;
    }
    rows.setSize(width, y);
}

void GlobalMenuJSONViewController::paint(juce::Graphics& g)
{
    g.fillAll(colour);
}
