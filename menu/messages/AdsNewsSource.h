#pragma once

#include "menu/messages/AdsManager.h"
#include "menu/news/NewsSource.h"

// The news page's source in the app: the messages manager's signed news request and the news ids it keeps
// across runs.
class AdsNewsSource final : public NewsSource
{
public:
    explicit AdsNewsSource(AdsManager& ads) : manager(ads) {}

    std::string requestUrlForNews() override { return manager.getRequestURLForNews(); }
    std::vector<std::string> newsMessageIds() override { return manager.getNewsMessageIDs(); }
    void addNewsId(const std::string& id) override { manager.addNewsId(id); }

private:
    AdsManager& manager;
};
