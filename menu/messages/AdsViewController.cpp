/*
 * Takes a message panel through its life on asynchronous downloads: loadContent fetches the
 * descriptor, parseDownloadedData reads it and asks the router, loadPage fetches the page, and
 * pageFinished hands it to the view. A panel not yet in a window is then recorded and slid in, or
 * placed unseen when hidden. The flag in `downloading` marks the one download that counts;
 * starting another turns the old flag off. Whether the panel has a parent component tells if it is
 * in a window, and several steps branch on that.
 */
#include "menu/messages/AdsViewController.h"

#include "menu/messages/AdsManager.h"
#include "platform/services/UserDefaults.h"
#include "ui/kit/UrlDownload.h"
#include "ui/kit/ViewAnimation.h"

namespace
{
// The address as it is written: the signed payload's "+", "/" and "=" stay unescaped.
juce::URL addressOf(const std::string& url)
{
    return juce::URL::createWithoutParsing(juce::String::fromUTF8(url.c_str()));
}
} // namespace

AdsViewController::AdsViewController(AdsManager& owner) : manager(owner)
{
    openOutside = [](const std::string& address) { addressOf(address).launchInDefaultBrowser(); };
    // The router is built anew for each request, so it is made from the settings as they are then.
    linkRouter = [] { return AdsLinkRouter::fromSettings(Platform::UserDefaults::standard()); };
}

AdsViewController::~AdsViewController()
{
    // Download callbacks hold a bare `this`, so their flag is turned off before the members go.
    cancelDownload();
}

juce::Component* AdsViewController::sourceView() const
{
    if (hostWindow != nullptr) return hostWindow;
    auto& desktop = juce::Desktop::getInstance();
    return desktop.getNumComponents() > 0 ? desktop.getComponent(0) : nullptr;
}

bool AdsViewController::isShown() const
{
    return panel != nullptr && panel->getParentComponent() != nullptr && type != AdsPanelDescriptor::hidden;
}

void AdsViewController::cancelDownload()
{
    // The flag is shared with the download, so it must be set to false first; dropping this
    // pointer alone would tell the other holder nothing.
    if (downloading != nullptr) *downloading = false;
    downloading.reset();
}

std::shared_ptr<std::atomic<bool>> AdsViewController::newDownload()
{
    cancelDownload();
    downloading = std::make_shared<std::atomic<bool>>(true);
    return downloading;
}

void AdsViewController::loadContent(const std::string& url)
{
    requestUrl = url;
    cancelDownload();
    // The old view leaves its window before the next line destroys it.
    removePanel();
    panel = std::make_unique<AdsPageView>();
    panel->onLinkTapped = [this](const std::string& address)
    {
        if (canLoadRequest(address, true)) loadPage(address);
    };
    if (juce::Component* source = sourceView()) panel->setBounds(source->getLocalBounds());
    // Type and height go back to their defaults, so a banner's values do not outlive it if the new
    // descriptor fails.
    type = AdsPanelDescriptor::standard;
    banner = AdsPanelDescriptor::defaultBannerHeight;
    downloadOnThread(addressOf(url), descriptorTimeoutMs, newDownload(),
                     [this](bool ok, int status, const juce::MemoryBlock& body)
                     { parseDownloadedData(isGoodAnswer(ok, status), body); });
}

void AdsViewController::parseDownloadedData(bool ok, const juce::MemoryBlock& body)
{
    // Cleared before anything else, because loadPage below may put a new download in its place.
    downloading.reset();
    const auto* bytes = static_cast<const uint8_t*>(body.getData());
    const auto descriptor = ok ? parsePanelDescriptor({bytes, bytes + body.getSize()}) : std::nullopt;
    // The new view has no parent yet, so giving up here leaves nothing on screen.
    if (!descriptor) return;
    type = descriptor->type;
    banner = descriptor->bannerHeight;
    if (canLoadRequest(descriptor->url, false)) loadPage(descriptor->url);
}

void AdsViewController::loadPage(const std::string& url)
{
    downloadOnThread(addressOf(url), pageTimeoutMs, newDownload(),
                     [this, url](bool ok, int status, const juce::MemoryBlock& html)
                     { pageFinished(isGoodAnswer(ok, status), url, html); });
}

void AdsViewController::pageFinished(bool ok, const std::string& url, const juce::MemoryBlock& html)
{
    downloading.reset();
    // A followed link that fails to load takes down a panel already on screen.
    if (!ok || panel == nullptr)
    {
        removePanel();
        return;
    }
    panel->setPage(AdsPage::parse(html.toString().toStdString(), url));
    refreshContent();
}

