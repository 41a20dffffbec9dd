/*
 * Converts the filter lists that QML passes into filter strings for Qt's file dialogs, and stores
 * the last chosen path for each such string. The same string serves the dialog and, hashed, names
 * the settings entry, so reading and remembering must be given identical text. A page that changes
 * a filter's name or extensions therefore normally starts with no remembered path.
 */
#include "filedialogrules.h"

#include "panelkit/settingsstore.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace panelkit::filedialogs {

QString openFilterString(const QList<QVariant> &filters)
{
    QStringList entries;
    for (const QVariant &filter : filters) {
        const QStringList parts = filter.toStringList();
        QStringList patterns;
        for (int i = 1; i < parts.size(); ++i)
            patterns.append(QStringLiteral("*.%1").arg(parts.at(i)));
        entries.append(
            QStringLiteral("%1 (%2)").arg(parts.value(0), patterns.join(QLatin1Char(' '))));
    }
    return entries.join(QStringLiteral(";;"));
}

SaveFilters saveFilters(const QList<QVariant> &filters)
{
    SaveFilters result;
    for (const QVariant &filter : filters) {
        const QStringList parts = filter.toStringList();
        const QString extension = parts.value(1);
        // Both lists grow together, because preselectedSaveFilter uses an index found in one to
        // read the other.
        result.entries.append(QStringLiteral("%1 (*.%2)").arg(parts.value(0), extension));
        result.suffixes.append(extension.toLower());
    }
    return result;
}

// A start path's suffix decides; png, then dae, counts only without a path. With suffixes jpg and
// png, "a/b.PNG" gives index 1, the second entry; an unknown suffix gives -1 and falls back to the
// first.
QString preselectedSaveFilter(const SaveFilters &filters, const QString &startPath)
{
    QString suffix;
    if (!startPath.isEmpty()) {
        suffix = QFileInfo(startPath).suffix().toLower();
    } else if (filters.suffixes.contains(QStringLiteral("png"))) {
        suffix = QStringLiteral("png");
    } else if (filters.suffixes.contains(QStringLiteral("dae"))) {
        suffix = QStringLiteral("dae");
    }
    const int index = suffix.isEmpty() ? -1 : filters.suffixes.indexOf(suffix);
    return filters.entries.value(index > 0 ? index : 0);
}

// The hash wraps at 32 bits: "ab" gives 97 * 31 + 98 = 3105, so "path/3105". Different filter
// strings can share a key.
QString dialogPathKey(const QString &filterString)
{
    quint32 hash = 0;
    for (const QChar c : filterString)
        hash = hash * 31u + c.unicode();
    return QStringLiteral("path/%1").arg(QString::number(hash).left(5));
}

QString initialDialogPath(const QString &current, const QString &filterString)
{
    if (!current.isEmpty())
        return current;
    return openSettings()->value(dialogPathKey(filterString)).toString();
}

void rememberDialogPath(const QString &path, const QString &filterString)
{
    if (path.isEmpty() || path.startsWith(QStringLiteral("//")) ||
        path.startsWith(QStringLiteral("\\\\")))
        return;
    openSettings()->setValue(dialogPathKey(filterString), path);
}

QString desktopPath()
{
    return QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0);
}

} // namespace panelkit::filedialogs
