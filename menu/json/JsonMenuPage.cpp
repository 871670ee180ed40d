#include "menu/json/JsonMenuPage.h"

#include "menu/GlobalMenuUtils.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"

#include <utility>

namespace names = Platform::Notifications::GlobalMenu;

std::string textOf(const juce::var& object, const char* key)
{
    const juce::var value = object.getProperty(key, {});
    return value.isString() ? value.toString().toStdString() : std::string();
}

namespace
{
std::string actionFor(const juce::var& category, Idiom idiom)
{
    const char* variant = idiom == Idiom::tablet ? "actionipad" : "actioniphone";
    if (category.hasProperty(variant)) return textOf(category, variant);
    return textOf(category, "action");
}

const std::pair<std::string_view, Platform::NotificationName> appEvents[] = {
    {"appevent://settings", names::loadSettingsPage},
    {"appevent://help", names::loadQSGPage},
    {"appevent://usermanual", names::loadManualPage},
    {"appevent://senddiagnosticdata", names::sendDiagnosticData},
    {"appevent://news", names::loadNewsPage},
    {"appevent://rateapp", names::loadRatePage},
    {"appevent://displaypdf", names::loadPdfPage},
    {"appevent://runtutorial", names::runTutorial},
};
} // namespace

JsonMenuPageModel parseMenuPage(const juce::var& config, Idiom idiom)
{
    JsonMenuPageModel page;
    page.title = textOf(config, "name");
    page.tableCellFixedHeight = config.hasProperty("tablecellsfixedheight");
    if (const auto* categories = config.getProperty("categories", {}).getArray())
        for (const juce::var& category : *categories)
            page.rows.push_back({category, actionFor(category, idiom)});
    if (config.hasProperty("footer"))
    {
        auto& footer = page.footer.emplace();
        if (const auto* items = config.getProperty("footer", {}).getArray())
            for (const juce::var& item : *items)
                footer.push_back({textOf(item, "name"), textOf(item, "action"), true});
    }
    return page;
}

void reactToMenuAction(const std::string& action)
{
    auto& centre = Platform::NotificationCenter::shared();
    if (action.starts_with("appevent://"))
    {
        for (const auto& [prefix, name] : appEvents)
            if (action.starts_with(prefix)) return centre.post(name);
        return;
    }
    if (action == "appurl://instruments.html")
        return centre.post(names::loadInstrumentsPage, Platform::NotificationInfo().set(names::replaceController, false));
    if (action.starts_with("appurl://"))
    {
        const std::string page = GlobalMenuUtils::strippedPageName(action, "appurl://");
        return centre.post(names::loadLocalHtmlPage,
                           Platform::NotificationInfo().set(names::pageUrl, GlobalMenuUtils::getUnzippedMenuFolder() + "/" + page));
    }
    if (action.starts_with("https://")) GlobalMenuUtils::openOutsideLink(action);
}
