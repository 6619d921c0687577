/*
 * Sets Qt's wait override cursor while an instance lives; nested instances stack and unwind in
 * order.
 */
#include "core/widgets/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace orv::core {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace orv::core
