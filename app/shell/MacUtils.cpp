#include "MacUtils.h"

namespace MacUtils {

// On Linux windows have neither tabs nor a per-window colour space.
void disableShowTabBar(QWidget *) {}

void fixWindowColorProfile(QWidget *) {}

} // namespace MacUtils
