#include "WorkFolder.h"

#include <QDir>
#include <QFile>

namespace {

const QString kMark = QStringLiteral(".quillset-demo");

bool madeByTheDemo(const QDir &folder)
{
    // Runs from before the mark left their pictures and their installation.
    return folder.exists(kMark) || (folder.exists(QStringLiteral("screenshots")) &&
                                    folder.exists(QStringLiteral("Applications")));
}

bool isEmpty(const QDir &folder)
{
    return folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

bool prepareWorkFolder(const QString &folder, QString *previous, QString *error)
{
    previous->clear();
    const QDir work(folder);
    if (work.exists() && !isEmpty(work)) {
        const QString moved = folder + QStringLiteral("-previous");
        const QDir older(moved);
        for (const QDir &each : {work, older}) {
            if (each.exists() && !isEmpty(each) && !madeByTheDemo(each)) {
                *error = QStringLiteral("%1 holds files that the demo did not make; choose "
                                        "another folder with --work DIR, or move them away")
                             .arg(each.path());
                return false;
            }
        }
        if (!QDir(moved).removeRecursively() || !QDir().rename(folder, moved)) {
            *error = QStringLiteral("cannot move the previous run's files from %1 to %2")
                         .arg(folder, moved);
            return false;
        }
        *previous = moved;
    }
    QFile mark(work.filePath(kMark));
    if (!work.mkpath(QStringLiteral(".")) || !mark.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    return true;
}
