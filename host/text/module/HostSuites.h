#pragma once

namespace host {
class SuiteRegistry;
}

namespace host::text {

// Offers the text module's general suites: AI Text Frame, AI Font and AIATE Paint.
void offerTextFrameAndFontSuites(::host::SuiteRegistry &registry);

} // namespace host::text
