/*
 * Returns the version that setProgramNames stores in QCoreApplication.
 */
#include "AboutPresenter.h"

#include <QCoreApplication>

QString AboutPresenter::version() const
{
    return QCoreApplication::applicationVersion();
}
