#include "mainmenubar.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <spdlog/spdlog.h>

namespace panelkit {

void setMainMenuBarEnabled(bool enabled)
{
    QList<QMainWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget))
            windows.append(window);
    }
    if (windows.isEmpty()) {
        spdlog::error("Panelkit: no top level main windows");
        return;
    }
    QMainWindow *target = nullptr;
    for (QMainWindow *window : windows) {
        if (window->isActiveWindow()) {
            target = window;
            break;
        }
    }
    if (!target) {
        spdlog::warn(
            "Panelkit: can't find active top level window, check if we have inactive ones");
        if (windows.size() != 1) {
            spdlog::error("Panelkit: can't find top level window, even inactive");
            return;
        }
        target = windows.front();
    }
    // On Linux a menu bar made here would appear inside the window and push the page down, so a
    // bar that only exists for this switch stays hidden.
    const bool hadBar = target->menuWidget() != nullptr;
    QMenuBar *bar = target->menuBar();
    if (!hadBar)
        bar->setVisible(false);
    bar->setEnabled(enabled);
}

} // namespace panelkit
