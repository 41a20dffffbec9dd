#pragma once

// Symbols of libpanelkit that its users may reach; everything else stays hidden.
#define PANELKIT_EXPORT __attribute__((visibility("default")))
