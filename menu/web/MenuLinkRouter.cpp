/*
 * Decides whether the web view loads an address itself (true) or the address is dealt with here
 * (false), by a notification, an outside link or a callback into the page. `canLoadRequest` tries
 * the prefixes in a fixed order and the first match decides; an address that matches none is
 * loaded. Nothing is remembered between calls: the caller passes the configured prefixes, the path
 * on show and the callback.
 */
#include "menu/web/MenuLinkRouter.h"

#include "menu/GlobalMenuUtils.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"

#include <string_view>
#include <utility>

namespace names = Platform::Notifications::GlobalMenu;

namespace
{
bool startsWith(const std::string& text, const std::string& prefix)
{
    // `starts_with` accepts an empty prefix for every text. Without this test an empty store host
    // would match every address and send it outside.
    return !prefix.empty() && text.starts_with(prefix);
}

// The text after the first marker; empty (nothing to open) without one.
std::string after(const std::string& text, const std::string& marker)
{
    // For "a?URL=b" and the marker "URL=" the result is "b".
    const size_t at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

void post(Platform::NotificationName name, Platform::NotificationInfo info = {})
{
    Platform::NotificationCenter::shared().post(name, std::move(info));
}

const std::pair<std::string_view, Platform::NotificationName> appEvents[] = {
    {"appevent://settings", names::loadSettingsPage}, {"appevent://help", names::loadQSGPage},
    {"appevent://usermanual", names::loadManualPage}, {"appevent://tellafriend", names::loadMailPage},
    {"appevent://closebrowser", names::closeMenu},
};

constexpr const char* footerPrefix = "file:///appfooterurl:/";

std::string menuPagePath(const std::string& address, const std::string& prefix)
{
    return GlobalMenuUtils::getUnzippedMenuFolder() + "/" + GlobalMenuUtils::strippedPageName(address, prefix);
}
} // namespace

MenuLinkPrefixes MenuLinkPrefixes::current()
{
    const auto& defaults = Platform::UserDefaults::standard();
    return {defaults.stringForKey(storeHost1Key), defaults.stringForKey(storeHost2Key),
            defaults.stringForKey(affiliate1Key), defaults.stringForKey(affiliate2Key)};
}

bool canLoadRequest(const std::string& address, const std::string& urlToDisplay, const MenuLinkPrefixes& prefixes,
                    const std::function<void(const std::string&)>& openInPage)
{
    if (startsWith(address, "http://closetoolbar") || startsWith(address, "http://closebrowser")) return false;
    if (startsWith(address, prefixes.storeHost1) || startsWith(address, prefixes.storeHost2))
    {
        GlobalMenuUtils::openOutsideLink(address);
        return false;
    }
    if (startsWith(address, "browser://"))
    {
        post(names::closeMenu);
        GlobalMenuUtils::openOutsideLink(GlobalMenuUtils::replacingOccurrences(address, "browser://", "http://"));
        return false;
    }
    if (startsWith(address, "appevent://"))
    {
        for (const auto& [prefix, name] : appEvents)
            if (address.starts_with(prefix))
            {
                post(name);
                return false;
            }
        return true;
    }
    if (address == "appurl://instruments.html")
    {
        post(names::loadInstrumentsPage);
        return false;
    }
    if (startsWith(address, "appurl://"))
    {
        const std::string path = menuPagePath(address, "appurl://");
        // A link to the page already on show posts nothing, yet is still kept from the web view.
        if (path != urlToDisplay) post(names::loadLocalHtmlPage, Platform::NotificationInfo().set(names::pageUrl, path));
        return false;
    }
    if (startsWith(address, prefixes.affiliate1) || startsWith(address, prefixes.affiliate2))
    {
        // The real target is carried inside the address, behind a marker that depends on which of
        // the two prefixes matched; the first one wins if both do.
        GlobalMenuUtils::openOutsideLink(after(address, startsWith(address, prefixes.affiliate1) ? "URL=" : "PARM1="));
        return false;
    }
    if (startsWith(address, footerPrefix))
    {
        const std::string path = menuPagePath(address, footerPrefix);
        if (path != urlToDisplay && openInPage) openInPage(path);
        return false;
    }
    return true;
}
