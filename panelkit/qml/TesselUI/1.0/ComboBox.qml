// ComboBox of TesselUI 1.0: a square light drop-down list, editable or not, with a bitmap
// indicator ("resources/combo-down[-2]-<state>.png", "-2" when not editable).
// - toolTipModel, toolTipRole: tool tips of the rows and of the box (toolTipModel[index], or its
//   toolTipRole member, else the toolTipRole member of the model entry); toolTipElideMode elides
//   them. acceptValidator: passed to the editor of an editable box.
// - Sync: a non-editable box keeps the model's index in syncSource[syncProperty], an editable one
//   the displayed text. Replacing `model` keeps the controller's value.
import QtQuick 2.9
import QtQuick.Controls 2.2 as Controls
import QtQuick.Templates 2.2 as T
import QtQuick.Window 2.3
import TesselUI 1.0
import "." as Internal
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
    implicitHeight: Theme.gInputLineHeight
    leftPadding: padding + (mirrored && indicator ? indicator.width + spacing : 0)
    rightPadding: padding + (!mirrored && indicator ? indicator.width + spacing : 0)
    font: Rules.themeFont(Theme.gComboBoxFont)
    hoverEnabled: true

    onSyncValueChanged: sync.syncValueChanged()
    onDisplayTextChanged: sync.displayTextChanged()
    onCurrentIndexChanged: sync.currentIndexChanged()
    onModelChanged: sync.pause()
    Component.onCompleted: sync.apply()

    Shared.ComboSync {
        id: sync
        box: control
    }

    QtObject {
        id: d

        property int markedIndex: -1
        property bool tipShown: false
        readonly property color textColor: control.enabled ? Theme.gComboBoxColorEnabled
                                                           : Theme.gComboBoxColorDisabled
        readonly property string ownToolTip: control.currentIndex < 0 ? ""
            : Rules.toolTipOf(control, control.currentIndex,
                              Rules.modelEntry(control.model, control.currentIndex))
    }

    Controls.ToolTip.visible: hovered && !popup.visible && d.ownToolTip !== ""
    Controls.ToolTip.delay: 1000
    Controls.ToolTip.text: d.ownToolTip

    delegate: Internal.ItemDelegate {
        id: row

        readonly property bool marked: hovered || index === d.markedIndex
        readonly property var entry: Array.isArray(control.model) ? modelData
                                     : (control.textRole ? model : modelData)
        readonly property string tip: Rules.toolTipOf(control, index, entry)

        width: control.popup.width - control.popup.leftPadding - control.popup.rightPadding
        height: Theme.gInputLineHeight
        leftPadding: 6
        rightPadding: 6
        topPadding: 0
        bottomPadding: 0
        font: control.font
        hoverEnabled: true
        highlighted: marked
        text: control.textRole
              ? (Array.isArray(control.model) ? modelData[control.textRole]
                                              : model[control.textRole])
              : modelData

        onHoveredChanged: if (hovered) d.markedIndex = -1

        contentItem: Text {
            text: row.text
            font: row.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: row.marked ? Theme.gSelectionTextColor : Theme.gComboBoxColorEnabled
        }
        background: Rectangle {
            color: row.marked ? Theme.gSelectionBackgroundColor : "transparent"
        }

        Controls.ToolTip {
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

    indicator: Image {
        objectName: "indicator"
        readonly property string state: !control.enabled ? "disabled"
                                        : control.pressed ? "pressed"
                                        : control.hovered ? "hover" : "normal"
        x: control.mirrored ? 0 : control.width - width
        y: (control.height - height) / 2
        width: 22
        height: 22
        source: "resources/combo-down%1-%2.png".arg(control.editable ? "" : "-2").arg(state)
    }

    // The 1.0 text field edits the entry of an editable box (with the text context menu, which it
    // carries); a plain text shows the current entry otherwise.
    contentItem: TextField {
        id: editor
        objectName: "editor"

        visible: control.editable
        enabled: control.editable
        background: null
        leftPadding: 5
        rightPadding: 5
        topPadding: 0
        bottomPadding: 0
        autoScroll: control.editable
        font: control.font
        color: d.textColor
        text: control.editable ? control.editText : control.displayText
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        acceptValidator: control.acceptValidator
        syncSource: control.editable ? control.syncSource : undefined
        syncProperty: control.syncProperty
        syncRead: function (value) { return value }
        syncValueHandler: null
        syncTextHandler: null
        onAccepted: sync.editorAccepted(editor)

        Text {
            objectName: "displayText"
            parent: control
            x: control.leftPadding + 3
            y: control.topPadding + 2
            width: control.availableWidth - 6
            height: control.availableHeight - 4
            visible: !control.editable
            text: control.displayText
            font: control.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: d.textColor
        }
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: Theme.gInputLineHeight
        color: control.enabled ? Theme.gComboBoxBackgroundEnabled
                               : Theme.gComboBoxBackgroundDisabled
    }

    popup: T.Popup {
        y: control.height
        width: control.width
        implicitHeight: Math.min(list.contentHeight,
                                 control.Window.height - topMargin - bottomMargin)
                        + topPadding + bottomPadding
        padding: 0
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
            T.ScrollIndicator.vertical: Internal.ScrollIndicator {}

            Rectangle {
                objectName: "frame"
                parent: list
                z: 10
                anchors.fill: parent
                color: "transparent"
                border.width: Theme.gPopupBorderWidth
                border.color: Theme.gPopupBorderColor
            }
        }

        background: Rectangle {
            color: "white"
        }
    }
}
