#pragma once

#include "menu/news/NewsCell.h"
#include "menu/news/NewsList.h"
#include "menu/news/NewsSource.h"
#include "platform/base/ScopedObservers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class HttpTransfer;
struct HttpAnswer;

class GlobalMenuNewsDelegate
{
public:
    virtual ~GlobalMenuNewsDelegate() = default;
    // The list may have changed.
    virtual void newsUpdated() = 0;
};

// The menu's news page ("Messages"): the messages received so far, one cell each, kept in "lastnews.dat"
// in the caches folder across restarts until closed; their number is the unread count. `doCheckNews` asks
// the server for news (15-second time-out); each answer's items join the list once. Main thread only.
class GlobalMenuNewsViewController final : public juce::Component
{
public:
    static constexpr int timeoutSeconds = 15;

    explicit GlobalMenuNewsViewController(NewsSource& source);
    ~GlobalMenuNewsViewController() override;

    void setDelegate(GlobalMenuNewsDelegate* owner) { delegate = owner; }
    void setViewColor(juce::Colour colour);

    void doCheckNews();
    int getNumberOfNews() const { return static_cast<int>(list.size()); }
    const NewsList& news() const { return list; }
    NewsCell* cell(size_t row) const { return row < cells.size() ? cells[row].get() : nullptr; }
    // Whether a news request is running.
    bool isChecking() const { return !requests.empty(); }

    static std::string newsCachePath();

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void answered(HttpTransfer* request, const HttpAnswer& answer);
    void closePressed(const Platform::Notification& notification);
    void rebuildCells();

    NewsSource& source;
    GlobalMenuNewsDelegate* delegate = nullptr;
    NewsList list;
    juce::Colour colour;
    juce::Viewport viewport;
    juce::Component content;
    std::vector<std::unique_ptr<NewsCell>> cells;
    std::vector<std::unique_ptr<HttpTransfer>> requests;
    Platform::ScopedObservers observers;
};
