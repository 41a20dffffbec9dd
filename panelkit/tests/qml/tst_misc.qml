import QtQuick 2.9
import QtTest 1.2
import PanelkitTest 1.0
import TesselUI 2.1
import TesselUI.Composite 2.1

Item {
    id: root
    width: 400
    height: 400

    Component {
        id: progressComponent
        ProgressBar {
            width: 300
        }
    }
    Component {
        id: customComponent
        CustomEditableComboBox {
            width: 200
        }
    }
    Component {
        id: labelComboComponent
        LabelComboBox {
            width: 240
            title: "Mode"
        }
    }
    Component {
        id: labelWellComponent
        LabelColorWell {
            width: 240
            title: "Colour"
        }
    }
    Component {
        id: modelComponent
        SyncModel {}
    }

    TestCase {
        name: "Misc21"
        when: windowShown

        function test_determinateIndicatorFollowsPosition() {
            var bar = createTemporaryObject(progressComponent, root, { value: 0.25 })
            var indicator = findChild(bar, "indicator")
            compare(indicator.x, 0)
            compare(indicator.width, bar.availableWidth * 0.25)
        }

        function test_indeterminateIndicatorRunsAcrossAndStops() {
            var bar = createTemporaryObject(progressComponent, root, { indeterminate: true })
            var indicator = findChild(bar, "indicator")
            compare(indicator.width, bar.availableWidth * 0.35)
            verify(indicator.x < 0)
            tryVerify(function () { return indicator.x > bar.availableWidth / 4 }, 2000)
            tryVerify(function () { return indicator.x >= bar.availableWidth }, 3000)
            tryVerify(function () { return indicator.x < 0 }, 2000)
            bar.indeterminate = false
            compare(indicator.x, 0)
        }

        function test_customComboAsksForMenu() {
            var combo = createTemporaryObject(customComponent, root)
            var positions = []
            combo.aboutToShowMenu.connect(function (pos) { positions.push(pos) })
            var button = findChild(combo, "menuButton")
            mouseClick(button)
            compare(positions.length, 1)
            var corner = button.mapToGlobal(0, button.height)
            compare(positions[0].x, corner.x)
            compare(positions[0].y, corner.y)
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(positions.length, 2)
            compare(positions[1].y, combo.mapToGlobal(0, combo.height).y)
            compare(combo.rightPadding, 32)
        }

        function test_labelComboBoxPassesSyncThrough() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("index", 1)
            var row = createTemporaryObject(labelComboComponent, root, {
                model: ["A", "B"], syncSource: model, syncProperty: "index" })
            wait(0)
            compare(row.currentIndex, 1)
            compare(row.comboBox.y, row.label.height + row.spacing)
            compare(row.comboBox.width, 240)
            var activated = []
            row.activated.connect(function (index) { activated.push(index) })
            row.comboBox.forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(model.index, 0)
            compare(activated, [0])
        }

        function test_labelColorWellSitsAtRightEnd() {
            var model = createTemporaryObject(modelComponent, root)
            model.change("value", "#102030")
            var row = createTemporaryObject(labelWellComponent, root, {
                syncSource: model, syncProperty: "value" })
            verify(Qt.colorEqual(row.color, "#102030"))
            compare(row.colorWell.x + row.colorWell.width, row.width)
            compare(row.implicitHeight, 24)
        }
    }
}
