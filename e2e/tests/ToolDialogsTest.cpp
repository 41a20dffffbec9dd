// The tools as a user meets them: the stand-in host with the plug-in installed by the installer's
// back-end, the tool chosen from the host's menu, the real application's dialog on an X display
// of the test's own, and keyboard and mouse events where a person's would be.
#include "Desktop.h"
#include "EndToEndTools.h"
#include "HostSession.h"
#include "StandInInstallation.h"
#include "ToolRun.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

constexpr int kDialogTimeoutMs = 60000;

class ToolDialogs : public ::testing::TestWithParam<EndToEndTool>
{
protected:
    static void SetUpTestSuite()
    {
        s_display = std::make_unique<VirtualDisplay>();
        QString error;
        ASSERT_TRUE(s_display->start(&error)) << error.toStdString();
        s_applications = std::make_unique<QTemporaryDir>();
        s_installation = std::make_unique<StandInInstallation>(
            s_applications->filePath(QStringLiteral("Applications")), 30);
        ASSERT_TRUE(s_installation->layOut(&error)) << error.toStdString();
        ASSERT_TRUE(s_installation->installPlugin(QStringLiteral(QUILLSET_BUNDLE), &error))
            << error.toStdString();
    }

    static void TearDownTestSuite()
    {
        s_installation.reset();
        s_applications.reset();
        s_display.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_display && s_installation) << "no display or installation";
        m_desktop = std::make_unique<Desktop>(s_display->name());
        const EndToEndRow &tool = GetParam().row;
        QString error;
        ASSERT_TRUE(copySamples(m_work.path(), &error)) << error.toStdString();
        const QString sample =
            tool.document.isEmpty() ? QStringLiteral("texts-and-shapes.ai") : tool.document;
        ASSERT_TRUE(m_host.start({QStringLiteral(QUILLSET_HOST_PROGRAM), s_installation->folder(),
                                  m_work.filePath(sample), m_work.path(), s_display->name()},
                                 &error))
            << error.toStdString();
        ASSERT_TRUE(runSetUpCommands(m_host, tool.setUpCommands, m_work.path(), &error))
            << error.toStdString();
        if (!tool.selection.isEmpty()) {
            ASSERT_TRUE(command(QStringLiteral("select ") + tool.selection));
        }
        const std::optional<QString> document = command(QStringLiteral("dump"));
        ASSERT_TRUE(document);
        m_documentBefore = *document;
    }

    void TearDown() override
    {
        if (HasFailure())
            std::cerr << "what the host printed:\n"
                      << m_host.transcript().toStdString() << "\n"
                      << "logs in " << m_host.logFolder().toStdString() << "\n";
        m_work.setAutoRemove(!HasFailure());
    }

    std::optional<QString> command(const QString &line) { return m_host.run(line); }

    // A row's text with "{dir}" standing for the folder of the samples' copies.
    QString inWork(QString text) const
    {
        return text.replace(QStringLiteral("{dir}"), m_work.path());
    }

    // The row's written files that are (or are not) there.
    QStringList writtenFiles(bool present) const
    {
        QStringList files;
        for (const QString &file : GetParam().row.writtenFiles) {
            if (QFileInfo::exists(m_work.filePath(file)) == present)
                files << file;
        }
        return files;
    }

    // Chooses the tool from the host's menu and waits for its dialog to show.
    std::optional<ToolDialog> openDialog()
    {
        return openToolDialog(m_host, *m_desktop, GetParam().row.menuItem, kDialogTimeoutMs);
    }

    // Waits for the host to get its menu command back and for the dialog to be gone.
    ::testing::AssertionResult finishRun(const ToolDialog &dialog, int timeoutMs)
    {
        if (!m_host.finish(timeoutMs))
            return ::testing::AssertionFailure() << "the host did not get its menu command back";
        if (!m_desktop->waitForClosed(dialog.window(), 10000))
            return ::testing::AssertionFailure() << "the dialog stayed open";
        return ::testing::AssertionSuccess();
    }

    static std::unique_ptr<VirtualDisplay> s_display;
    static std::unique_ptr<QTemporaryDir> s_applications;
    static std::unique_ptr<StandInInstallation> s_installation;

    QTemporaryDir m_work;
    HostSession m_host;
    std::unique_ptr<Desktop> m_desktop;
    QString m_documentBefore;
};

std::unique_ptr<VirtualDisplay> ToolDialogs::s_display;
std::unique_ptr<QTemporaryDir> ToolDialogs::s_applications;
std::unique_ptr<StandInInstallation> ToolDialogs::s_installation;

