import QtQuick 2.9

Item {
    property string serializeTo: "Broken"
    notAProperty: 1
}
