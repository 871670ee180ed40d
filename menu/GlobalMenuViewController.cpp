/*
 * Turns notifications and host calls into page changes on one navigation stack, and shows or hides
 * the view that holds it. The load functions set the colour and push a page; the display functions
 * first go back to the home page, then show the menu, then load. Each page change comes back
 * through willShow, where a web page is lent the shared web view, and didShow, which tells the
 * host. Closing takes the web view back, destroys it and hands over the ad request that the
 * visited pages left behind. Until the home page exists there is no stack, and pushed pages are
 * dropped.
 */
#include "menu/GlobalMenuViewController.h"

#include "menu/DefaultNewsSource.h"
#include "menu/GlobalMenuUtils.h"
#include "menu/json/GlobalMenuJSONViewController.h"
#include "menu/router/ServerInteractions.h"
#include "menu/web/GlobalMenuWebViewController.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"
#include "ui/kit/HostedPage.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/kit/ViewAnimation.h"

#include <algorithm>

namespace names = Platform::Notifications::GlobalMenu;

namespace
{
// A content file parsed as JSON; void when it is missing or not JSON.
juce::var readJson(const std::string& path)
{
    std::string text;
    if (!readFileToString(path, text)) return {};
    return GlobalMenuUtils::parseJson(text);
}

// The store's app-link prefix and the maker's store page, user settings.
constexpr const char* rateLinkPrefixKey = "menuRateLinkPrefix";
constexpr const char* makerStorePageKey = "menuMakerStorePage";
} // namespace

// The menu's own view: its colour, the spinner until the first page, then the page stack.
class GlobalMenuViewController::MenuView final : public juce::Component
{
public:
    MenuView()
    {
        setName("GlobalMenuViewController");
        addChildComponent(spinner);
    }
    void resized() override
    {
        spinner.setBounds(getLocalBounds().withSizeKeepingCentre(120, 12));
        // The page stack is added as a child later, so whatever is not the spinner fills the view.
        for (int i = 0; i < getNumChildComponents(); ++i)
            if (auto* child = getChildComponent(i); child != &spinner) child->setBounds(getLocalBounds());
    }
    void paint(juce::Graphics& g) override { g.fillAll(colour); }

    juce::Colour colour = GlobalMenuUtils::menuBackgroundColor();
    // A value outside 0 to 1 makes the progress bar show endless activity. The bar keeps a
    // reference to this field, so the field must be declared before it.
    double busy = -1.0;
    juce::ProgressBar spinner{busy};
};

// Behind the tablet's menu: a press outside the menu closes it while the parent takes presses.
class GlobalMenuViewController::DismissLayer final : public juce::Component
{
public:
    explicit DismissLayer(GlobalMenuViewController& owner) : menu(owner) { setName("GlobalMenuDismissLayer"); }
    void mouseDown(const juce::MouseEvent&) override
    {
        if (menu.parent.isEnabled()) menu.close();
    }

private:
    GlobalMenuViewController& menu;
};

// The updater and the news page get this object as their delegate before any check starts, so no
// result is missed. The host's delegate is still null here, which is why the callbacks test it.
GlobalMenuViewController::GlobalMenuViewController(juce::Component& parentView, std::function<bool()> parentPresents,
                                                   juce::Rectangle<int> frame, Idiom deviceIdiom,
                                                   std::unique_ptr<GlobalMenuUpdater> contentUpdater,
                                                   NewsSource* newsSource)
    : parent(parentView), presents(std::move(parentPresents)), presentingFrame(frame), idiom(deviceIdiom),
      updater(contentUpdater ? std::move(contentUpdater) : std::make_unique<GlobalMenuUpdater>()),
      root(std::make_unique<MenuView>()), dismissLayer(std::make_unique<DismissLayer>(*this)),
      colour(GlobalMenuUtils::menuBackgroundColor())
{
    updater->setDelegate(this);
    // The news page works on a reference to the source, so a source made here is kept in a member
    // declared before the page and outlives it.
    if (newsSource == nullptr) newsSource = (ownNewsSource = std::make_unique<DefaultNewsSource>()).get();
    news = std::make_unique<GlobalMenuNewsViewController>(*newsSource);
    news->setDelegate(this);
    news->doCheckNews();
    addObservers();
}

