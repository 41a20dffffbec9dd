import QtQuick 2.9
import QtTest 1.2
import PanelkitTest 1.0
import TesselUI 2.1

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: fieldComponent
        TextField {
            width: 200
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "TextField21"
        when: windowShown

        function makeBound(text) {
            var model = createTemporaryObject(modelComponent, root)
            model.change("text", text)
            var field = createTemporaryObject(fieldComponent, root,
                                              { syncSource: model, syncProperty: "text" })
            return { model: model, field: field }
        }

        function test_showsModelValueWithoutWritingIt() {
            var t = makeBound("start")
            compare(t.field.text, "start")
            compare(t.field.acceptedText, "start")
            compare(t.field.syncValue, "start")
            t.model.change("text", "from code")
            compare(t.field.text, "from code")
            compare(t.model.writes, 0)
        }

        function test_writesOnlyOnReturn() {
            var t = makeBound("")
            t.field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(t.field.text, "ab")
            compare(t.model.writes, 0)
            keyClick(Qt.Key_Return)
            compare(t.model.text, "ab")
            compare(t.model.writes, 1)
        }

        function test_writesOnceOnFocusLoss() {
            var t = makeBound("")
            var other = createTemporaryObject(fieldComponent, root, { y: 50 })
            t.field.forceActiveFocus()
            keyClick(Qt.Key_X)
            compare(t.model.writes, 0)
            other.forceActiveFocus()
            compare(t.model.text, "x")
            compare(t.model.writes, 1)
        }

        function test_validatorRefusalRevertsText() {
            var t = makeBound("7")
            t.field.acceptValidator = function (text) {
                return /^[0-9]+$/.test(text) ? text : undefined
            }
            t.field.forceActiveFocus()
            t.field.selectAll()
            keyClick(Qt.Key_Q)
            keyClick(Qt.Key_Return)
            compare(t.field.text, "7")
            compare(t.model.text, "7")
            compare(t.model.writes, 0)
        }

        function test_withoutValidatorEveryKeyIsWritten() {
            var t = makeBound("")
            t.field.acceptValidator = undefined
            t.field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(t.model.text, "ab")
            compare(t.model.writes, 2)
        }

        function test_missingSyncPropertyNeitherReadsNorWrites() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("text", "model")
            var field = createTemporaryObject(fieldComponent, root, { syncSource: model })
            compare(field.syncValue, undefined)
            compare(field.text, "")
            field.forceActiveFocus()
            keyClick(Qt.Key_Z)
            keyClick(Qt.Key_Return)
            compare(model.text, "model")
            compare(model.writes, 0)
        }

        function test_tabSelectsAll() {
            var first = createTemporaryObject(fieldComponent, root)
            var second = createTemporaryObject(fieldComponent, root, { y: 40, text: "hello" })
            first.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(second.activeFocus)
            tryCompare(second, "selectedText", "hello")
        }
    }
}
