#pragma once

#include <QStyle>
#include <QString>

class QCheckBox;
class QToolButton;
class QWidget;

// The small controls the console and the bus viewers share: picture buttons and named boxes.
namespace orv::shell {

QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool ticked);

} // namespace orv::shell
