import QtQuick 2.9

Item {
    width: 420
    height: 310
    property string title: "Fixed page"
}
