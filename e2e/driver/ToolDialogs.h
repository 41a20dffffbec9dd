#pragma once

#include <QPoint>
#include <QString>

// Where a user finds the controls of the tool dialogs, in window coordinates. A negative
// coordinate counts from the right or bottom edge: the buttons keep to the bottom right corner
// whatever the dialog's height.
namespace tooldialogs {

// The title of every tool dialog's window.
inline QString windowTitle()
{
    return QStringLiteral("Quillset");
}

constexpr QPoint kCommit{-67, -33};
constexpr QPoint kCancel{-162, -33};

namespace merge {
inline QString menuItem()
{
    return QStringLiteral("Merge Texts...");
}
constexpr QPoint kWordsDelimiter{363, 76};
constexpr QPoint kLinesDelimiter{363, 116};
constexpr QPoint kResetStyles{105, 186};
} // namespace merge

namespace s2a {
inline QString menuItem()
{
    return QStringLiteral("Convert Selection to Artboards...");
}
constexpr QPoint kGroupOverlapping{205, 71};
constexpr QPoint kNameArtboards{278, 99};
constexpr QPoint kRemoveExisting{196, 127};
constexpr QPoint kPaddingLeft{242, 160};
constexpr QPoint kPaddingTop{335, 160};
constexpr QPoint kPaddingRight{426, 160};
constexpr QPoint kPaddingBottom{517, 160};
} // namespace s2a

} // namespace tooldialogs
