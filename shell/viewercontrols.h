#pragma once

#include <QFont>
#include <QStyle>
#include <QString>

class QCheckBox;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class QWidget;

namespace orv::core {
class Settings;
}

// The small controls the console and the bus viewers share: picture buttons, named boxes and
// the font of their line lists.
namespace orv::shell {

QToolButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool ticked);

// The fixed-pitch font the console and the viewers show gateway lines in.
QFont frameFont();

// Adds `widget` to the area as a child window with the program's icon, places it under its
// window name (first use: cascaded from the child window shown last) and shows it.
QMdiSubWindow* showInArea(QMdiArea& area, QWidget* widget, const QString& name, const core::Settings& settings);

// The window a viewer is placed as: its child window in an area, else the viewer itself.
QWidget& placedWindow(QWidget& viewer);

} // namespace orv::shell
