#include "core/widgets/elidinglabel.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace orv::core {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // The room beside it decides its width, never its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidingLabel::setFullText(const QString& text)
{
    setText(text);
    setToolTip(text);
}

QString ElidingLabel::shownText() const
{
    QString line = text();
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fontMetrics().elidedText(line, Qt::ElideRight, std::max(0, contentsRect().width()));
}

int ElidingLabel::lineHeight() const
{
    const QMargins m = contentsMargins();
    return fontMetrics().height() + m.top() + m.bottom() + 2 * margin();
}

QSize ElidingLabel::sizeHint() const
{
    return {QLabel::sizeHint().width(), lineHeight()};
}

QSize ElidingLabel::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 8, lineHeight()};
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the frame, if any
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

} // namespace orv::core
