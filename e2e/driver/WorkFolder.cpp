#include "WorkFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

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

// Empty when the folder is missing, or is the user's own and not open to others; otherwise why
// the demo may not use it. A link in its place is never followed.
QString whyNotTheUsers(const QString &path)
{
    struct stat info
    {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("cannot look at %1").arg(path);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is not a folder that the demo made").arg(path);
    if (info.st_uid != geteuid() || (info.st_mode & S_IWOTH))
        return QStringLiteral("%1 is not a folder of yours that only you can change; choose "
                              "another folder with --work DIR")
            .arg(path);
    return QString();
}

// Empty when the folder is missing, empty or a demo run's; otherwise why it may not be touched.
QString whyNotTheDemos(const QString &path)
{
    if (QString why = whyNotTheUsers(path); !why.isEmpty())
        return why;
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
    *error = whyNotTheDemos(folder);
    if (!error->isEmpty())
        return false;
    if (!entries(work).isEmpty()) {
        *error = whyNotTheDemos(moved);
        if (!error->isEmpty())
            return false;
        if (!QDir(moved).removeRecursively() || !QDir().rename(folder, moved)) {
            *error = QStringLiteral("cannot move the previous run's files from %1 to %2")
                         .arg(folder, moved);
            return false;
        }
        *previous = moved;
    }
    if (!work.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    // Someone else may have made it first.
    *error = whyNotTheUsers(folder);
    if (!error->isEmpty())
        return false;
    QFile mark(work.filePath(kMark));
    if (!mark.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    return true;
}
