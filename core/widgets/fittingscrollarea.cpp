#include "core/widgets/fittingscrollarea.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace orv::core {

namespace {

// The scroll areas that hold `w`, the nearest first.
QList<FittingScrollArea*> areasHolding(const QWidget* w)
{
    QList<FittingScrollArea*> areas;
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<FittingScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w))
            areas.push_back(area);
        if (p->isWindow())
            break;
    }
    return areas;
}

// A box whose value the wheel turns: a list or a number box, or the text line inside one.
QWidget* valueBox(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    for (int depth = 0; w && depth < 2; ++depth, w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
    }
    return nullptr;
}

// Scrolls `area` so that the whole of `w` shows, with a little of what surrounds it; a control
// larger than the room (a long list, a grid) shows where its own focus is, as Qt places it.
void bringIntoSight(FittingScrollArea& area, QWidget& w)
{
    if (!w.isVisible() || !area.widget())
        return;
    const QRect place(w.mapTo(area.widget(), QPoint(0, 0)), w.size());
    const QSize room = area.viewport()->size();
    if (place.width() > room.width() || place.height() > room.height()) {
        area.ensureWidgetVisible(&w);
        return;
    }
    constexpr int kAround = 8;
    const int x = std::min(place.width() / 2 + kAround, room.width() / 2);
    const int y = std::min(place.height() / 2 + kAround, room.height() / 2);
    area.ensureVisible(place.center().x(), place.center().y(), x, y);
}

// One watcher for the whole application: the boxes and fields of a page are made and remade by
// the forms at any time, and each must behave the same in every scrolling page.
class PageWatcher final : public QObject {
public:
    static void ensure()
    {
        static QPointer<PageWatcher> watcher;
        if (!watcher && qApp) {
            watcher = new PageWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // The wheel would give such a box the focus before its turn is judged: in a scrolling
            // page it takes the focus by click and Tab only.
            if (auto* box = valueBox(watched);
                box && box == watched && box->focusPolicy() == Qt::WheelFocus && !areasHolding(box).isEmpty())
                box->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            if (auto* box = valueBox(watched); box && !box->hasFocus()) {
                const QList<FittingScrollArea*> areas = areasHolding(box);
                if (!areas.isEmpty()) {
                    QCoreApplication::sendEvent(areas.front()->viewport(), event);
                    return true;
                }
            }
            break;
        case QEvent::FocusIn:
            // What the user clicks he sees already; what Tab or a refusal puts the focus in may
            // lie below the fold. Once the page a refusal chose is laid out.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
                if (auto* w = qobject_cast<QWidget*>(watched); w && !areasHolding(w).isEmpty()) {
                    QTimer::singleShot(0, w, [w] {
                        for (FittingScrollArea* area : areasHolding(w))
                            bringIntoSight(*area, *w);
                    });
                }
            }
            break;
        default: break;
        }
        return false;
    }

private:
    using QObject::QObject;
};

} // namespace

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Tab passes through to the controls it holds: the area itself is nothing to type into.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(content);
    // The content's wishes change as its pages fill; the window's layout must hear of it.
    content->installEventFilter(this);
    PageWatcher::ensure();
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
