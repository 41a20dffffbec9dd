#include "WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kMark = QStringLiteral(".quillset-demo");

// What a demo run makes at the top of its folder: the mark, the stand-in installation, the
// documents it works on, the pictures, the host's transcript, the controls' listings and the
// folders its programs use for temporary files, settings and sockets.
const QStringList kDemoEntries = {kMark,
                                  QStringLiteral("Applications"),
                                  QStringLiteral("config"),
                                  QStringLiteral("controls"),
                                  QStringLiteral("documents"),
                                  QStringLiteral("host.txt"),
                                  QStringLiteral("runtime"),
                                  QStringLiteral("screenshots"),
                                  QStringLiteral("tmp")};

QStringList entries(const QDir &folder)
{
    return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Name);
}

// Empty when the folder is missing, empty or a demo run's; otherwise why it may not be touched.
QString whyNotTheDemos(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QStringLiteral("%1 is not a folder that the demo made").arg(path);
    const QStringList held = entries(QDir(path));
    if (held.isEmpty())
        return QString();
    QStringList foreign;
    for (const QString &name : held) {
        if (!kDemoEntries.contains(name))
            foreign.append(name);
    }
    if (foreign.isEmpty() && !held.contains(kMark))
        foreign = held;
    if (foreign.isEmpty())
        return QString();
    constexpr int kNamed = 5;
    QString names = foreign.mid(0, kNamed).join(QStringLiteral(", "));
    if (foreign.size() > kNamed)
        names += QStringLiteral(" and %1 more").arg(foreign.size() - kNamed);
    return QStringLiteral("%1 holds files that the demo did not make (%2); choose another folder "
                          "with --work DIR, or move them away")
        .arg(path, names);
}

} // namespace

bool prepareWorkFolder(const QString &folder, QString *previous, QString *error)
{
    previous->clear();
    const QDir work(folder);
    const QString moved = folder + QStringLiteral("-previous");
    if (!entries(work).isEmpty() || QFileInfo(folder).isSymLink()) {
        for (const QString &each : {folder, moved}) {
            *error = whyNotTheDemos(each);
            if (!error->isEmpty())
                return false;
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
