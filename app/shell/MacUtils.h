#pragma once

class QWidget;

// Window adjustments that only the macOS window system needs; nothing to do elsewhere.
namespace MacUtils {

// Keeps the system from adding a tab bar and tab menu items to the window.
void disableShowTabBar(QWidget *window);
// Makes the window draw in the sRGB colour space.
void fixWindowColorProfile(QWidget *window);

} // namespace MacUtils
