/*
 * Holds two process-wide lists of accessory names behind one mutex and compares them to decide
 * whether multi-input recording is possible. Each setter replaces its whole list, so a query sees
 * the old names or the new ones, not a mixture.
 */
#include "controllers/VNQNPeripherals.h"

#include <algorithm>
#include <mutex>

namespace
{
struct Accessories
{
    std::mutex mutex;
    std::vector<std::string> connected;
    std::vector<std::string> singleRoute;
};

Accessories& accessories()
{
    static Accessories state;
    return state;
}
} // namespace

bool VNQNPeripherals::peripheralIsEligibleForMultiRoute()
{
    auto& state = accessories();
    const std::lock_guard held(state.mutex);
    // One exact, case-sensitive match is enough to refuse. With either list empty there is nothing
    // to match and the answer is true.
    return std::none_of(state.connected.begin(), state.connected.end(),
                        [&](const std::string& name) {
                            return std::find(state.singleRoute.begin(), state.singleRoute.end(), name) !=
                                   state.singleRoute.end();
                        });
}

void VNQNPeripherals::setConnectedAccessoryNames(std::vector<std::string> names)
{
    auto& state = accessories();
    const std::lock_guard held(state.mutex);
    state.connected = std::move(names);
}

void VNQNPeripherals::setSingleRouteAccessoryNames(std::vector<std::string> names)
{
    auto& state = accessories();
    const std::lock_guard held(state.mutex);
    state.singleRoute = std::move(names);
}
