#include "core/widgets/elidinglabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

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

namespace {

// The text on one line: its line breaks drawn as blanks.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString ElidingLabel::shownText() const
{
    return fontMetrics().elidedText(oneLine(text()), Qt::ElideRight, std::max(0, contentsRect().width()));
}

int ElidingLabel::widthShowingWhole(const QString& text) const
{
    // Measured in fractions of a pixel, as the cut is decided, and rounded up.
    const auto advance = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(oneLine(text))));
    return advance + width() - contentsRect().width();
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
