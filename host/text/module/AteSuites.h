#pragma once

#include "host/text/Font.h"

#include "ate/Suites.h"

namespace host {
class SuiteRegistry;
}

namespace host::text {

// Offers the host's text-engine suite tables (those the plug-in calls; the others stay without
// functions).
void offerAteSuites(::host::SuiteRegistry &registry);

// Font references of the text engine are the host's catalog entries.
sdk::ate::FontRef fontRef(FontKey key);
// The face behind a font reference, or ai::Error(kBadHandleError).
FontKey fontOf(sdk::ate::FontRef ref);

} // namespace host::text
