#pragma once

#include "panelkit/panelkit_global.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rules of the `Ui` file dialogs that do not need a dialog: filter strings and the folder
// remembered per filter list in the settings store.
namespace panelkit::filedialogs {

// "Name (*.a *.b)" per filter, joined with ";;".
PANELKIT_EXPORT QString openFilterString(const QList<QVariant> &filters);

struct SaveFilters
{
    QStringList entries;  // "Name (*.a)" per filter: its name and its first extension
    QStringList suffixes; // the first extension of each filter, lower case
    QString joined() const { return entries.join(QStringLiteral(";;")); }
};
PANELKIT_EXPORT SaveFilters saveFilters(const QList<QVariant> &filters);

// The entry of `filters` to preselect in the save dialog for `startPath`.
PANELKIT_EXPORT QString preselectedSaveFilter(const SaveFilters &filters, const QString &startPath);

// "path/" and the first five decimal digits of the filter string's 31-multiplier hash.
PANELKIT_EXPORT QString dialogPathKey(const QString &filterString);

// `current` when given, otherwise the path remembered for the filter string (empty when none).
PANELKIT_EXPORT QString initialDialogPath(const QString &current, const QString &filterString);

// Remembers a chosen path for the filter string; network paths ("//", "\\") are never kept.
PANELKIT_EXPORT void rememberDialogPath(const QString &path, const QString &filterString);

// The first Desktop location, or an empty string.
PANELKIT_EXPORT QString desktopPath();

} // namespace panelkit::filedialogs
