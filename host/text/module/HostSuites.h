#pragma once

namespace host {
class SuiteRegistry;
}

namespace quillset::host::text {

// Offers the text module's general suites: AI Text Frame and AI Font (the AIATE Paint Suite
// comes with the document's colours, see PaintSuite).
void offerTextFrameAndFontSuites(::host::SuiteRegistry &registry);

} // namespace quillset::host::text
