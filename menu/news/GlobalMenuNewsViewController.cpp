/*
 * Shows the stored news as a scrolling column of cells and keeps it in step with the server and
 * the close buttons. An answer passes from its transfer through the JSON parser into the list,
 * which is written to disk before the cells are rebuilt from it. Closing takes the opposite way: a
 * cell posts a notification with its id, the page removes the item, stores the list and rebuilds
 * the cells later.
 */
#include "menu/news/GlobalMenuNewsViewController.h"

#include "menu/GlobalMenuUtils.h"
#include "menu/net/HttpTransfer.h"
#include "platform/base/Notifications.h"
#include "platform/services/AppFolders.h"

#include <algorithm>

namespace names = Platform::Notifications::GlobalMenu;

GlobalMenuNewsViewController::GlobalMenuNewsViewController(NewsSource& newsSource)
    : source(newsSource), list(newsCachePath()), colour(GlobalMenuUtils::menuBackgroundColor())
{
    setName("Messages");
    // The cache has to go before the load, so that a source with no recorded ids starts with an
    // empty page.
    if (source.newsMessageIds().empty()) list.deleteCache();
    list.load();
    viewport.setViewedComponent(&content, false);
    viewport.setScrollBarsShown(true, false);
    addAndMakeVisible(viewport);
    observers.observe(names::newsCellClosePressed, this, &GlobalMenuNewsViewController::closePressed);
    rebuildCells();
}

// Defined here because the header only declares HttpTransfer, whose full type is needed to destroy
// the requests. Destroying them cancels and joins each one, so the bare page pointer in their
// callbacks is not used afterwards.
GlobalMenuNewsViewController::~GlobalMenuNewsViewController() = default;

std::string GlobalMenuNewsViewController::newsCachePath()
{
    return Platform::currentAppFolders().caches + "/lastnews.dat";
}

void GlobalMenuNewsViewController::setViewColor(juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void GlobalMenuNewsViewController::doCheckNews()
{
    const std::string url = source.requestUrlForNews();
    if (url.empty()) return;
    // Each answer names its own transfer, so two requests in flight never mix their bytes.
    auto self = std::make_shared<HttpTransfer*>(nullptr);
    // The transfer's address is known only once it is built, so the callback reads it from a
    // shared slot. The answer comes through the message loop and cannot run before this function
    // has filled the slot.
    requests.push_back(std::make_unique<HttpTransfer>(url, timeoutSeconds, [this, self](HttpAnswer answer) {
        answered(*self, answer);
    }));
    *self = requests.back().get();
}

void GlobalMenuNewsViewController::answered(HttpTransfer* request, const HttpAnswer& answer)
{
    // Ends the answering transfer, so isChecking turns false before the delegate is told. The
    // answer itself belongs to the running callback and outlives it.
    std::erase_if(requests, [request](const auto& held) { return held.get() == request; });
    // A failed request changes nothing and does not reach the delegate, while a good answer that
    // is no array still does.
    if (!answer.ok) return;
    const juce::var parsed = GlobalMenuUtils::parseJson(answer.body);
    if (const auto* received = parsed.getArray())
    {
        list.merge(*received, [this](const std::string& id) { source.addNewsId(id); });
        list.store();
        rebuildCells();
    }
    if (delegate) delegate->newsUpdated();
}

void GlobalMenuNewsViewController::closePressed(const Platform::Notification& notification)
{
    const std::string id = notification.userInfo.get(names::id, std::string());
    if (!list.removeWithId(id))
    {
        // An item without a usable id: its cell is the first such one.
        const auto& items = list.items();
        const auto found = std::find_if(items.begin(), items.end(), [](const juce::var& item) {
            const juce::var value = item.getProperty("ID", {});
            return !value.isString() || value.toString().isEmpty();
        });
        // A non-empty id that is not listed ends here, with the file, the cells and the delegate
        // left alone.
        if (id.empty() && found != items.end()) list.removeAt(static_cast<size_t>(found - items.begin()));
        else return;
    }
    list.store();
    // The pressed cell goes once its button is done with the press.
    juce::MessageManager::callAsync([page = juce::Component::SafePointer<GlobalMenuNewsViewController>(this)] {
        if (page) page->rebuildCells();
    });
    if (delegate) delegate->newsUpdated();
}

void GlobalMenuNewsViewController::rebuildCells()
{
    // Destroys every cell, so pointers obtained from cell() are invalid from here on.
    cells.clear();
    for (const juce::var& item : list.items())
    {
        auto& cell = *cells.emplace_back(std::make_unique<NewsCell>());
        cell.setupFromDictionary(item);
        content.addAndMakeVisible(cell);
    }
    resized();
}

void GlobalMenuNewsViewController::resized()
{
    viewport.setBounds(getLocalBounds());
    const int width = viewport.getMaximumVisibleWidth();
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i]->setBounds(0, static_cast<int>(i) * NewsCell::height, width, NewsCell::height);
    // Rows follow each other without gaps: three cells sit at 0, 240 and 480, and the content is
    // 730 high with its margin of 10.
    content.setSize(width, static_cast<int>(cells.size()) * NewsCell::height + 10);
}

void GlobalMenuNewsViewController::paint(juce::Graphics& g)
{
    g.fillAll(colour);
}
