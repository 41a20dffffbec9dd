// The text-engine wrapper classes. Their failures are thrown as ai::Error (a std::exception
// carrying the host's code).
#pragma once

#include "ate/Features.h"
#include "ate/TextFrame.h"
#include "ate/TextRange.h"
