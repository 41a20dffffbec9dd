// The document host commands, by topic: document windows and files (DocumentFileCommands.cpp),
// the selection (SelectionCommands.cpp), the art tree, meshes and links (TreeCommands.cpp),
// symbols (SymbolCommands.cpp), artboards, gradients, patterns and swatches
// (ResourceCommands.cpp) and the undo history (HistoryCommands.cpp). What they share is in
// DocumentCommandSupport.h.
#include "host/suites/DocumentCommandSupport.h"

namespace host {

void addDocumentCommands(Commands &commands, DocumentModule &module)
{
    addDocumentFileCommands(commands, module);
    addSelectionCommands(commands, module);
    addTreeCommands(commands, module);
    addSymbolCommands(commands, module);
    addResourceCommands(commands, module);
    addHistoryCommands(commands, module);
}

} // namespace host
