#pragma once

#include <QScrollArea>

// Holds one widget at the size it wants and never less than its least size: a window gets the
// widget's whole size from it, and where the window is given less room than that (a small
// screen), the widget scrolls instead of being drawn cut or over itself.
//
// What scrolls behaves as the user expects of a page: a control that takes the focus from the
// keyboard or the program (Tab, a refusal) is scrolled into sight; the wheel over a list or a
// number box that has not the focus scrolls the page and leaves its value alone; the area
// itself takes no focus.
namespace orv::core {

class FittingScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orv::core
