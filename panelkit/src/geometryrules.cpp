/*
 * Decides whether a saved window rectangle is still visible enough to reuse, or must be centred.
 */
#include "geometryrules.h"

namespace panelkit {

QRect fitToScreens(const QRect &saved, const QList<QRect> &screens, const QRect &primary)
{
    for (const QRect &screen : screens) {
        const QRect overlap = screen.intersected(saved);
        // An overlap of 50 by 50 is not enough, 51 by 50 is.
        if (qint64(overlap.width()) * overlap.height() > 2500)
            return saved;
    }
    QRect moved = saved;
    moved.moveTo((primary.left() + primary.right()) / 2 - (saved.right() - saved.left()) / 2,
                 (primary.top() + primary.bottom()) / 2 - (saved.bottom() - saved.top()) / 2);
    return moved;
}

} // namespace panelkit
