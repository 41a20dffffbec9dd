#pragma once

namespace S2A {

// The menu command "Convert Selection to Artboards...": reads the selection, runs the dialog and
// keeps or rolls back the artboards it made. Shows any failure in the host's alert.
void selection2artboards();

} // namespace S2A
