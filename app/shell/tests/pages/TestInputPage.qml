import QtQuick 2.9

Item {
    InputLine {
        width: 400
        title: "Text"
        syncSource: app.controller
        syncProperty: "text"
    }
}
