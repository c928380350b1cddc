/*
 * Static helpers that keep at most one wait-cursor override and clear every override level to
 * bring back the arrow.
 */
#include "appcursor.h"

#include <QApplication>
#include <QCursor>

void AppCursor::SetHourglass()
{
    if (QApplication::overrideCursor() == nullptr)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void AppCursor::SetNormal()
{
    while (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
}

bool AppCursor::IsHourglass()
{
    return QApplication::overrideCursor() != nullptr;
}
