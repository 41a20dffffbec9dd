// TextField of TesselUI 1.0: a square light input line with acceptance; also the editor of the
// 2.0 ComboBox.
// - acceptValidator: a function from a text to the accepted text; an empty result refuses it.
//   acceptedText: the last accepted text; the text follows it whenever it changes.
// - Return, Enter and losing the focus accept the text; a refused text reverts to acceptedText.
// - Sync: bound through syncSource and syncProperty (loose comparisons), the field shows the
//   model value and writes back acceptedText, or every text change without a validator.
// Derived controls replace the handlers syncRead, syncValueHandler, syncTextHandler and
// syncAcceptedTextHandler (null skips one). The signal ignored() is for derived controls.
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 1.0
import "../shared/Rules.js" as Rules

T.TextField {
    id: control

    property var acceptValidator
    readonly property string acceptedText: d.acceptedText

    property var syncSource
    property string syncProperty
    readonly property bool syncBound: syncSource !== undefined && syncSource !== null
                                      && syncProperty !== ""
    readonly property var syncValue: syncBound && typeof syncRead === "function"
                                     ? syncRead(syncSource[syncProperty]) : undefined

    signal ignored()

    property var syncRead: function (value) {
        return typeof control.acceptValidator === "function" ? control.acceptValidator(value)
                                                              : value
    }
    property var syncValueHandler: function () {
        var value = control.syncValue
        if (value === undefined)
            return
        if (control.text != value)
            control.text = value
        if (typeof control.acceptValidator === "function") {
            d.silent = true
            d.acceptedText = value
            d.silent = false
        }
    }
    property var syncTextHandler: function () {
        if (typeof control.acceptValidator !== "function")
            control.syncWrite(control.text)
    }
    property var syncAcceptedTextHandler: function () {
        if (control.acceptedText != control.syncValue)
            control.syncWrite(control.acceptedText)
    }

    function syncWrite(value) {
        Rules.syncWrite(control, value, true)
    }
    function setAccepted(value) {
        d.acceptedText = value
        text = value
    }
    function accept(value) {
        return Rules.accept(control, value, { refused: "" }, true)
    }

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(background ? background.implicitHeight : 0,
                             contentHeight + topPadding + bottomPadding)
    leftPadding: 3
    rightPadding: 3
    topPadding: 2
    bottomPadding: 2
    selectByMouse: true
    font: Rules.themeFont(Theme.gInputLineFont)
    color: enabled ? Theme.gInputLineColorEnabled : Theme.gInputLineColorDisabled
    selectionColor: Theme.gSelectionBackgroundColor
    selectedTextColor: Theme.gSelectionTextColor
    verticalAlignment: TextInput.AlignVCenter

    onAccepted: d.acceptCurrent()
    onAcceptValidatorChanged: d.acceptCurrent()
    onActiveFocusChanged: Rules.focusChanged(control, true)
    onSyncValueChanged: if (syncValueHandler) syncValueHandler()
    onTextChanged: if (syncBound && syncTextHandler) syncTextHandler()
    onAcceptedTextChanged: {
        if (text !== acceptedText)
            text = acceptedText
        if (!d.silent && syncBound && syncAcceptedTextHandler)
            syncAcceptedTextHandler()
    }
    Component.onCompleted: if (syncValueHandler) syncValueHandler()

    QtObject {
        id: d
        property string acceptedText
        property bool silent: false
        function acceptCurrent() {
            if (!control.accept(control.text))
                control.text = acceptedText
        }
    }

    Text {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: Theme.gInputLinePlaceholderColor
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    TextContextMenu {
        target: control
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: Theme.gInputLineHeight
        color: control.enabled ? Theme.gInputLineBackgroundEnabled
                               : Theme.gInputLineBackgroundDisabled
    }
}
