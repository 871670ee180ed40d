/*
 * Shows one menu page in a borrowed web view and talks to it through asynchronous scripts.
 * `openUrlPage` starts a load, the listener callbacks tell how it went, and `refreshContent` then
 * runs the scripts, reads the title and builds the footer. The page or its view may be gone when
 * an answer arrives, so answers that use the page test the `alive` token first, then `web` where
 * they need the view. Links come back through `shouldLoad`, which may start another load in the
 * same page.
 */
#include "menu/web/GlobalMenuWebViewController.h"

#include "app/core/ProductInformation.h"
#include "menu/GlobalMenuUtils.h"
#include "menu/MenuNavigation.h"

namespace
{
// The text as a script string literal between double quotes.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        // Turns a"b into a\"b. Only quotes and backslashes are escaped, so the text must not hold
        // line breaks.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

GlobalMenuWebViewController::GlobalMenuWebViewController(std::string page, bool isLocal)
    : shownUrl(std::move(page)), local(isLocal), colour(GlobalMenuUtils::menuBackgroundColor())
{
    disconnected.setJustificationType(juce::Justification::centred);
    disconnected.setColour(juce::Label::textColourId, juce::Colours::white);
    // Both children start hidden: the notice appears on a failure, the footer once the page has
    // reported items.
    addChildComponent(disconnected);
    addChildComponent(footer);
    footer.onPress = [this](size_t index) { openUrlPage(footer.items()[index].action); };
}

GlobalMenuWebViewController::~GlobalMenuWebViewController()
{
    *alive = false;
    setWebView(nullptr);
}

void GlobalMenuWebViewController::setWebView(MenuWebView* view)
{
    if (web != nullptr)
    {
        // The view passes from page to page, and another page may already have made itself the
        // listener; in that case its registration is left alone.
        if (web->currentListener() == this) web->setListener(nullptr);
        removeChildComponent(&web->view());
    }
    web = view;
    if (web == nullptr) return;
    web->setListener(this);
    // This does not make the view visible; `refreshContent` does, once a page has loaded.
    addChildComponent(web->view());
    resized();
}

void GlobalMenuWebViewController::setViewColor(juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void GlobalMenuWebViewController::openUrlPage(const std::string& address)
{
    if (address.empty()) return;
    // A local page's link is a path from the root of the file system: the router sees the address the
    // view would load, so that footer links change this page's content instead.
    if (local && !shouldLoad("file://" + (address.starts_with("/") ? address : "/" + address))) return;
    if (web == nullptr) return showFailed();
    web->stopLoading();
    if (local)
        web->loadFile(address);
    else
        web->loadAddress(address, onlineTimeoutSeconds);
}

bool GlobalMenuWebViewController::shouldLoad(const std::string& address)
{
    return canLoadRequest(address, shownUrl, MenuLinkPrefixes::current(), [this](const std::string& path) {
        // Stored before the nested `openUrlPage`, which sends the plain path through the router
        // again, where it matches no special prefix and is loaded. The outer call then sees false
        // and stops.
        shownUrl = path;
        openUrlPage(path);
    });
}

void GlobalMenuWebViewController::didStartNavigation() {}

void GlobalMenuWebViewController::didCommitNavigation()
{
    // The notice goes when content starts to arrive, but a hidden view stays hidden until the load
    // has finished.
    disconnected.setVisible(false);
}

void GlobalMenuWebViewController::didFinishNavigation()
{
    disconnected.setVisible(false);
    refreshContent();
}

void GlobalMenuWebViewController::didFailNavigation()
{
    showFailed();
}

void GlobalMenuWebViewController::showFailed()
{
    // `shownUrl` is kept, so a later `load` tries the same page again.
    if (web != nullptr) web->view().setVisible(false);
    disconnected.setVisible(true);
}

void GlobalMenuWebViewController::refreshContent()
{
    // This test also serves the helpers called below, which use `web` unchecked when they start.
    if (web == nullptr) return;
    if (local)
    {
        evaluateScriptChain();
        populateAppVersion();
    }
    web->evaluate("document.title", [this, token = alive](std::optional<std::string> title) {
        // The token was copied into the answer because the `alive` member itself goes with the
        // page.
        if (!*token || !title) return;
        setName(*title);
        if (onTitleChanged) onTitleChanged();
    });
    populateBottomBar();
    web->view().setVisible(true);
    disconnected.setVisible(false);
}

void GlobalMenuWebViewController::evaluateScriptChain()
{
    const std::string country = juce::SystemStats::getUserRegion().toStdString();
    // Each script starts in the answer to the one before, so both variables are set when `init()`
    // runs. For the region US the second script is app_country = 'US'.
    web->evaluate("debug_mode = false", [this, token = alive, country](auto) {
        if (!*token || web == nullptr) return;
        web->evaluate("app_country = '" + country + "'", [this, token](auto) {
            if (*token && web != nullptr) web->evaluate("init();", [](auto) {});
        });
    });
}

void GlobalMenuWebViewController::populateAppVersion()
{
    // Version 2.1 with build 7 gives "Ver 2.1 (build 7)".
    const std::string text = "Ver " + ProductInformation::appVersionNumber().value_or("") + " (build "
                             + ProductInformation::appBundleVersion().value_or("") + ")";
    web->evaluate("set_app_version(" + quoted(text) + ")", [](auto) {});
}

void GlobalMenuWebViewController::populateBottomBar()
{
    web->evaluate("footer_data.footer.length", [this, token = alive](std::optional<std::string> length) {
        if (!*token) return;
        // No answer, or one that is not a number, counts as 0 and hides the footer; "3" gives 3.
        const int count = length ? juce::String(*length).getIntValue() : 0;
        footer.setVisible(count > 0);
        // Must follow the change of visibility, because the layout reserves the strip only for a
        // visible footer.
        resized();
        if (count <= 0 || web == nullptr) return footer.setItems({});
        evaluateFooterItem(0, static_cast<size_t>(count), std::make_shared<std::vector<MenuFooterBar::Item>>());
    });
}

// Reads an entry's name, then its action, then calls itself for the next index, which keeps the
// items in page order. With a count of 3 it runs for 0, 1 and 2 and fills the footer once, after
// 2. The vector is shared because the answers arrive after the call that asked has returned. If
// the view is taken back while an action is awaited, the footer gets the items read so far.
void GlobalMenuWebViewController::evaluateFooterItem(size_t index, size_t count,
                                                     std::shared_ptr<std::vector<MenuFooterBar::Item>> items)
{
    const std::string at = "footer_data.footer[" + std::to_string(index) + "]";
    web->evaluate(at + ".name", [this, token = alive, at, index, count, items](std::optional<std::string> name) {
        if (!*token || web == nullptr) return;
        web->evaluate(at + ".action", [this, token, index, count, items, name](std::optional<std::string> action) {
            if (!*token) return;
            const std::string link = GlobalMenuUtils::replacingOccurrences(action.value_or(""), "url://", "footerurl://");
            // True for the item that leads to the page now shown; the prefixes differ, so the
            // stripped names are compared.
            const bool enabled = GlobalMenuUtils::strippedPageName(link, "footerurl://")
                                 == GlobalMenuUtils::strippedPageName(shownUrl, "file://");
            items->push_back({name.value_or(""), link, enabled});
            if (index + 1 < count && web != nullptr) return evaluateFooterItem(index + 1, count, items);
            footer.setItems(*items);
        });
    });
}

void GlobalMenuWebViewController::resized()
{
    auto area = getLocalBounds();
    // The footer takes its strip first, because `removeFromBottom` shrinks `area`: of 600 pixels,
    // a bar of 50 would leave 550 for the view.
    if (footer.isVisible()) footer.setBounds(area.removeFromBottom(MenuFooterBar::height));
    if (web != nullptr) web->view().setBounds(area);
    disconnected.setBounds(area.withSizeKeepingCentre(200, 20));
}

void GlobalMenuWebViewController::paint(juce::Graphics& g)
{
    g.fillAll(colour);
}
