// The vertical scroll bar of the pages' lists. It shows for as long as the list holds more rows
// than it has room for, so rows out of sight never go unnoticed; the style's own bar shows only
// while the list moves.
import QtQuick 2.9
import QtQuick.Controls 2.2

ScrollBar {
    objectName: "scrollBar"
    // A list not laid out yet has no size: no flash of the bar while the page opens.
    policy: size > 0 && size < 1.0 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
}
