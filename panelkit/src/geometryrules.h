#pragma once

#include "panelkit/panelkit_global.h"

#include <QList>
#include <QRect>

namespace panelkit {

// A saved window rectangle as it may be used again: unchanged when some screen shows more than
// 2500 square pixels of it, otherwise moved (same size) to the centre of the primary screen.
PANELKIT_EXPORT QRect fitToScreens(const QRect &saved, const QList<QRect> &screens,
                                   const QRect &primary);

} // namespace panelkit
