#pragma once

#include "menu/MenuFooterBar.h"
#include "menu/web/MenuLinkRouter.h"
#include "menu/web/MenuWebView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

// A web page of the menu: a local HTML page of the menu content or an online page, shown in the web view
// the menu lends it. It talks to a local page through a small script bridge: once loaded it sets
// `debug_mode` and `app_country`, calls `init()` and `set_app_version(text)`, takes `document.title` as its
// title and builds its footer bar from `footer_data.footer` (each entry's `name` and `action`), one
// evaluation after another. Links go through the link router. While the page cannot show (no web view, a
// failed load) it shows "Updating...". Main thread only.
class GlobalMenuWebViewController final : public juce::Component, private MenuWebView::Listener
{
public:
    static constexpr int onlineTimeoutSeconds = 60;
    static constexpr const char* disconnectedText = "Updating...";

    GlobalMenuWebViewController(std::string page, bool local);
    ~GlobalMenuWebViewController() override;

    const std::string& urlToDisplay() const { return shownUrl; }
    bool isLocalPage() const { return local; }
    // Lends the page the web view, or takes it back (null).
    void setWebView(MenuWebView* view);
    MenuWebView* webView() const { return web; }
    void setViewColor(juce::Colour colour);

    void load() { openUrlPage(shownUrl); }
    void openUrlPage(const std::string& address);
    // Called when the title changes (the menu's bar follows it).
    std::function<void()> onTitleChanged;

    bool showsDisconnected() const { return disconnected.isVisible(); }
    bool showsFooter() const { return footer.isVisible(); }
    MenuFooterBar& footerBar() { return footer; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    bool shouldLoad(const std::string& address) override;
    void didStartNavigation() override;
    void didCommitNavigation() override;
    void didFinishNavigation() override;
    void didFailNavigation() override;

    void refreshContent();
    void evaluateScriptChain();
    void populateAppVersion();
    void populateBottomBar();
    void evaluateFooterItem(size_t index, size_t count, std::shared_ptr<std::vector<MenuFooterBar::Item>> items);
    void showFailed();

    std::string shownUrl;
    bool local;
    MenuWebView* web = nullptr;
    juce::Colour colour;
    juce::Label disconnected{{}, disconnectedText};
    MenuFooterBar footer;
    // Script answers that arrive after the page went are dropped.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