// The token is cleared first: a slide's completion or an alert's button may still run after this
// object is gone, and both test it before touching a member. The parent outlives the menu, so both
// views are taken out of it.
GlobalMenuViewController::~GlobalMenuViewController()
{
    *alive = false;
    takeWebViewBack();
    parent.removeChildComponent(root.get());
    parent.removeChildComponent(dismissLayer.get());
}

juce::Component& GlobalMenuViewController::view()
{
    return *root;
}

bool GlobalMenuViewController::showsSpinner() const
{
    return root->spinner.isVisible();
}

void GlobalMenuViewController::addObservers()
{
    observers.observe(names::appMenuNeedsUpdate, [this](const Platform::Notification& n) {
        if (delegate) delegate->appMenuNeedsUpdate(n.userInfo.get(names::update, false));
    });
    observers.observe(names::appMenuDownloadStarted, [this](const Platform::Notification&) {
        if (delegate) delegate->appMenuDownloadStarted();
    });
    observers.observe(names::appMenuDownloadFinished, [this](const Platform::Notification&) {
        if (delegate) delegate->appMenuDownloadFinished();
        // The check runs with or without a host.
        updater->checkForDefaultMenus();
    });
    observers.observe(names::appMenuDownloadFailed, [this](const Platform::Notification&) {
        if (delegate) delegate->appMenuDownloadFailed();
    });
    observers.observe(names::appMenuUnzipFinished, [this](const Platform::Notification&) {
        if (delegate) delegate->appMenuUnzipFinished();
    });
    observers.observe(names::appMenuUnzipFailed, [this](const Platform::Notification&) {
        if (delegate) delegate->appMenuUnzipFailed();
    });
    observers.observe(names::loadPdfPage, [this](const Platform::Notification&) {
        // A host that does not handle PDF pages leaves the menu open. Otherwise the menu closes
        // first, so the host hears menuClosed before menuPdfSelected.
        if (!delegate || !delegate->respondsToMenuPdfSelected()) return;
        close();
        delegate->menuPdfSelected();
    });
    observers.observe(names::loadInstrumentsPage, this, &GlobalMenuViewController::loadInstrumentsPage);
    observers.observe(names::loadLocalHtmlPage, [this](const Platform::Notification& n) {
        loadLocalHtmlPage(n.userInfo.get(names::pageUrl, std::string()));
    });
    observers.observe(names::loadOnlineHtmlPage, this, &GlobalMenuViewController::loadOnlineHtmlPageRequest);
    observers.observe(names::displayQSG, [this](const Platform::Notification&) {
        display();
        loadQuickStartPage();
    });
    observers.observe(names::closeMenu, [this](const Platform::Notification&) {
        popToRoot();
        close();
    });
    observers.observe(names::requestNews, [this](const Platform::Notification&) { news->doCheckNews(); });
    observers.observe(names::loadSettingsPage, this, &GlobalMenuViewController::loadSettingsPage);
    observers.observe(names::loadQSGPage, this, &GlobalMenuViewController::loadQuickStartPage);
    observers.observe(names::loadManualPage, this, &GlobalMenuViewController::loadManualPage);
    observers.observe(names::sendDiagnosticData, this, &GlobalMenuViewController::loadDiagnosticDataPage);
    observers.observe(names::loadNewsPage, this, &GlobalMenuViewController::loadNewsPage);
    observers.observe(names::loadRatePage, this, &GlobalMenuViewController::loadRatingPage);
    observers.observe(names::displaySettings, this, &GlobalMenuViewController::displaySettings);
}

void GlobalMenuViewController::setDelegate(GlobalMenuDelegate* owner)
{
    // Setting the same host again, or null, starts no check. Setting null and then the earlier
    // host does, since the comparison is with the current value only.
    const bool changed = owner != delegate;
    delegate = owner;
    if (changed && owner != nullptr) updater->checkForDefaultMenus();
}

void GlobalMenuViewController::appMenuUpdateComplete()
{
    // The first page is built before `ready` is posted, so that observers find the navigation in
    // place if the content has a home page.
    loadFirstPage();
    Platform::NotificationCenter::shared().post(names::ready);
}

