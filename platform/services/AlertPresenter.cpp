/*
 * Keeps one process-wide presenter behind a mutex and passes each alert to it, with standard error
 * as the fallback.
 */
#include "platform/services/AlertPresenter.h"

#include <cstdio>
#include <mutex>

namespace Platform
{
namespace
{
void writeToStandardError(const Alert& alert, const std::function<void(size_t)>&)
{
    std::fprintf(stderr, "%s%s%s\n", alert.title.c_str(), alert.title.empty() ? "" : ": ", alert.message.c_str());
}

struct Installed
{
    std::mutex mutex;
    AlertPresenter presenter = &writeToStandardError;
};

Installed& installed()
{
    static Installed state;
    return state;
}
} // namespace

void presentAlert(const Alert& alert, const std::function<void(size_t button)>& tapped)
{
    AlertPresenter presenter;
    {
        const std::lock_guard lock(installed().mutex);
        // Copied so that the call happens outside the lock: a presenter may then install another
        // one or present a further alert without deadlocking on this mutex.
        presenter = installed().presenter;
    }
    presenter(alert, tapped);
}

void setAlertPresenter(AlertPresenter presenter)
{
    const std::lock_guard lock(installed().mutex);
    installed().presenter = presenter ? std::move(presenter) : AlertPresenter(&writeToStandardError);
}

} // namespace Platform
