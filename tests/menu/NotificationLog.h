#pragma once

// The menu's notifications posted while a test runs, in order, with their page paths and flags.
#include "platform/base/Notifications.h"
#include "platform/base/ScopedObservers.h"

#include <string>
#include <vector>

class NotificationLog
{
public:
    struct Entry
    {
        std::string name;
        std::string pageUrl;
        std::optional<bool> replaceController, update;
    };

    NotificationLog()
    {
        namespace n = Platform::Notifications::GlobalMenu;
        for (const Platform::NotificationName name :
             {n::appMenuNeedsUpdate, n::appMenuDownloadStarted, n::appMenuDownloadFinished, n::appMenuDownloadFailed,
              n::appMenuUnzipFinished, n::appMenuUnzipFailed, n::ready, n::loadLocalHtmlPage, n::loadOnlineHtmlPage,
              n::loadInstrumentsPage, n::loadSettingsPage, n::loadQSGPage, n::loadManualPage, n::sendDiagnosticData,
              n::loadNewsPage, n::loadRatePage, n::loadPdfPage, n::displaySettings, n::displayQSG, n::closeMenu,
              n::requestNews, n::runTutorial, n::loadMailPage})
            observers.observe(name, [this, name](const Platform::Notification& notification) {
                entries.push_back({std::string(name.text()), notification.userInfo.get(n::pageUrl, std::string()),
                                   notification.userInfo.get(n::replaceController),
                                   notification.userInfo.get(n::update)});
            });
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const Entry& entry : entries) all.push_back(entry.name);
        return all;
    }
    void clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    Platform::ScopedObservers observers;
};
