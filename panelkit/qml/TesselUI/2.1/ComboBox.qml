// ComboBox of TesselUI 2.1: a dark rounded drop-down list, editable or not.
// - toolTipModel, toolTipRole: tool tips of the rows and of the box (toolTipModel[index], or its
//   toolTipRole member, else the toolTipRole member of the model entry); toolTipElideMode elides
//   them. acceptValidator: passed to the editor of an editable box.
// - Sync: a non-editable box keeps the model's index in syncSource[syncProperty], an editable one
//   the displayed text. Replacing `model` keeps the controller's value: writing pauses until the
//   model value has been applied again on the next pass of the event loop.
import QtQuick 2.9
import QtQuick.Controls 2.2
import QtQuick.Templates 2.2 as T
import QtQuick.Window 2.3
import TesselUI 2.1
import "../shared" as Shared
import "../shared/Rules.js" as Rules

T.ComboBox {
    id: control

    property string toolTipRole
    property var toolTipModel
    property int toolTipElideMode: Text.ElideRight
    property var acceptValidator

    property var syncSource
    property string syncProperty
    readonly property var syncValue: sync.bound ? syncSource[syncProperty] : undefined

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: 24
    leftPadding: 8
    rightPadding: 32
    font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
    font.pixelSize: 12
    hoverEnabled: true

    onSyncValueChanged: sync.syncValueChanged()
    onDisplayTextChanged: sync.displayTextChanged()
    onCurrentIndexChanged: sync.currentIndexChanged()
    onModelChanged: {
        d.widestRow = 0
        sync.pause()
    }
    Component.onCompleted: sync.apply()

    Shared.ComboSync {
        id: sync
        box: control
    }

    QtObject {
        id: d

        property real widestRow: 0
        property int markedIndex: -1
        property bool tipShown: false
        function toolTipOf(index, entry) {
            return Rules.toolTipOf(control, index, entry)
        }
        readonly property string ownToolTip: control.currentIndex < 0 ? ""
            : toolTipOf(control.currentIndex, Rules.modelEntry(control.model, control.currentIndex))
    }

    ToolTip.visible: hovered && !popup.visible && d.ownToolTip !== ""
    ToolTip.delay: 1000
    ToolTip.text: d.ownToolTip

    delegate: T.ItemDelegate {
        id: row

        readonly property bool marked: hovered || index === d.markedIndex
        readonly property var entry: Array.isArray(control.model) ? modelData
                                     : (control.textRole ? model : modelData)
        readonly property string tip: d.toolTipOf(index, entry)

        width: control.popup.width - control.popup.leftPadding - control.popup.rightPadding
        height: 24
        padding: 0
        leftPadding: 8
        rightPadding: 8
        font: control.font
        hoverEnabled: true
        highlighted: marked
        text: control.textRole
              ? (Array.isArray(control.model) ? modelData[control.textRole]
                                              : model[control.textRole])
              : modelData

        onHoveredChanged: if (hovered) d.markedIndex = -1
        Component.onCompleted: d.widestRow = Math.max(d.widestRow, implicitWidth)

        contentItem: Text {
            text: row.text
            font: row.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: row.marked ? Theme.gSelectionTextColor : Theme.gLabelColor
        }
        background: Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 4
            color: row.marked ? Theme.gComboBoxDelegateHoveredBackgroundColor : "transparent"
        }

        ToolTip {
            visible: row.hovered && row.tip !== ""
            delay: d.tipShown ? 0 : 1000
            onVisibleChanged: if (visible) d.tipShown = true
            contentItem: Text {
                text: row.tip
                elide: control.toolTipElideMode
                width: Math.min(implicitWidth, control.Window.width - 16)
            }
        }
    }

    indicator: Rectangle {
        x: control.width - width
        y: (control.height - height) / 2
        width: 24
        height: 24
        radius: 4
        color: !control.enabled || control.pressed ? "#1F1E24" : "#3A3A42"

        Rectangle {
            width: parent.width / 2
            height: parent.height
            color: parent.color
        }
        Image {
            anchors.centerIn: parent
            source: control.enabled ? "resources/combo-indicator-enabled.png"
                                    : "resources/combo-indicator-disabled.png"
        }
    }

    // The editor of an editable box (with the text context menu, which it carries as a
    // TextField); a plain text shows the current entry otherwise.
    contentItem: TextField {
        id: editor
        objectName: "editor"

        visible: control.editable
        enabled: control.editable
        background: null
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        autoScroll: true
        font: control.font
        color: control.enabled ? "#17181A" : "#BABCC2"
        text: control.editText
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        acceptValidator: control.acceptValidator
        syncSource: control.syncSource
        syncProperty: control.syncProperty
        syncRead: function (value) { return value }
        syncValueHandler: null
        syncTextHandler: null
        onAccepted: sync.editorAccepted(editor)

        Text {
            objectName: "displayText"
            parent: control
            x: control.leftPadding
            y: control.topPadding
            width: control.availableWidth
            height: control.availableHeight
            visible: !control.editable
            text: control.displayText
            font: control.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: control.enabled ? "#FFFFFF" : "#BABCC2"
        }
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 24
        radius: 4
        color: control.editable ? "transparent"
             : (!control.enabled || control.pressed) ? "#1F1E24" : "#3A3A42"
        border.width: control.editable ? 1 : 0
        border.color: !control.enabled ? "#1F1E24" : control.pressed ? "#ECEEF2" : "#3A3A42"
    }

    popup: T.Popup {
        y: control.height
        width: Math.max(control.width, d.widestRow)
        implicitHeight: Math.min(list.contentHeight,
                                 control.Window.height / 2 - topMargin - bottomMargin)
                        + topPadding + bottomPadding
        topPadding: 8
        bottomPadding: 8
        leftPadding: 0
        rightPadding: 0
        modal: true

        onAboutToShow: {
            d.tipShown = false
            d.markedIndex = !control.editable || control.currentText === control.editText
                            ? control.currentIndex : -1
        }

        contentItem: ListView {
            id: list
            clip: true
            implicitHeight: contentHeight
            model: control.popup.visible ? control.delegateModel : null
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: Rectangle {
            radius: 4
            color: "#3A3A42"
            border.width: 1
            border.color: "#212126"
        }
    }
}
