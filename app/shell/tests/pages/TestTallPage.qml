import QtQuick 2.9

Item {
    property int overrideHeight: 475
}
