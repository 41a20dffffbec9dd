/*
 * Saves a host state on construction and writes it back on destruction, so nested scopes must
 * unwind in reverse order.
 */
#include "plugin/core/HostScopes.h"

namespace utils {

ContextFlagScope::ContextFlagScope()
{
    sdk::suites().context->setContextFlag(true, &previous);
}

ContextFlagScope::~ContextFlagScope()
{
    sdk::suites().context->setContextFlag(previous, nullptr);
}

ModifiedFlagKeeper::ModifiedFlagKeeper()
{
    // A failed query counts as unmodified.
    if (sdk::suites().document->getDocumentModified(&modified) != sdk::kNoError)
        modified = false;
}

ModifiedFlagKeeper::~ModifiedFlagKeeper()
{
    sdk::suites().document->setDocumentModified(modified);
}

} // namespace utils
