/*
 * Builds the small Qt controls the viewers share and puts viewer windows into a multiple-document
 * area. Each control is parented to the given widget, which then owns it, and is named from a
 * Latin-1 string. showInArea finds the newest child window still shown before it adds the new one,
 * so placeChildWindow can cascade from it, and only then shows the new window. placedWindow gives
 * the frame that a viewer is really moved and sized by.
 */
#include "shell/viewercontrols.h"

#include "core/widgets/windowplace.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace orv::shell {

QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    // The picture says nothing to a screen reader: the button is named by its tooltip.
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool ticked)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(ticked);
    return c;
}

QFont frameFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QMdiSubWindow* showInArea(QMdiArea& area, QWidget* widget, const QString& name, const core::Settings& settings)
{
    QMdiSubWindow* previous = nullptr;
    const QList<QMdiSubWindow*> shown = area.subWindowList(QMdiArea::CreationOrder);
    // Going backwards through creation order, the first window that is not hidden is the newest
    // one shown. Hidden child windows are passed over, and previous stays null when none is shown.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (!(*it)->isHidden()) {
            previous = *it;
            break;
        }
    }
    QMdiSubWindow* sub = area.addSubWindow(widget);
    sub->setWindowIcon(area.window()->windowIcon());
    core::placeChildWindow(*sub, name, settings, previous, area.viewport()->size());
    sub->show();
    return sub;
}

QWidget& placedWindow(QWidget& viewer)
{
    // A viewer outside an area has some other parent or none at all, and then the cast yields
    // null.
    auto* sub = qobject_cast<QMdiSubWindow*>(viewer.parentWidget());
    return sub ? static_cast<QWidget&>(*sub) : viewer;
}

} // namespace orv::shell
