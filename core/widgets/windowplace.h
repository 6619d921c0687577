#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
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

// True when [GUI] holds any of the window's four measures (it has been placed before).
bool hasStoredPlace(const QString& name, const Settings& settings);

// Places a child window: at its stored place when it has one; on first use at the default
// size, one title bar's height down and right of `previous` (the child window shown last), so
// that it never opens exactly over it. Without `previous`, or when the step would leave
// `area` (the size of the space the windows live in), at 0, 0.
void placeChildWindow(QWidget& window, const QString& name, const Settings& settings, const QWidget* previous, const QSize& area);

// `place` moved, and cut where it is larger, so that it lies wholly inside `bounds`: a window
// opened there can be seen and reached whole.
QRect keptInside(const QRect& place, const QRect& bounds);

// What the window manager adds around a top-level window: its frame once the window has been
// shown, before that the sides and the title bar as the style draws them.
QMargins frameOf(const QWidget& window);

// Places a top-level window, frame included, wholly inside `screen` (the available area of the
// screen): over the middle of `over` and below its top (the owner's toolbar) when its least size
// fits there, made smaller where it is larger; otherwise moved up as far as it must, over what
// lies above `over`, and made no taller than its least size or the room below, whichever is
// more. A window larger than `screen` is made to fit it, its least size too, so that nothing
// of it is out of reach.
void placeWithin(QWidget& window, const QRect& screen, const QRect& over);

// Stores the window's place under [GUI] when it is neither minimised nor maximised. False
// when a write failed (the settings access has reported it) or nothing was stored.
bool GuardaVentana(const QWidget& window, const QString& name, const Settings& settings);

} // namespace orv::core
