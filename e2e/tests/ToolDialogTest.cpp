// Finding a dialog's controls by name in the listing the application writes: the whole path or
// its end after a "/", the first of several, nothing for a partial name or a missing listing.
#include "ToolDialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder holding one listing, and looks names up in it through a
// ToolDialog built on that folder and a window with a matching process number.
class ToolDialogControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_window.pid = 4242;
        // The number in the file name has to equal m_window.pid, or the lookups would find no
        // listing. The file is closed, and so flushed, when SetUp returns, before a test reads it.
        QFile listing(QDir(m_folder.path()).filePath(QStringLiteral("controls-4242.txt")));
        ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
        // Each row is a path, a tab, then x, y, width and height, the order QRect takes them in.
        listing.write("pageTitle\t16 16 150 16\n"
                      "pageLoader\t0 49 600 381\n"
                      "pageLoader/wordsDelimiter\t16 65 568 24\n"
                      "pageLoader/wordsDelimiter/field\t144 65 440 24\n"
                      "pageLoader/linesDelimiter/field\t144 105 440 24\n"
                      "pageLoader/commitButton\t484 382 100 32\n");
    }

    // An empty folder stands for the fixture's own; the result is empty when no control matches.
    std::optional<QRect> find(const QString &name, const QString &folder = QString()) const
    {
        const ToolDialog dialog(m_desktop, m_window, folder.isEmpty() ? m_folder.path() : folder);
        return dialog.control(name, 0);
    }

    QTemporaryDir m_folder;
    Desktop m_desktop{QStringLiteral(":99")};
    ScreenWindow m_window;
};

TEST_F(ToolDialogControls, ANameMatchesTheWholePathOrItsEnd)
{
    EXPECT_EQ(find(QStringLiteral("pageTitle")), QRect(16, 16, 150, 16));
    EXPECT_EQ(find(QStringLiteral("commitButton")), QRect(484, 382, 100, 32));
    EXPECT_EQ(find(QStringLiteral("wordsDelimiter/field")), QRect(144, 65, 440, 24));
    EXPECT_EQ(find(QStringLiteral("linesDelimiter/field")), QRect(144, 105, 440, 24));
    // The first listed of several.
    EXPECT_EQ(find(QStringLiteral("field")), QRect(144, 65, 440, 24));
}

TEST_F(ToolDialogControls, APartOfANameOrAMissingListingFindsNothing)
{
    // This ends "pageLoader/commitButton", but the character before it is "t", not "/".
    EXPECT_FALSE(find(QStringLiteral("Button")));
    EXPECT_FALSE(find(QStringLiteral("Delimiter/field")));
    EXPECT_FALSE(find(QStringLiteral("cancelButton")));
    // The name is listed in the fixture's folder, so only the other folder can make this empty.
    EXPECT_FALSE(find(QStringLiteral("pageTitle"), m_folder.filePath(QStringLiteral("elsewhere"))));
}

TEST_F(ToolDialogControls, ClickingAMissingControlNamesWhatIsListed)
{
    const ToolDialog dialog(m_desktop, m_window, m_folder.path(), 0);
    try {
        dialog.click(QStringLiteral("resetStyles"));
        // Reached only when click returns without throwing.
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("no control \"resetStyles\""), std::string::npos) << what;
        EXPECT_NE(what.find("pageLoader/commitButton"), std::string::npos) << what;
    }
}

} // namespace
