import QtQuick 2.9
import QtQuick.Controls 2.2
import QtTest 1.2
import PanelkitTest 1.0
import TesselUI 2.1

Item {
    id: root
    width: 400
    height: 400

    Component {
        id: comboComponent
        ComboBox {
            width: 150
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "ComboBox21"
        when: windowShown

        function test_boundIndexIsShownAndWritten() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("index", 2)
            var combo = createTemporaryObject(comboComponent, root, {
                model: ["Red", "Green", "Blue"], syncSource: model, syncProperty: "index" })
            wait(0) // a model set at creation is guarded for one pass like any other
            compare(combo.currentIndex, 2)
            compare(combo.displayText, "Blue")
            compare(model.writes, 0)
            model.change("index", 0)
            compare(combo.currentIndex, 0)
            compare(model.writes, 0)
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(combo.currentIndex, 1)
            compare(model.index, 1)
            compare(model.writes, 1)
        }

        function test_replacingModelKeepsControllerIndex() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("index", 1)
            var combo = createTemporaryObject(comboComponent, root, {
                model: ["A", "B", "C"], syncSource: model, syncProperty: "index" })
            compare(combo.currentIndex, 1)
            combo.model = ["X", "Y", "Z", "W"]
            tryCompare(combo, "currentIndex", 1)
            compare(model.index, 1)
            compare(model.writes, 0)
        }

        function test_editableShowsUnknownValueAsEditText() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("value", "Magenta")
            var combo = createTemporaryObject(comboComponent, root, {
                editable: true, model: ["Red", "Green"], syncSource: model,
                syncProperty: "value" })
            compare(combo.editText, "Magenta")
            wait(0)
            model.change("value", "Green")
            compare(combo.currentIndex, 1)
            compare(combo.editText, "Green")
            compare(model.writes, 0)
        }

        function test_editableWritesTypedTextOnReturn() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("value", "Red")
            var combo = createTemporaryObject(comboComponent, root, {
                editable: true, model: ["Red", "Green"], syncSource: model,
                syncProperty: "value" })
            combo.contentItem.forceActiveFocus()
            combo.contentItem.selectAll()
            keyClick(Qt.Key_T)
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_L)
            keyClick(Qt.Key_Return)
            compare(model.value, "teal")
        }

        function test_popupMarksCurrentRow() {
            var combo = createTemporaryObject(comboComponent, root, {
                model: ["One", "Two", "Three"], currentIndex: 1 })
            combo.popup.open()
            tryCompare(combo.popup, "opened", true)
            verify(combo.popup.height > 24)
            compare(combo.popup.y, combo.height)
            combo.popup.close()
        }

        function test_toolTipsFromToolTipModel() {
            var combo = createTemporaryObject(comboComponent, root, {
                model: ["a.png", "b.png"], toolTipModel: ["/x/a.png", "/y/b.png"],
                currentIndex: 1 })
            compare(combo.ToolTip.text, "/y/b.png")
            combo.currentIndex = -1
            compare(combo.ToolTip.text, "")
        }
    }
}
