#include "BreakpadLib.h"

#include "CrashHandler.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

namespace BreakpadLib {

namespace {

QString &dumpFolderValue()
{
    static QString folder;
    return folder;
}

QString ownExecutable()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

bool SetupHandler(const QString &folder)
{
    QString &current = dumpFolderValue();
    if (!current.isEmpty())
        return false;
    const QString absolute =
        QDir::isAbsolutePath(folder) ? folder : QDir(QDir::tempPath()).absoluteFilePath(folder);
    current = QDir::toNativeSeparators(absolute);
    crash::installHandler({current, QUuid::createUuid().toString(QUuid::WithoutBraces),
                           ownExecutable(), crash::currentLogFile()});
    return true;
}

QString dumpFolder()
{
    return dumpFolderValue();
}

CrashReportTexts crashReportTexts(const QString &dumpPath, const QString &appName,
                                  const QString &supportAddress)
{
    const QFileInfo dump(dumpPath);
    CrashReportTexts texts;
    texts.folder = QDir::toNativeSeparators(dump.absolutePath());
    texts.dumpName = dump.fileName();
    texts.logCopyName = dump.completeBaseName() + QStringLiteral("_log.txt");
    texts.caption = QStringLiteral("Fatal Error");
    texts.title = QStringLiteral("Something went wrong and %1 has crashed.").arg(appName);
    texts.text = QStringLiteral("Please open the folder:\n\n%1\n\nThen send the following files to "
                                "%2:\n\n%3\n%4\n\nSorry about that.")
                     .arg(texts.folder, supportAddress, texts.dumpName, texts.logCopyName);
    return texts;
}

void ShowErrorMessage(const QString &dumpPath, const QString &appName, const QString &logName,
                      const QString &supportAddress, const AlertFunction &alert)
{
    const CrashReportTexts texts = crashReportTexts(dumpPath, appName, supportAddress);
    const QDir folder(texts.folder);
    // QFile::copy keeps an existing target; the crash handler has usually made the copy already.
    QFile::copy(folder.filePath(logName), folder.filePath(texts.logCopyName));
    QDesktopServices::openUrl(QUrl::fromLocalFile(texts.folder));
    alert(texts.caption, texts.title, texts.text);
}

} // namespace BreakpadLib
