#include "CrashReport.h"

#include "BreakpadLib.h"

#include <panelkit/msgbox.h>

QString supportAddress()
{
    return QStringLiteral(QUILLSET_SUPPORT_ADDRESS);
}

int runCrashReport(const QString &dumpPath)
{
    // The crashed run's log is already beside the dump under the copy's name (the crash handler
    // put it there), so the copy of the report keeps it.
    BreakpadLib::ShowErrorMessage(dumpPath, QStringLiteral("Quillset"),
                                  QStringLiteral("application.txt"), supportAddress(),
                                  [](const QString &caption, const QString &title,
                                     const QString &text) { MsgBox::alert(caption, title, text); });
    return 0;
}
