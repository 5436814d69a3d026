// Addresses and files handed to the desktop's handler.
#include "gui/widgets/urlopener.h"

#include <QDesktopServices>

namespace velor {

namespace {
std::function<bool(const QUrl&)>& openerHook()
{
    static std::function<bool(const QUrl&)> hook;
    return hook;
}
} // namespace

bool openWithDesktop(const QUrl& url)
{
    if (openerHook())
        return openerHook()(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpenerForTesting(std::function<bool(const QUrl&)> hook)
{
    openerHook() = std::move(hook);
}

} // namespace velor
