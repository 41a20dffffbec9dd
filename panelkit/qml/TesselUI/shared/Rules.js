// The rules that the generations of TesselUI share: acceptance and sync of text fields, reading,
// clamping and stepping numbers, the combo box's tool tips and sync, and the file picker's file
// names and dropped URLs. Each generation passes what makes it differ as `rules`:
// - comma: a comma is read as the decimal point;
// - refused: what a validator gives for a text it refuses ("" or undefined);
// - numberAsText: with precision -1 the validator gives the number as a text, not the number;
// - loose: comparisons with the model are loose (==), not strict (===).
.pragma library

// --- Sync ----------------------------------------------------------------------------------

function differs(a, b, loose) {
    return loose ? a != b : a !== b
}

// Writes `value` to the property that `control` is bound to, when it differs from what is there.
function syncWrite(control, value, loose) {
    if (control.syncBound && differs(control.syncSource[control.syncProperty], value, loose))
        control.syncSource[control.syncProperty] = value
}

// The value of a control's bound property, undefined while syncSource or syncProperty is missing.
function boundValue(source, property) {
    return source !== undefined && source !== null && property !== "" ? source[property]
                                                                       : undefined
}

// Model to control: `property` of `control` takes syncValue when it differs (`same` compares,
// strictly by default), without writing it back.
function takeSyncValue(control, property, same) {
    var value = control.syncValue
    if (value !== undefined && !(same ? same(value, control[property]) : value === control[property]))
        control[property] = value
}

// Control to model: writes `value` to the bound property when it differs from what is there.
function giveSyncValue(control, value, same) {
    if (control.syncValue === undefined)
        return
    var current = control.syncSource[control.syncProperty]
    if (!(same ? same(current, value) : current === value))
        control.syncSource[control.syncProperty] = value
}

// A click on a colour well: the colour dialog of `ui` opens on the well's colour, and the well
// takes what the user chooses.
function chooseColor(well, ui) {
    var chosen = ui.openColorDialog(well.color)
    if (chosen !== undefined)
        well.color = chosen
}

// Colours compare by their value, whatever their notation.
function sameColor(a, b) {
    return String(Qt.darker(a, 1.0)) === String(Qt.darker(b, 1.0))
}

// A theme font with every attribute but the bold flag: a bold theme font stays bold through its
// weight.
function themeFont(font) {
    return Qt.font({ family: font.family, italic: font.italic, underline: font.underline,
                     pixelSize: font.pixelSize, weight: font.weight, overline: font.overline,
                     strikeout: font.strikeout, capitalization: font.capitalization,
                     letterSpacing: font.letterSpacing, wordSpacing: font.wordSpacing,
                     hintingPreference: font.hintingPreference })
}

// --- Text fields -----------------------------------------------------------------------------

function isAccepted(result, rules) {
    return rules.refused === undefined ? result !== undefined : !!result
}

// accept(text) of a text field: without a validator function, or for the text already accepted
// and shown, `trivial` (the text itself when undefined); otherwise the validator's result, which
// becomes the accepted text and the text when the generation takes it.
function accept(field, value, rules, trivial) {
    if (typeof field.acceptValidator !== "function"
            || (value === field.acceptedText && value === field.text))
        return trivial === undefined ? value : trivial
    var result = field.acceptValidator(value)
    if (isAccepted(result, rules))
        field.setAccepted(String(result))
    return result
}

// Focus: gained by Tab or Backtab, the text is selected on the next pass of the event loop; lost,
// the selection goes and, with `acceptOnLeave`, the field accepts what it shows.
function focusChanged(field, acceptOnLeave) {
    if (field.activeFocus) {
        if ((field.focusReason === Qt.TabFocusReason || field.focusReason === Qt.BacktabFocusReason)
                && field.selectedText === "")
            Qt.callLater(field.selectAll)
    } else {
        field.deselect()
        if (acceptOnLeave)
            field.accepted()
    }
}

// --- Numbers ---------------------------------------------------------------------------------

// `value` as a number, NaN when it is none: both parseFloat and Number must read it, "" is none.
function parseNumber(value, comma) {
    if (value === undefined || value === null || value === "")
        return NaN
    var text = String(value)
    if (comma)
        text = text.replace(",", ".")
    if (isNaN(parseFloat(text)) || isNaN(Number(text)))
        return NaN
    return Number(text)
}

