#include "core/widgets/fittingscrollarea.h"

#include <QEvent>

namespace orv::core {

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
    // The content's wishes change as its pages fill; the window's layout must hear of it.
    content->installEventFilter(this);
}

QSize FittingScrollArea::sizeHint() const
{
    // A plain scroll area asks for no more than a few dozen lines; this one for all it holds.
    return widget() ? widget()->sizeHint().expandedTo(minimumSizeHint()) : QScrollArea::sizeHint();
}

QSize FittingScrollArea::minimumSizeHint() const
{
    return widget() ? widget()->minimumSizeHint().expandedTo(widget()->minimumSize()) : QScrollArea::minimumSizeHint();
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace orv::core