TEST_P(ToolDialogs, aChangedParameterCommittedReachesTheDocument)
{
    const EndToEndRow &tool = GetParam().row;
    const std::optional<ToolDialog> dialog = openDialog();
    ASSERT_TRUE(dialog) << "the dialog did not appear";
    tool.changeParameter(*dialog);
    dialog->commit();
    ASSERT_TRUE(finishRun(*dialog, kDialogTimeoutMs));

    const std::optional<QString> result = command(inWork(tool.inspect));
    ASSERT_TRUE(result);
    for (const QString &line : tool.expectedAfterCommit)
        EXPECT_TRUE(result->split(QLatin1Char('\n')).contains(inWork(line)))
            << "missing \"" << inWork(line).toStdString() << "\" in:\n"
            << result->toStdString();
    EXPECT_EQ(writtenFiles(false).join(QLatin1Char(' ')).toStdString(), "") << "not written";
    EXPECT_EQ(command(QStringLiteral("history")).value_or(QString()).toStdString(),
              tool.undoStep.toStdString());
    EXPECT_EQ(command(QStringLiteral("alerts")).value_or(QString()).toStdString(), "no alerts");

    // The automatic refresh that follows a change runs once, silently, and does not start itself
    // again: the one step stays, the short timer is off.
    ASSERT_TRUE(command(QStringLiteral("advance 10s")));
    EXPECT_EQ(command(QStringLiteral("history")).value_or(QString()).toStdString(),
              tool.undoStep.toStdString());
    const QString timers = command(QStringLiteral("timers")).value_or(QString());
    EXPECT_TRUE(timers.contains(QStringLiteral("\"Quillset Short Timer\" period 60, inactive")))
        << timers.toStdString();
}

TEST_P(ToolDialogs, returnCommitsTheDialogAsSoonAsItOpens)
{
    const EndToEndRow &tool = GetParam().row;
    if (!tool.returnCommits)
        GTEST_SKIP() << "Return does not commit this dialog";
    const std::optional<ToolDialog> dialog = openDialog();
    ASSERT_TRUE(dialog) << "the dialog did not appear";
    // Nothing clicked first: the dialog has the keyboard from the start.
    m_desktop->key(QStringLiteral("Return"));
    ASSERT_TRUE(finishRun(*dialog, kDialogTimeoutMs));
    EXPECT_EQ(command(QStringLiteral("history")).value_or(QString()).toStdString(),
              tool.undoStep.toStdString());
}

TEST_P(ToolDialogs, cancelLeavesTheDocumentExactlyAsBefore)
{
    const EndToEndRow &tool = GetParam().row;
    const std::optional<ToolDialog> dialog = openDialog();
    ASSERT_TRUE(dialog) << "the dialog did not appear";
    // The changed parameter shows in the document as a preview before the cancel takes it back.
    tool.changeParameter(*dialog);
    dialog->cancel();
    ASSERT_TRUE(finishRun(*dialog, kDialogTimeoutMs));

    EXPECT_EQ(command(QStringLiteral("dump")).value_or(QString()).toStdString(),
              m_documentBefore.toStdString());
    EXPECT_EQ(command(QStringLiteral("history")).value_or(QString()).toStdString(), "");
    EXPECT_EQ(writtenFiles(true).join(QLatin1Char(' ')).toStdString(), "") << "written";
}

TEST_P(ToolDialogs, aKilledApplicationReleasesTheHostAndRollsBack)
{
    const EndToEndRow &tool = GetParam().row;
    const std::optional<ToolDialog> dialog = openDialog();
    ASSERT_TRUE(dialog) << "the dialog did not appear";
    ASSERT_GT(dialog->window().pid, 0) << "the dialog's window names no process";
    tool.changeParameter(*dialog);

    QElapsedTimer released;
    released.start();
    ASSERT_EQ(::kill(static_cast<pid_t>(dialog->window().pid), SIGKILL), 0);
    ASSERT_TRUE(m_host.finish(5000)) << "the host still waits on the killed application";
    // About a second; the margin is for a loaded machine.
    EXPECT_LT(released.elapsed(), 2500);
    EXPECT_TRUE(m_desktop->waitForClosed(dialog->window(), 10000));

    // The host answers at once and the document is as it was before the run.
    EXPECT_TRUE(m_host.run(QStringLiteral("echo alive"), 2000));
    EXPECT_EQ(command(QStringLiteral("dump")).value_or(QString()).toStdString(),
              m_documentBefore.toStdString());
    EXPECT_EQ(command(QStringLiteral("history")).value_or(QString()).toStdString(), "");
    EXPECT_EQ(writtenFiles(true).join(QLatin1Char(' ')).toStdString(), "") << "written";
    // A dialog that died is a failed run: one alert says how the application ended.
    const std::string alerts = command(QStringLiteral("alerts")).value_or(QString()).toStdString();
    EXPECT_TRUE(alerts.starts_with("1. error: Error running Quillset plugin\\n\\n")) << alerts;
    EXPECT_NE(alerts.find(" was ended by signal 9 (Killed) after it connected; its output is in "),
              std::string::npos)
        << alerts;
    EXPECT_EQ(alerts.find("\n2. "), std::string::npos) << alerts;
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolDialogs, ::testing::ValuesIn(endToEndTools()),
                         [](const ::testing::TestParamInfo<EndToEndTool> &info) {
                             return std::string(info.param.row.name);
                         });

} // namespace
