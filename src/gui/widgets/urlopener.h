// Addresses and files handed to the desktop's handler, with a hook that lets tests see what
// would be opened without starting a browser or a viewer.
#pragma once

#include <QUrl>
#include <functional>

namespace velor {

/// Opens `url` with the desktop's handler; false when no program could take it.
bool openWithDesktop(const QUrl& url);
/// Replaces the desktop's handler by `hook` (an empty function restores the desktop).
void setUrlOpenerForTesting(std::function<bool(const QUrl&)> hook);

} // namespace velor
