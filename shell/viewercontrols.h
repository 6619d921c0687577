#pragma once

#include <QFont>
#include <QStyle>
#include <QString>

class QCheckBox;
class QToolButton;
class QWidget;

// The small controls the console and the bus viewers share: picture buttons, named boxes and
// the font of their line lists.
namespace orv::shell {

QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool ticked);

// The fixed-pitch font the console and the viewers show gateway lines in.
QFont frameFont();

} // namespace orv::shell
