/*
 * Stores the three texts, which have no setters, matching their CONSTANT properties.
 */
#include "BaseController.h"

BaseController::BaseController(const QString &title, const QString &icon, const QString &qml)
    : m_title(title)
    , m_icon(icon)
    , m_qml(qml)
{}
