import QtQuick 2.9

Item {
    Banner {
        objectName: "banner"
        width: 400
        height: 32
    }
}