// The validator of a numeric field: `value` clamped to [from, to] (unless `unbounded`) and written
// with `precision` decimals (as it is with -1), or rules.refused when it is no number.
function validateNumber(field, value, unbounded, rules) {
    var number = parseNumber(value, rules.comma)
    if (isNaN(number))
        return rules.refused
    if (!unbounded)
        number = Math.min(Math.max(number, field.from), field.to)
    if (field.precision >= 0)
        return number.toFixed(field.precision)
    return rules.numberAsText ? String(number) : number
}

// One step up (1) or down (-1): `step`, or one unit of the last decimal when it is -1.
function stepNumber(field, direction, rules) {
    var size = field.step !== -1 ? field.step
                                 : (field.precision > 0 ? Math.pow(10, -field.precision) : 1)
    var current = validateNumber(field, field.text, false, rules)
    if (current === rules.refused)
        current = field.acceptedText
    var number = Math.min(Math.max(Number(current) + direction * size, field.from), field.to)
    var result = validateNumber(field, number, false, rules)
    if (result !== rules.refused)
        field.setAccepted(String(result))
}

// Field to model for a numeric field: the number shown divided by syncValueScale, on every
// keystroke when there is no validator function, else on acceptance.
function writeTypedNumber(field) {
    if (typeof field.acceptValidator !== "function")
        field.syncWrite(Number(field.text) / field.syncValueScale)
}
function writeAcceptedNumber(field) {
    if (field.acceptedText !== "")
        field.syncWrite(Number(field.acceptedText) / field.syncValueScale)
}

// --- Combo boxes -----------------------------------------------------------------------------

function entryText(entry, role) {
    if (entry === undefined || entry === null)
        return ""
    return role ? (entry[role] === undefined ? "" : String(entry[role])) : String(entry)
}

function modelEntry(model, index) {
    if (Array.isArray(model))
        return model[index]
    if (model && typeof model.get === "function")
        return model.get(index)
    return undefined
}

// The tool tip of row `index` of `box`, "" when there is none: toolTipModel[index] (or its
// toolTipRole member), else the toolTipRole member of the model entry.
function toolTipOf(box, index, entry) {
    if (index < 0)
        return ""
    if (box.toolTipModel !== undefined && box.toolTipModel !== null
            && box.toolTipModel[index] !== undefined)
        return entryText(box.toolTipModel[index], box.toolTipRole)
    if (box.toolTipRole)
        return entryText(entry, box.toolTipRole)
    return ""
}

// Model to box: an editable box shows the model's text (choosing its row when there is one), a
// non-editable one takes the model's index.
function applyComboValue(box, value, loose) {
    if (value === undefined)
        return
    if (box.editable) {
        if (differs(box.editText, value, loose)) {
            var index = box.find(String(value), Qt.MatchExactly)
            if (index >= 0)
                box.currentIndex = index
            else
                box.editText = value
        }
    } else if (differs(box.currentIndex, value, loose)) {
        box.currentIndex = value
    }
}

function writeComboValue(box, value, loose) {
    if (differs(box.syncSource[box.syncProperty], value, loose))
        box.syncSource[box.syncProperty] = value
}

// --- Files -----------------------------------------------------------------------------------

function fileName(path) {
    var slashed = String(path).replace(/\\/g, "/")
    return slashed.substring(slashed.lastIndexOf("/") + 1)
}

// A dropped or chosen URL as a local path, percent-decoded.
function localPath(url, os) {
    var text = String(url)
    if (text.indexOf("file::") === 0)
        text = text.substring(5)
    else if (os === "windows" && text.indexOf("file:///") === 0)
        text = text.substring(8).replace(/\//g, "\\")
    else if (text.indexOf("file://") === 0)
        text = text.substring(7)
    return decodeURIComponent(text)
}

// Whether a drop of `urls` is one file with one of the `extensions` (any case).
function acceptsDrop(urls, extensions) {
    if (!urls || urls.length !== 1)
        return false
    var name = fileName(urls[0])
    var dot = name.lastIndexOf(".")
    if (dot < 0)
        return false
    var extension = name.substring(dot + 1).toLowerCase()
    for (var i = 0; i < extensions.length; ++i) {
        if (String(extensions[i]).toLowerCase() === extension)
            return true
    }
    return false
}

// Each extension of the file dialog's filters (a name followed by extensions) once.
function extensionsOf(filters) {
    var result = []
    filters = filters || []
    for (var i = 0; i < filters.length; ++i) {
        for (var j = 1; j < filters[i].length; ++j) {
            if (result.indexOf(filters[i][j]) < 0)
                result.push(filters[i][j])
        }
    }
    return result
}
