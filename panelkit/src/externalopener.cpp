#include "panelkit/externalopener.h"

#include "panelkit/msgbox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <spdlog/spdlog.h>

namespace {

void tellUser(const QUrl &url, QWidget *parent)
{
    if (url.isLocalFile()) {
        MsgBox::info(QString(), QStringLiteral("The folder could not be opened"),
                     QStringLiteral("No program opened it. Copy its path into your file manager:"
                                    "\n\n%1")
                         .arg(QDir::toNativeSeparators(url.toLocalFile())),
                     parent, [] {});
        return;
    }
    MsgBox::info(QString(), QStringLiteral("The link could not be opened"),
                 QStringLiteral("No program opened it. Copy the address into your web browser:"
                                "\n\n%1")
                     .arg(url.toString()),
                 parent, [] {});
}

} // namespace

void panelkit::openExternally(const QUrl &url, QWidget *parent)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The toolkit starts the opener detached and takes its start for success, so a desktop
    // without a browser or a file manager would fail without a word: run it and read its answer.
    auto *opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    // A browser that the opener keeps in the foreground outlives us without a pipe to write to.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    const QPointer<QWidget> owner(parent);
    const auto failed = [url, owner](const QString &why) {
        spdlog::warn("Panelkit: could not open {}: {}", url.toString().toStdString(),
                     why.toStdString());
        // An opener still running when the application ends is stopped, which is no failure.
        if (!QCoreApplication::closingDown())
            tellUser(url, owner.data());
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         failed(opener->errorString());
                         opener->deleteLater();
                     });
    QObject::connect(opener, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), opener,
                     [opener, failed](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit)
                             failed(QStringLiteral("the opener stopped"));
                         else if (code != 0)
                             failed(QStringLiteral("the opener answered %1").arg(code));
                         opener->deleteLater();
                     });
    opener->start();
#else
    if (!QDesktopServices::openUrl(url))
        tellUser(url, parent);
#endif
}

bool panelkit::isWebLink(const QUrl &url)
{
    return url.isValid() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
           !url.host().isEmpty();
}

void panelkit::openWebLink(const QUrl &url, QWidget *parent)
{
    if (!isWebLink(url)) {
        spdlog::warn("Panelkit: not a web link, left unopened: {}", url.toString().toStdString());
        return;
    }
    openExternally(url, parent);
}
