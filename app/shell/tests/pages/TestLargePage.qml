import QtQuick 2.9

Item {
    property int overrideWidth: 800
    property int overrideHeight: 600
}