void GlobalMenuViewController::newsUpdated()
{
    if (delegate) delegate->menuDidUpdateNews(news->getNumberOfNews());
}

// Can be called repeatedly. Once the stack exists, a call only hides the spinner and resets the
// colour; the home page is not rebuilt from newer content.
void GlobalMenuViewController::loadFirstPage()
{
    root->spinner.setVisible(false);
    setMenuColor(GlobalMenuUtils::menuBackgroundColor());
    if (pages) return;
    const std::string path = GlobalMenuUtils::getUnzippedMenuFolder() + "/Home.json";
    // Without the file the stack stays null, and the next call tries again.
    if (!juce::File(path).existsAsFile()) return;
    auto home = std::make_unique<GlobalMenuJSONViewController>(readJson(path), idiom);
    home->setViewColor(colour);
    pages = std::make_unique<MenuNavigation>(idiom);
    // The callbacks are set before the first push, so the home page is reported through them like
    // later pages.
    pages->willShow = [this](juce::Component& page) { willShow(page); };
    pages->didShow = [this](juce::Component& page) { didShow(page); };
    pages->onClose = [this] { close(); };
    root->addAndMakeVisible(*pages);
    pages->setBounds(root->getLocalBounds());
    pages->push(std::move(home), false);
}

// The colour is kept for pages made later and passed on to the view, the news page and a JSON page
// on top. Web pages take it when they are made, and JSON pages further down keep theirs.
void GlobalMenuViewController::setMenuColor(juce::Colour newColour)
{
    colour = newColour;
    root->colour = newColour;
    root->repaint();
    news->setViewColor(newColour);
    if (pages)
        if (auto* table = dynamic_cast<GlobalMenuJSONViewController*>(pages->topPage())) table->setViewColor(newColour);
}

juce::Rectangle<int> GlobalMenuViewController::tabletFrame() const
{
    // Above the presenting frame, its right edge on the frame's, inside the parent.
    const int x = std::clamp(presentingFrame.getRight() - width, 0, std::max(0, parent.getWidth() - width));
    // The inner max keeps the upper bound from falling below 0 in a parent smaller than the menu,
    // as clamp needs ordered bounds. With a frame whose right edge is 700 and top is 600, in a
    // 1024 by 768 parent, the menu stands at x 380, y 120; with the top at 300, y would be -180
    // and becomes 0.
    const int y = std::clamp(presentingFrame.getY() - height, 0, std::max(0, parent.getHeight() - height));
    return {x, y, width, height};
}

void GlobalMenuViewController::display()
{
    // While the parent shows something else nothing changes here, and the host gets no menuOpened.
    if (presents && presents()) return;
    const bool restart = delegate == nullptr || delegate->menuShouldRestartFromFirstPage();
    // Without a host the menu restarts from its first page. A web page on top forces this too,
    // because closing destroyed the web view it was using. The ad request of the earlier visit is
    // dropped along with the pages.
    if (restart || (pages && dynamic_cast<GlobalMenuWebViewController*>(pages->topPage()) != nullptr))
    {
        adRequest.clear();
        popToRoot();
    }
    root->spinner.setVisible(pages == nullptr);
    // A menu that is already open keeps its place; only the page reset above and the menuOpened
    // below apply.
    if (!open)
    {
        const auto bounds = parent.getLocalBounds();
        if (idiom == Idiom::tablet)
        {
            dismissLayer->setBounds(bounds);
            // The layer is added before the menu, so it lies beneath it and receives just the
            // presses outside the menu.
            parent.addAndMakeVisible(*dismissLayer);
            root->setBounds(tabletFrame());
            parent.addAndMakeVisible(*root);
        }
        else
        {
            // The menu may be reopened while it is still sliding down. The running animation is
            // stopped without jumping to its end.
            juce::Desktop::getInstance().getAnimator().cancelAnimation(root.get(), false);
            // The slide starts right below the visible area: in a parent 800 high, from y 800 up
            // to 0.
            root->setBounds(bounds.withY(bounds.getBottom()));
            parent.addAndMakeVisible(*root);
            animateFrame(*root, bounds, slideMs);
        }
        open = true;
    }
    if (delegate) delegate->menuOpened();
}

