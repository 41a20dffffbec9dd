import QtQuick 2.9
import QtTest 1.2
import PanelkitTest 1.0
import TesselUI 2.1

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: checkComponent
        CheckBox {
            width: 150
        }
    }
    Component {
        id: classicComponent
        ClassicCheckBox {
            width: 150
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "CheckBoxes21"
        when: windowShown

        function test_followsModelWithoutWritingBack_data() {
            return [ { tag: "switch", component: checkComponent },
                     { tag: "classic", component: classicComponent } ]
        }
        function test_followsModelWithoutWritingBack(data) {
            var model = createTemporaryObject(modelComponent, root)
            model.change("flag", true)
            var box = createTemporaryObject(data.component, root,
                                            { syncSource: model, syncProperty: "flag" })
            verify(box.checked)
            model.change("flag", false)
            verify(!box.checked)
            model.change("flag", true)
            verify(box.checked)
            compare(model.writes, 0)
            mouseClick(box)
            verify(!box.checked)
            compare(model.flag, false)
            compare(model.writes, 1)
        }

        function test_unboundWritesNothing() {
            var model = createTemporaryObject(modelComponent, root)
            var box = createTemporaryObject(checkComponent, root,
                                            { syncSource: model, syncProperty: "" })
            mouseClick(box)
            verify(box.checked)
            compare(model.writes, 0)
        }

        function test_knobPosition_data() {
            return [ { tag: "unchecked", state: Qt.Unchecked, x: 2, bar: 0 },
                     { tag: "partially", state: Qt.PartiallyChecked, x: 6, bar: 1 },
                     { tag: "checked", state: Qt.Checked, x: 10, bar: 0 } ]
        }
        function test_knobPosition(data) {
            var box = createTemporaryObject(checkComponent, root, { tristate: true })
            box.checkState = data.state
            var knob = findChild(box.indicator, "knob")
            tryCompare(knob, "x", data.x)
            tryCompare(findChild(box.indicator, "partialBar"), "opacity", data.bar)
        }

        function test_switchSitsAtRightEnd() {
            var box = createTemporaryObject(checkComponent, root, { text: "On" })
            compare(box.indicator.x, box.width - 20)
            compare(box.implicitHeight, 12)
        }

        function test_classicMarks() {
            var box = createTemporaryObject(classicComponent, root, { tristate: true })
            var check = findChild(box.indicator, "checkMark")
            var partial = findChild(box.indicator, "partialMark")
            box.checkState = Qt.Checked
            verify(check.visible)
            verify(!partial.visible)
            compare(check.status, Image.Ready)
            compare(check.sourceSize, Qt.size(10, 9))
            box.checkState = Qt.PartiallyChecked
            verify(!check.visible)
            verify(partial.visible)
            box.inverted = true
            box.checkState = Qt.Checked
            verify(String(check.source).indexOf("classic-checkbox-check-orange.png") >= 0)
        }
    }
}
