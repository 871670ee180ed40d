#pragma once

#include "menu/GlobalMenuDelegate.h"
#include "menu/MenuNavigation.h"
#include "menu/news/GlobalMenuNewsViewController.h"
#include "menu/updater/GlobalMenuUpdater.h"
#include "menu/web/MenuWebView.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

class GlobalMenuWebViewController;

// The global menu, one for the life of the program: a stack of pages under a navigation bar, its first page
// the home page built from the content's "Home.json" once the content updater has content in place (a
// spinner turns until then). On tablets it stands over its parent above the presenting frame, and a press
// outside it closes it while the parent takes presses; on phones it slides up over the whole parent in 0.4 s
// and down again. Pages ask for pages by the menu's notifications, which only this controller acts on. It
// owns the updater and the news page and lends one web view, made on demand, to the web page on top.
// Main thread only.
class GlobalMenuViewController final : private GlobalMenuUpdaterDelegate, private GlobalMenuNewsDelegate
{
public:
    static constexpr int width = 320, height = 480;
    static constexpr int slideMs = 400;

    // `parentPresents` tells whether the parent already shows something over itself. Without an updater or
    // a news source the menu makes the program's own.
    GlobalMenuViewController(juce::Component& parentView, std::function<bool()> parentPresents,
                             juce::Rectangle<int> presentingFrame, Idiom idiom,
                             std::unique_ptr<GlobalMenuUpdater> updater = {}, NewsSource* newsSource = nullptr);
    ~GlobalMenuViewController() override;

    // A new host makes the updater check the content.
    void setDelegate(GlobalMenuDelegate* owner);
    void setSettingsViewController(juce::Component* settings) { settingsPage = settings; }
    void setQuickStartViewController(juce::Component* quickStart) { quickStartPage = quickStart; }
    void setManualViewController(juce::Component* manual) { manualPage = manual; }
    void setPresentationFrame(juce::Rectangle<int> frame) { presentingFrame = frame; }
    // What makes the web view that web pages show in; none leaves them showing that they cannot load.
    void setWebViewFactory(std::function<std::unique_ptr<MenuWebView>()> factory) { makeWebView = std::move(factory); }
    // Where the ad request of a close goes (the messages manager).
    void setAdRequestHandler(std::function<void(const std::string&)> handler) { requestAd = std::move(handler); }

    void display();
    void close();
    void popToRoot();
    void displaySettings();
    void displayNews();
    void displayManual();
    void displayQuickStartGuide();

    void loadFirstPage();
    void loadSettingsPage();
    void loadNewsPage();
    void loadManualPage();
    void loadQuickStartPage();
    void loadDiagnosticDataPage();
    void loadRatingPage();
    void openRateLink();
    void loadLocalHtmlPage(const std::string& path);
    void loadOnlineHtmlPage(const std::string& address);
    std::unique_ptr<juce::Component> instrumentsViewController();

    int getNumberOfNews() const { return news->getNumberOfNews(); }
    void requestMenuUpdate() { updater->requestMenuUpdate(); }
    void setMenuColor(juce::Colour colour);
    juce::Colour menuColor() const { return colour; }

    bool isShown() const { return open; }
    juce::Component& view();
    // Null until the first page is built.
    MenuNavigation* navigation() const { return pages.get(); }
    GlobalMenuNewsViewController& newsPage() { return *news; }
    GlobalMenuUpdater& contentUpdater() { return *updater; }
    MenuWebView* webView() const { return sharedWebView.get(); }
    const std::string& adRequestAfterClose() const { return adRequest; }
    bool showsSpinner() const;

private:
    class MenuView;
    class DismissLayer;

    void appMenuUpdateComplete() override;
    void newsUpdated() override;
    void addObservers();
    void willShow(juce::Component& page);
    void didShow(juce::Component& page);
    void push(std::unique_ptr<juce::Component> page);
    void pushHosted(juce::Component& page, const juce::String& title);
    void takeWebViewBack();
    std::unique_ptr<GlobalMenuWebViewController> webControllerForPath(const std::string& path, bool local);
    void popoverDismissCompletion();
    juce::Rectangle<int> tabletFrame() const;
    void loadInstrumentsPage(const Platform::Notification& notification);
    void loadOnlineHtmlPageRequest(const Platform::Notification& notification);

    juce::Component& parent;
    std::function<bool()> presents;
    juce::Rectangle<int> presentingFrame;
    Idiom idiom;
    GlobalMenuDelegate* delegate = nullptr;
    juce::Component* settingsPage = nullptr;
    juce::Component* quickStartPage = nullptr;
    juce::Component* manualPage = nullptr;
    std::unique_ptr<GlobalMenuUpdater> updater;
    std::unique_ptr<NewsSource> ownNewsSource;
    std::unique_ptr<GlobalMenuNewsViewController> news;
    std::function<std::unique_ptr<MenuWebView>()> makeWebView;
    std::function<void(const std::string&)> requestAd;
    std::unique_ptr<MenuWebView> sharedWebView;
    std::unique_ptr<MenuNavigation> pages;
    std::unique_ptr<MenuView> root;
    std::unique_ptr<DismissLayer> dismissLayer;
    juce::Colour colour;
    std::string adRequest;
    bool open = false;
    Platform::ScopedObservers observers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
