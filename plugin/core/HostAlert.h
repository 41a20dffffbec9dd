#pragma once

#include <string>

// Shows the host's error alert with `text` (platform encoding). Main thread only; never throws.
void showHostErrorAlert(const std::string &text);
