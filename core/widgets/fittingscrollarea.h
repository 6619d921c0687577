#pragma once

#include <QScrollArea>

// Holds one widget at the size it wants and never less than its least size: a window gets the
// widget's whole size from it, and where the window is given less room than that (a small
// screen), the widget scrolls instead of being drawn cut or over itself.
namespace orv::core {

class FittingScrollArea : public QScrollArea {
public:
    explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace orv::core
