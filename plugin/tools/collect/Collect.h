#pragma once

namespace Collect {

// "Collect Resources...": scans the open documents, lets the user pick them in the dialog, asks
// for the target folder, collects and shows it. Shows its own failures; never throws.
void showUI() noexcept;

} // namespace Collect
