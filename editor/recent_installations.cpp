/*
 * Keeps a short list of folders in an INI file, newest first. remember and forget read the stored
 * list, change it and write it back whole, with nothing held in memory between calls.
 */
#include "editor/recent_installations.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <algorithm>

namespace velmora {
namespace {

const QString kKey = QStringLiteral("start/recentInstallations");

// One INI file on every host (not the registry on Windows), so it is easy to find.
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                     QStringLiteral("Velmora"));
}

} // namespace

std::vector<std::string> RecentInstallations::folders() const {
    std::vector<std::string> folders;
    for (const QString& folder : settings().value(kKey).toStringList())
        folders.push_back(QFile::encodeName(folder).toStdString());
    return folders;
}

void RecentInstallations::remember(const std::string& folder) {
    std::vector<std::string> kept = folders();
    // Erased first, so a known folder moves rather than appearing twice: remembering C with A, B,
    // C stored gives C, A, B.
    std::erase(kept, folder);
    kept.insert(kept.begin(), folder);
    if (kept.size() > kKept)
        kept.resize(kKept);
    store(kept);
}

void RecentInstallations::forget(const std::string& folder) {
    std::vector<std::string> kept = folders();
    std::erase(kept, folder);
    store(kept);
}

void RecentInstallations::store(const std::vector<std::string>& folders) {
    QStringList list;
    for (const std::string& folder : folders)
        list.push_back(QFile::decodeName(QByteArray::fromStdString(folder)));
    // The temporary QSettings writes its changes out when it is destroyed at the end of this
    // statement.
    settings().setValue(kKey, list);
}

} // namespace velmora
