#pragma once

// The document side of the host, installed into a Host: offers the document suites, opens and
// closes the undo context around every host message, tells the host when documents changed,
// gives the flags of the automatic menu enabling and adds the document host commands.

#include <memory>

#include "host/core/Host.h"
#include "host/suites/DocumentHost.h"

namespace host {

class DocumentModule : public MessageObserver
{
public:
    explicit DocumentModule(Host &host);
    ~DocumentModule() override;

    DocumentHost &documents() { return documents_; }

    // The module installed last, or null.
    static DocumentModule *installed();

    void messageStarting(const MessageInfo &info) override;
    void messageFinished(const MessageInfo &info, sdk::ErrorCode result) override;

    // The automatic menu enabling's view of the current document and its selection.
    MenuState menuState() const;

private:
    Host &host_;
    DocumentHost documents_;
};

// The entry host/CMakeLists.txt calls: one DocumentModule for the host, kept until the next
// install (one host per process).
void installSuitesModule(Host &host);

// The document host commands (open, activate, close, save, select, tree, ...).
void addDocumentCommands(Commands &commands, DocumentModule &module);

// What a command left in the open documents ("invoke" says them): the undo steps it added, the
// selections it changed, the documents it wrote.
Host::ChangeProbe undoStepProbe(DocumentModule &module);
Host::ChangeProbe selectionProbe(DocumentModule &module);
Host::ChangeProbe writtenProbe(DocumentModule &module);

} // namespace host
