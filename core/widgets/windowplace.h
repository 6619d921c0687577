#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Window positions: designed measures in twips, the four child windows' places kept in the
// program settings ([GUI], in twips) from one run to the next.
namespace orv::core {

class Settings;

// A rectangle given in twips, in pixels.
QRect twipsRect(int left, int top, int width, int height);

// Moves a window to the middle of the screen it is on.
void centreOnScreen(QWidget& window);

// Places the window at [GUI] name.left/.top/.width/.height (defaults 0, 0, 8000, 8000 twips).
void RestauraVentana(QWidget& window, const QString& name, const Settings& settings);

// Stores the window's place under [GUI] when it is neither minimised nor maximised. False
// when a write failed (the settings access has reported it) or nothing was stored.
bool GuardaVentana(const QWidget& window, const QString& name, const Settings& settings);

} // namespace orv::core
