#pragma once

#include "menu/messages/AdsLinkRouter.h"
#include "menu/messages/AdsPage.h"
#include "menu/messages/AdsPageView.h"
#include "menu/messages/AdsPanelDescriptor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class AdsManager;

// Shows one message of the maker over the application: fetches a panel descriptor from a message request
// URL, loads the descriptor's page, reads which message the page carries, records it with the messages
// manager and slides the panel into the host window (a banner down from the top edge, a full-size panel up
// from the bottom). A page without a message, a descriptor with "ERROR", an unreadable answer or a page
// that does not load leave nothing on screen. A HIDDEN panel stays invisible and records nothing. Links of
// the page go through the link router. Main thread only.
class AdsViewController
{
public:
    static constexpr int descriptorTimeoutMs = 15'000;
    static constexpr int pageTimeoutMs = 60'000;
    static constexpr int slideInMs = 500;
    static constexpr int slideOutMs = 300;

    explicit AdsViewController(AdsManager& manager);
    ~AdsViewController();

    // Starts a new panel from the request URL; a panel on screen, or one on its way, goes first.
    void loadContent(const std::string& url);
    // Slides the panel out and removes it; the view stays until the next request.
    void close();
    // Whether the panel may load the request itself; otherwise the router's action has been taken.
    bool canLoadRequest(const std::string& url, bool linkActivated);

    // The window panels appear in; without one, the desktop's first window.
    void setHostWindow(juce::Component* host) { hostWindow = host; }
    juce::Component* sourceView() const;
    // The desktop's browser by default.
    std::function<void(const std::string& address)> openOutside;
    std::function<AdsLinkRouter()> linkRouter;

    // The panel's view, null before the first request.
    AdsPageView* view() const { return panel.get(); }
    // In the host window and seen (a HIDDEN panel is in the window unseen).
    bool isShown() const;
    // A descriptor or page is on its way.
    bool isLoading() const { return downloading != nullptr; }
    const std::string& urlRequestString() const { return requestUrl; }
    AdsPanelDescriptor::Type adType() const { return type; }
    double bannerHeight() const { return banner; }

    // The steps, in order: the descriptor's answer, the page's load and its result.
    void parseDownloadedData(bool ok, const juce::MemoryBlock& body);
    void loadPage(const std::string& url);
    void pageFinished(bool ok, const std::string& url, const juce::MemoryBlock& html);
    // Records the page's message and answers whether the panel is to be shown.
    bool evaluateCurrentMessage(const AdsPage& page);

private:
    void refreshContent();
    void slideIn();
    void removePanel();
    void cancelDownload();
    std::shared_ptr<std::atomic<bool>> newDownload();

    AdsManager& manager;
    juce::Component* hostWindow = nullptr;
    std::unique_ptr<AdsPageView> panel;
    std::shared_ptr<std::atomic<bool>> downloading;
    std::string requestUrl;
    AdsPanelDescriptor::Type type = AdsPanelDescriptor::standard;
    double banner = AdsPanelDescriptor::defaultBannerHeight;
};
