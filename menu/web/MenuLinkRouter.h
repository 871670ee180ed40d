#pragma once

#include <functional>
#include <string>

// The outside addresses the link router knows: the two address prefixes of the store's web hosts and the
// two affiliate-link prefixes (whose target follows "URL=" and "PARM1=" in turn). They are user settings,
// empty by default; an empty prefix matches nothing.
struct MenuLinkPrefixes
{
    std::string storeHost1, storeHost2, affiliate1, affiliate2;

    static constexpr const char* storeHost1Key = "menuStoreHostPrefix1";
    static constexpr const char* storeHost2Key = "menuStoreHostPrefix2";
    static constexpr const char* affiliate1Key = "menuAffiliatePrefix1";
    static constexpr const char* affiliate2Key = "menuAffiliatePrefix2";
    // From the standard user settings.
    static MenuLinkPrefixes current();
};

// Decides whether a menu web page may load an address: the program's own schemes ("appevent://",
// "appurl://", the footer's "file:///appfooterurl:/") become the menu's notifications or a change of the
// page's content (`openInPage` with the footer page's path), "browser://" and store and affiliate links open
// in the desktop's browser, never inside the program; ordinary addresses load. `urlToDisplay` is the page
// on screen, whose own links load nothing.
bool canLoadRequest(const std::string& address, const std::string& urlToDisplay, const MenuLinkPrefixes& prefixes,
                    const std::function<void(const std::string&)>& openInPage);
