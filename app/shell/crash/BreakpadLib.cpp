/*
 * Sets up crash dumps for the running process and, given a dump's path, tells the user which files
 * to send. SetupHandler() settles the dump folder once per process and passes it to the crash
 * handler. ShowErrorMessage() uses none of that state: it derives the folder and file names from
 * the dump's path, tries to add the log copy, checks which files exist and words the alert to
 * match.
 */
#include "BreakpadLib.h"

#include "CrashHandler.h"
#include "RunFolder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BreakpadLib {

namespace {

QString &dumpFolderValue()
{
    static QString folder;
    return folder;
}

// applicationFilePath() needs the application object; before that exists, the link in /proc gives
// the path.
QString ownExecutable()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

bool SetupHandler(const QString &folder)
{
    // Empty means not set up yet: the first call wins, and a later one returns false and changes
    // nothing, even for another folder.
    QString &current = dumpFolderValue();
    if (!current.isEmpty())
        return false;
    // A relative name lands under the temporary folder, so Quillset with /tmp gives /tmp/Quillset;
    // an absolute path is kept.
    const QString absolute =
        QDir::cleanPath(QDir(crash::temporaryFolder()).absoluteFilePath(folder));
    // Usually chosen already by the log's set-up; without a folder the handler writes no files.
    const crash::RunFolder *chosen = crash::runFolder(absolute);
    current = QDir::toNativeSeparators(chosen ? chosen->path : absolute);
    // The handler gets its own duplicate of the folder's descriptor, closed on exec, or -1 when no
    // folder was chosen.
    crash::installHandler({current, chosen ? fcntl(chosen->fd, F_DUPFD_CLOEXEC, 0) : -1,
                           QUuid::createUuid().toString(QUuid::WithoutBraces), ownExecutable(),
                           crash::currentLogFile()});
    return true;
}

QString dumpFolder()
{
    return dumpFolderValue();
}

CrashReportTexts crashReportTexts(const QString &dumpPath, const QString &appName,
                                  const QString &supportAddress, CrashFiles present)
{
    const QFileInfo dump(dumpPath);
    CrashReportTexts texts;
    texts.folder = QDir::toNativeSeparators(dump.absolutePath());
    texts.dumpName = dump.fileName();
    // Only the last suffix is dropped: a.b.dmp gives a.b_log.txt. presentCrashFiles() and
    // ShowErrorMessage() build the same name, so all three must change together.
    texts.logCopyName = dump.completeBaseName() + QStringLiteral("_log.txt");
    texts.caption = QStringLiteral("Fatal Error");
    texts.title = QStringLiteral("Something went wrong and %1 has crashed.").arg(appName);
    if (present.dump && present.logCopy) {
        // A single arg() call fills every place at once, so a %2 inside a folder name is not
        // mistaken for a marker.
        texts.text =
            QStringLiteral("Please open the folder:\n\n%1\n\nThen send the following files "
                           "to %2:\n\n%3\n%4\n\nSorry about that.")
                .arg(texts.folder, supportAddress, texts.dumpName, texts.logCopyName);
    } else if (present.dump || present.logCopy) {
        texts.text = QStringLiteral("Please open the folder:\n\n%1\n\nThen send the following file "
                                    "to %2:\n\n%3\n\nSorry about that.")
                         .arg(texts.folder, supportAddress,
                              present.dump ? texts.dumpName : texts.logCopyName);
    } else {
        texts.text = QStringLiteral("The crash could not be recorded, so there are no files to "
                                    "send.\n\nSorry about that.");
    }
    return texts;
}

CrashFiles presentCrashFiles(const QString &dumpPath)
{
    const QFileInfo dump(dumpPath);
    CrashFiles present{false, false};
    const int folder = crash::openOwnFolder(dump.absolutePath());
    if (folder < 0)
        return present;
    // Names are looked up relative to the opened folder, so both checks see the same directory. A
    // symbolic link, a non-regular file or another user's file counts as absent.
    const auto isOwnFile = [folder](const QString &name) {
        struct stat info
        {};
        return fstatat(folder, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) ==
                   0 &&
               S_ISREG(info.st_mode) && info.st_uid == geteuid();
    };
    present.dump = isOwnFile(dump.fileName());
    present.logCopy = isOwnFile(dump.completeBaseName() + QStringLiteral("_log.txt"));
    ::close(folder);
    return present;
}

void ShowErrorMessage(const QString &dumpPath, const QString &appName, const QString &logName,
                      const QString &supportAddress, const AlertFunction &alert)
{
    // The report is started with nothing but the dump's path: its folder is checked again here,
    // and nothing is copied into, or shown from, a folder that is not the user's own.
    const QFileInfo dump(dumpPath);
    const int ownFolder = crash::openOwnFolder(dump.absolutePath());
    if (ownFolder >= 0) {
        ::close(ownFolder);
        // QFile::copy keeps an existing target; the crash handler has usually made the copy.
        const QDir folder(dump.absolutePath());
        QFile::copy(folder.filePath(logName),
                    folder.filePath(dump.completeBaseName() + QStringLiteral("_log.txt")));
    }
    // Checked after the copy attempt, so that a log copy made just now is listed too.
    const CrashFiles present = presentCrashFiles(dumpPath);
    const CrashReportTexts texts = crashReportTexts(dumpPath, appName, supportAddress, present);
    if (present.dump || present.logCopy)
        QDesktopServices::openUrl(QUrl::fromLocalFile(texts.folder));
    alert(texts.caption, texts.title, texts.text);
}

} // namespace BreakpadLib