void GlobalMenuViewController::close()
{
    if (!open) return;
    // Cleared before the rest, so a close called again from a callback below returns at once, and
    // the slide's completion can tell whether the menu was reopened meanwhile.
    open = false;
    // The web view goes with the menu and is made again for the next web page.
    takeWebViewBack();
    // Pages hold plain pointers to the web view, so it must be taken back from them before it is
    // destroyed.
    sharedWebView.reset();
    parent.removeChildComponent(dismissLayer.get());
    if (idiom == Idiom::tablet)
        parent.removeChildComponent(root.get());
    else
        animateViews({{root.get(), root->getBounds().withY(root->getBottom()), 1.0f}}, slideMs / 1000.0,
                     [this, token = alive] {
                         if (*token && !open) parent.removeChildComponent(root.get());
                     });
    // Called without waiting for the slide, so on phones the host may hear menuClosed while the
    // view is still moving.
    popoverDismissCompletion();
}

void GlobalMenuViewController::popoverDismissCompletion()
{
    // The request is kept after it is sent; display clears it when it restarts from the first
    // page.
    if (!adRequest.empty() && requestAd) requestAd(adRequest);
    if (delegate) delegate->menuClosed();
}

void GlobalMenuViewController::takeWebViewBack()
{
    if (pages)
        for (juce::Component* page : pages->pages())
            if (auto* web = dynamic_cast<GlobalMenuWebViewController*>(page)) web->setWebView(nullptr);
}

void GlobalMenuViewController::popToRoot()
{
    // Web pages let go of the web view before the pops destroy them.
    takeWebViewBack();
    setMenuColor(GlobalMenuUtils::menuBackgroundColor());
    if (pages) pages->popToRoot();
}

void GlobalMenuViewController::willShow(juce::Component& page)
{
    if (auto* web = dynamic_cast<GlobalMenuWebViewController*>(&page))
    {
        // Made for the first web page and reused until the menu closes. Without a factory it stays
        // null, and the page is given null.
        if (!sharedWebView && makeWebView) sharedWebView = makeWebView();
        // Taken from the other pages first, so that no more than one page holds the web view.
        takeWebViewBack();
        web->setWebView(sharedWebView.get());
        if (sharedWebView) sharedWebView->view().setVisible(false);
        // This also runs when a pop uncovers a web page, so that page loads again.
        web->load();
        return;
    }
    // Only the view's own colour changes, not the stored one. Web pages return above and keep the
    // black set when they were loaded.
    root->colour = GlobalMenuUtils::menuBackgroundColor();
    root->repaint();
}

void GlobalMenuViewController::didShow(juce::Component& page)
{
    if (delegate) delegate->didShowController(page);
}

void GlobalMenuViewController::push(std::unique_ptr<juce::Component> page)
{
    if (pages) pages->push(std::move(page));
}

void GlobalMenuViewController::pushHosted(juce::Component& page, const juce::String& title)
{
    // The stack owns and destroys its pages, but these screens belong to the host or to this
    // controller. The wrapper is what the stack destroys, and its name becomes the bar's title.
    auto hosted = std::make_unique<HostedPage>(page);
    hosted->setName(title);
    push(std::move(hosted));
}

std::unique_ptr<GlobalMenuWebViewController> GlobalMenuViewController::webControllerForPath(const std::string& path,
                                                                                            bool local)
{
    auto page = std::make_unique<GlobalMenuWebViewController>(path, local);
    page->setViewColor(colour);
    page->onTitleChanged = [this] {
        if (pages) pages->refreshTitle();
    };
    return page;
}

void GlobalMenuViewController::loadLocalHtmlPage(const std::string& path)
{
    // Must come before the page is made, since webControllerForPath copies the current colour into
    // it.
    setMenuColor(juce::Colours::black);
    push(webControllerForPath(path, true));
}

void GlobalMenuViewController::loadOnlineHtmlPage(const std::string& address)
{
    setMenuColor(juce::Colours::black);
    push(webControllerForPath(address, false));
}

