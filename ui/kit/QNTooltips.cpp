/*
 * Keeps one tooltip set per screen key, a later registration replacing the earlier, and hands the
 * overlay a copy of the requested set.
 */
#include "ui/kit/QNTooltips.h"

QNTooltips& QNTooltips::shared()
{
    static QNTooltips tooltips;
    return tooltips;
}

void QNTooltips::registerTips(const std::string& screenKey, std::vector<Tooltip> tips)
{
    sets[screenKey] = std::move(tips);
}

void QNTooltips::displayTipsIfNecessary(const std::string& screenKey)
{
    const auto set = sets.find(screenKey);
    // An unknown key also clears the tips, so another screen's set does not linger.
    if (help == nullptr || !help->getToggleState() || set == sets.end()) return closeTips();
    if (view != nullptr) view->show(set->second);
}

void QNTooltips::closeTips()
{
    if (view != nullptr) view->clear();
}
