#pragma once

#include <QUrl>
#include <filesystem>
#include <functional>

class QAction;
class QMenu;

namespace kestrava {

class Notices;

// Shows a page in the desktop's web browser; false when none could be started.
using UrlOpener = std::function<bool(const QUrl& url)>;

// Adds "Kestrava Help" to menu: it opens manual (the installed HTML manual, empty when none was
// found) in the desktop's web browser through open_url, QDesktopServices::openUrl unless a test
// gives its own. A manual that is missing, or a browser that would not start, is said in a message
// through notices.
QAction* AddManualEntry(QMenu* menu, std::filesystem::path manual, UrlOpener open_url,
                        Notices& notices);

}  // namespace kestrava