void GlobalMenuViewController::loadOnlineHtmlPageRequest(const Platform::Notification& notification)
{
    const std::string address = notification.userInfo.get(names::pageUrl, std::string());
    if (!notification.userInfo.get(names::replaceController, false)) return loadOnlineHtmlPage(address);
    // The stack is tested first, so no alert appears when there is nothing to replace. Without a
    // connection the current page stays.
    if (pages && GlobalMenuUtils::isConnectionAvailable()) pages->replaceTop(webControllerForPath(address, false));
}

std::unique_ptr<juce::Component> GlobalMenuViewController::instrumentsViewController()
{
    auto page = std::make_unique<GlobalMenuJSONViewController>(
        readJson(GlobalMenuUtils::getUnzippedMenuFolder() + "/Instruments.json"), idiom);
    page->setViewColor(colour);
    return page;
}

void GlobalMenuViewController::loadInstrumentsPage(const Platform::Notification& notification)
{
    adRequest = "INTHESHOP";
    if (!pages) return;
    if (notification.userInfo.get(names::replaceController, false))
        pages->replaceTop(instrumentsViewController());
    else
        push(instrumentsViewController());
}

void GlobalMenuViewController::loadSettingsPage()
{
    setMenuColor(GlobalMenuUtils::menuBackgroundColor());
    if (settingsPage == nullptr) return;
    adRequest = "SETTINGS";
    pushHosted(*settingsPage, "Settings");
}

void GlobalMenuViewController::loadNewsPage()
{
    setMenuColor(GlobalMenuUtils::menuBackgroundColor());
    pushHosted(*news, news->getName());
}

void GlobalMenuViewController::loadManualPage()
{
    setMenuColor(GlobalMenuUtils::menuBackgroundColor());
    // The host's manual screen wins over the router's address; with neither, nothing is pushed.
    if (manualPage != nullptr) return pushHosted(*manualPage, "User Manual");
    // Without a manual screen of the host's, the router's manual page when there is a router.
    const std::string address = ServerInteractions::openUserManualURL();
    if (address.empty()) return;
    auto page = webControllerForPath(address, false);
    // Named before the push, because the bar reads the name as the page is shown.
    page->setName("User Manual");
    push(std::move(page));
}

void GlobalMenuViewController::loadQuickStartPage()
{
    setMenuColor(GlobalMenuUtils::menuBackgroundColor());
    if (quickStartPage != nullptr) pushHosted(*quickStartPage, "Quick Start Guide");
}

void GlobalMenuViewController::loadDiagnosticDataPage()
{
    setMenuColor(GlobalMenuUtils::menuBackgroundColor());
}

void GlobalMenuViewController::loadRatingPage()
{
    const std::string name = delegate ? delegate->appStoreAppName() : std::string("Vantor");
    QNUEAlertController::presentAlertControllerWithTitle(
        "We really appreciate you taking the time to rate or review " + name + ". \nThank you!", std::nullopt,
        {QNUEAlertAction::actionWithTitle("Cancel", 1),
         QNUEAlertAction::actionWithTitle("Rate/Review", 0, [this, token = alive] {
             if (*token) openRateLink();
         })});
}

void GlobalMenuViewController::openRateLink()
{
    const auto& defaults = Platform::UserDefaults::standard();
    const std::string prefix = defaults.stringForKey(rateLinkPrefixKey);
    // With a host and a stored prefix "store/", an app named "App" gives "store/App". If either is
    // missing the maker's page is used, and if that is empty too, nothing opens but the menu still
    // closes.
    const std::string link = delegate && !prefix.empty() ? prefix + delegate->appStoreAppName()
                                                         : defaults.stringForKey(makerStorePageKey);
    GlobalMenuUtils::openOutsideLink(link);
    close();
}

void GlobalMenuViewController::displaySettings()
{
    // Going back first puts the home page under the settings even when the host wants no restart.
    // The page is loaded last because display may clear the ad request that loading sets.
    popToRoot();
    display();
    loadSettingsPage();
}

void GlobalMenuViewController::displayNews()
{
    popToRoot();
    display();
    loadNewsPage();
}

void GlobalMenuViewController::displayManual()
{
    popToRoot();
    display();
    loadManualPage();
}

void GlobalMenuViewController::displayQuickStartGuide()
{
    popToRoot();
    display();
    loadQuickStartPage();
}
