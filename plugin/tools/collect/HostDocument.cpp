/*
 * Small helpers over the host's suites for the current document and art names, plus ASCII
 * lower-casing for comparing text.
 */
#include "plugin/tools/collect/HostDocument.h"

#include "plugin/core/Exception.h"

#include <algorithm>
#include <cctype>

namespace Collect {

std::string lowered(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII UTF-8 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string artName(sdk::ArtHandle art)
{
    ai::UnicodeString name;
    sdk::suites().art->getArtName(art, &name, nullptr);
    return name.toUtf8();
}

void activate(sdk::DocumentHandle document, const char *description)
{
    checkError(description, sdk::suites().documentList->activateDocument(document, true));
}

sdk::DocumentHandle currentDocument()
{
    sdk::DocumentHandle document = nullptr;
    checkError("getting current document", sdk::suites().document->getDocument(&document));
    return document;
}

} // namespace Collect