void AdsViewController::refreshContent()
{
    // A page followed inside a panel on screen replaces its content only.
    if (panel->getParentComponent() != nullptr) return;
    juce::Component* window = sourceView();
    if (window == nullptr) return;
    if (type == AdsPanelDescriptor::hidden)
    {
        // Empty bounds and addChildComponent, which does not make the view visible, keep it
        // unseen. The return comes before the message is evaluated, so nothing is recorded.
        panel->setBounds({});
        window->addChildComponent(*panel);
        return;
    }
    if (evaluateCurrentMessage(panel->page()))
        slideIn();
    else
        removePanel();
}

// An id is enough for the panel to be shown; the launch count changes only what is recorded.
bool AdsViewController::evaluateCurrentMessage(const AdsPage& page)
{
    const std::string id = messageIdOf(page.currentMessage);
    if (id.empty()) return false;
    const juce::var& opens = page.currentMessageOpens;
    // A void value reads as empty text and gives 0, so a page that sets no count is shown once.
    // The text "3" and the number 3 both give 3.
    const int64_t n = opens.isVoid() || opens.isString() ? opens.toString().getLargeIntValue()
                                                         : int64_t(juce::int64(opens));
    if (n < 1)
        manager.addMessageId(id);
    else
    {
        // The order counts: the message is added, its launches are increased, and only then is the
        // count compared. With n = 3, a count of 4 is reset while 3 stays.
        manager.addTimedMessageId(id, n);
        manager.increaseTimedMessageCurrentLaunches(id);
        if (manager.numberOfCurrentLaunchesForTimedMessage(id) > n)
            manager.resetTimedMessageCurrentLaunches(id);
    }
    return true;
}

// Needs a window, which refreshContent has checked. A banner 70 high starts at y = -70, and a
// full-size panel in a window 600 high starts at y = 600; both end at y = 0.
void AdsViewController::slideIn()
{
    juce::Component* window = sourceView();
    const auto root = window->getLocalBounds();
    const int height = type == AdsPanelDescriptor::smartBanner ? int(banner) : root.getHeight();
    const int startY = type == AdsPanelDescriptor::smartBanner ? -height : root.getHeight();
    // The start position is set before the view is added, so it does not flash up at its old
    // place.
    panel->setBounds(0, startY, root.getWidth(), height);
    window->addAndMakeVisible(*panel);
    panel->toFront(false);
    animateFrame(*panel, panel->getBounds().withY(0), slideInMs);
}

void AdsViewController::close()
{
    if (panel == nullptr || panel->getParentComponent() == nullptr) return;
    if (type == AdsPanelDescriptor::hidden)
    {
        removePanel();
        return;
    }
    const auto frame = panel->getBounds();
    // A banner goes up by twice its centre, a full-size panel down by its height.
    const int y = type == AdsPanelDescriptor::smartBanner ? -frame.getCentreY() - frame.getHeight() / 2
                                                          : frame.getY() + frame.getHeight();
    // loadContent may replace the view while it slides out; the safe pointer then turns null and
    // the end handler does nothing.
    juce::Component::SafePointer<AdsPageView> view(panel.get());
    // The duration is given in seconds, and dividing by 1000.0 keeps the fraction: 300 gives 0.3.
    animateViews({{panel.get(), frame.withY(y), panel->getAlpha()}}, slideOutMs / 1000.0,
                 [view]
                 {
                     if (view != nullptr && view->getParentComponent() != nullptr)
                         view->getParentComponent()->removeChildComponent(view);
                 });
}

// Acts on the router's decision as well as answering, so it should be called once per request.
bool AdsViewController::canLoadRequest(const std::string& url, bool linkActivated)
{
    const AdsLinkRouter::Decision decision = linkRouter().route(url, linkActivated);
    if (decision.action == AdsLinkRouter::Action::openOutside && openOutside) openOutside(decision.address);
    if (decision.action == AdsLinkRouter::Action::close) close();
    return decision.action == AdsLinkRouter::Action::load;
}

// Takes the view out of its window but keeps the object, so view() stays valid.
void AdsViewController::removePanel()
{
    if (panel != nullptr && panel->getParentComponent() != nullptr)
        panel->getParentComponent()->removeChildComponent(panel.get());
}
