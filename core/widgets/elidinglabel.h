#pragma once

#include <QLabel>

// A one-line label of fixed height: a text longer than the label is drawn cut with "..." at
// its end, while text() keeps it whole and the tooltip shows it whole. A long text therefore
// never moves what lies beside or below the label.
namespace orv::core {

class ElidingLabel : public QLabel {
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // Sets the text and the tooltip that shows it whole.
    void setFullText(const QString& text);
    // The text as drawn at the label's present width.
    QString shownText() const;
    // The width at which the label draws `text` whole.
    int widthShowingWhole(const QString& text) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineHeight() const;
};

} // namespace orv::core
