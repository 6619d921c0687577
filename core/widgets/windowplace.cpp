/*
 * Converts designed measures in twips to pixels and places windows: it centres boxes on their
 * screen, reads and writes each named window's place as four twips values under the GUI settings
 * group, cascades child windows that have no stored place, and fits top-level windows inside a
 * screen area. RestauraVentana, hasStoredPlace and GuardaVentana share one key scheme through
 * keyOf, so what GuardaVentana writes is what RestauraVentana reads on the next run. placeWithin
 * uses frameOf and keptInside to size frame and client together.
 */
#include "core/widgets/windowplace.h"

#include "core/settings.h"
#include "core/twips.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <QWidget>

namespace orv::core {

namespace {

const QString kGui = QStringLiteral("GUI");

// For example, name "w" and measure "top" give the key "w.top".
QString keyOf(const QString& name, const char* measure)
{
    return name + QLatin1Char('.') + QLatin1String(measure);
}

} // namespace

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

void centreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // With no screen at all the window stays where it is.
    if (!screen)
        return;
    QRect r = window.frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    window.move(r.topLeft());
}

void RestauraVentana(QWidget& window, const QString& name, const Settings& settings)
{
    // Each missing key takes its own default, so a window with only its width stored still opens
    // at 0, 0 with a height of 8000 twips.
    const QRect r = twipsRect(
        settings.LeeIniAppEntero(kGui, keyOf(name, "left"), 0), settings.LeeIniAppEntero(kGui, keyOf(name, "top"), 0),
        settings.LeeIniAppEntero(kGui, keyOf(name, "width"), 8000), settings.LeeIniAppEntero(kGui, keyOf(name, "height"), 8000));
    window.move(r.topLeft());
    window.resize(r.size());
}

bool hasStoredPlace(const QString& name, const Settings& settings)
{
    // A single stored measure is enough to count as placed, even when the other three fall back to
    // their defaults.
    for (const char* measure : {"left", "top", "width", "height"}) {
        if (!settings.LeeIniApp(kGui, keyOf(name, measure), QString()).isEmpty())
            return true;
    }
    return false;
}

void placeChildWindow(QWidget& window, const QString& name, const Settings& settings, const QWidget* previous, const QSize& area)
{
    RestauraVentana(window, name, settings);
    // The size from RestauraVentana stays; only a window never stored is moved to the cascade
    // point.
    if (hasStoredPlace(name, settings))
        return;
    QPoint at(0, 0);
    if (previous && previous != &window) {
        // At least 16 pixels, so a style that reports a small or zero title bar still moves the
        // window visibly.
        const int step = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 16);
        at = previous->pos() + QPoint(step, step);
        // A window whose title bar would start outside the area starts the cascade again.
        if (at.x() + 2 * step > area.width() || at.y() + 2 * step > area.height())
            at = QPoint(0, 0);
    }
    window.move(at);
}

QRect keptInside(const QRect& place, const QRect& bounds)
{
    // Example: 100, 100, 500 x 400 inside 0, 0, 400 x 300 is cut to 400 x 300, and the clamps,
    // whose ranges collapse to 0, put it at 0, 0.
    const int w = std::min(place.width(), bounds.width());
    const int h = std::min(place.height(), bounds.height());
    const int x = std::clamp(place.x(), bounds.left(), bounds.left() + bounds.width() - w);
    const int y = std::clamp(place.y(), bounds.top(), bounds.top() + bounds.height() - h);
    return {x, y, w, h};
}

QMargins frameOf(const QWidget& window)
{
    if (window.isVisible()) {
        const QRect outer = window.frameGeometry();
        const QRect inner = window.geometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    }
    // Before the window is shown the style's measures stand in, with the title bar counted at the
    // top only.
    const int side = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {side, title, side, side};
}

void placeWithin(QWidget& window, const QRect& screen, const QRect& over)
{
    const QMargins frame = frameOf(window);
    const QSize room = screen.size().shrunkBy(frame);
    // A screen area no larger than the frame leaves the window untouched.
    if (room.isEmpty())
        return;
    // The least size its layout asks for first, so that it is the one cut to the screen.
    if (window.layout())
        window.layout()->activate();
    // The least size is cut to the room first; otherwise resize would be held above the screen
    // size.
    window.setMinimumSize(window.minimumSize().boundedTo(room));
    const QSize least = window.minimumSize().grownBy(frame);
    // The room below the owner's toolbar; none when the owner lies below the screen.
    QRect below = screen;
    // Clamped to the screen, so an owner below the screen leaves zero height below.
    below.setTop(std::clamp(over.top(), screen.top(), screen.bottom() + 1));
    QRect place(QPoint(), window.size().grownBy(frame));
    place.moveCenter(over.center());
    if (least.height() <= below.height()) {
        place = keptInside(place, below);
    } else {
        // As little over the toolbar as its least size allows: from the toolbar up as far as
        // the screen's bottom edge asks.
        place.setHeight(std::min(place.height(), std::max(least.height(), below.height())));
        place.moveTop(below.top());
        place = keptInside(place, screen);
    }
    // The frame is taken off again because resize sets the client size, never below the minimum.
    window.resize(place.size().shrunkBy(frame).expandedTo(window.minimumSize()));
    // A top-level window's position is its frame's.
    window.move(place.topLeft());
}

bool GuardaVentana(const QWidget& window, const QString& name, const Settings& settings)
{
    // A minimised or maximised window's geometry is not its normal place, so nothing is written.
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return false;
    // One failed write is reported once: the others would fail on the same file.
    return settings.EscribeIniApp(kGui, keyOf(name, "left"), QString::number(pixelsToTwips(window.x())))
           && settings.EscribeIniApp(kGui, keyOf(name, "top"), QString::number(pixelsToTwips(window.y())))
           && settings.EscribeIniApp(kGui, keyOf(name, "width"), QString::number(pixelsToTwips(window.width())))
           && settings.EscribeIniApp(kGui, keyOf(name, "height"), QString::number(pixelsToTwips(window.height())));
}

} // namespace orv::core
