// TextField of TesselUI 2.1: a one-line dark text input with acceptance.
// - acceptValidator: a function from a text to the accepted text, undefined when the text is not
//   acceptable; by default every text is accepted as it is. acceptedText: the last accepted text.
// - Return, Enter and losing the focus accept the text; a refused text reverts to acceptedText.
// - Sync: bound through syncSource and syncProperty, the field shows the model value (through the
//   validator) and writes back what it accepts; without a validator function every text change.
// - flat: no border, and the accent colour while hovered. placeholderTextColor: the placeholder's.
// Derived controls replace the handlers syncRead, syncValueHandler, syncTextHandler and
// syncAcceptedTextHandler (null skips one).
import QtQuick 2.9
import QtQuick.Templates 2.2 as T
import TesselUI 2.1
import "../1.0" as Internal
import "../shared/Rules.js" as Rules

T.TextField {
    id: control

    property var acceptValidator: function (value) { return value }
    readonly property string acceptedText: d.acceptedText
    property bool flat: false
    property alias placeholderTextColor: placeholder.color

    property var syncSource
    property string syncProperty
    readonly property bool syncBound: syncSource !== undefined && syncSource !== null
                                      && syncProperty !== ""
    readonly property var syncValue: syncBound && typeof syncRead === "function"
                                     ? syncRead(syncSource[syncProperty]) : undefined

    // The model value as the field reads it.
    property var syncRead: function (value) {
        return typeof control.acceptValidator === "function" ? control.acceptValidator(value)
                                                              : value
    }
    // Model to field.
    property var syncValueHandler: function () {
        if (control.syncValue !== undefined)
            control.showSilently(String(control.syncValue))
    }
    // Field to model, on every text change.
    property var syncTextHandler: function () {
        if (typeof control.acceptValidator !== "function")
            control.syncWrite(control.text)
    }
    // Field to model, on acceptance.
    property var syncAcceptedTextHandler: function () {
        if (control.acceptedText !== control.syncValue)
            control.syncWrite(control.acceptedText)
    }

    // Writes `value` to the bound property when it differs from what is there.
    function syncWrite(value) {
        Rules.syncWrite(control, value, false)
    }
    // Sets the text and acceptedText without writing them back.
    function showSilently(value) {
        d.silent = true
        d.acceptedText = value
        text = value
        d.silent = false
    }
    // Makes `value` the accepted text and the text.
    function setAccepted(value) {
        d.acceptedText = value
        text = value
    }
    function accept(value) {
        return Rules.accept(control, value, { refused: undefined })
    }

    implicitWidth: Math.max(background ? background.implicitWidth : 0,
                            (length > 0 ? contentWidth : placeholder.implicitWidth)
                            + leftPadding + rightPadding)
    implicitHeight: 24
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    hoverEnabled: true
    selectByMouse: true
    persistentSelection: true
    font.family: Theme.availableFontName(["Arial"]) || Qt.application.font.family
    font.pixelSize: 12
    verticalAlignment: TextInput.AlignVCenter
    color: !enabled ? "#BABCC2"
                    : (flat && hovered && !activeFocus) ? Theme.gTextFieldFlatTextColor : "white"
    selectionColor: activeFocus ? Theme.gSelectionBackgroundColor : "#DDD"
    selectedTextColor: activeFocus ? Theme.gSelectionTextColor : Theme.gLabelColor

    onAccepted: d.acceptCurrent()
    onAcceptValidatorChanged: d.acceptCurrent()
    onActiveFocusChanged: Rules.focusChanged(control, true)
    onSyncValueChanged: if (syncValueHandler) syncValueHandler()
    onTextChanged: if (!d.silent && syncBound && syncTextHandler) syncTextHandler()
    onAcceptedTextChanged: {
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
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: "#C8CACF"
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        visible: !control.length && !control.preeditText
                 && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    Internal.TextContextMenu {
        target: control
    }

    background: Rectangle {
        implicitWidth: 100
        implicitHeight: 24
        radius: 4
        border.width: control.flat ? 0 : 1
        border.color: "#ECEEF2"
    }
}
