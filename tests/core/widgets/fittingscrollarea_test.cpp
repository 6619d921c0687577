#include "core/widgets/fittingscrollarea.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using orv::core::FittingScrollArea;

namespace {

// A window whose page is much taller than the room it is given: a column of fields with a list
// and a number box at its top, the last field far below the fold, and a button after the page.
struct TallPage {
    TallPage()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        list = new QComboBox(page);
        list->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")});
        number = new QSpinBox(page);
        number->setRange(0, 100);
        number->setValue(50);
        column->addWidget(list);
        column->addWidget(number);
        for (int i = 0; i < 30; ++i) {
            auto* field = new QLineEdit(page);
            column->addWidget(field);
            last = field;
        }
        area = new FittingScrollArea(page, &window);
        after = new QPushButton(QStringLiteral("OK"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(area, 1);
        layout->addWidget(after);
        // As a window cut to a small screen is: less than its layout wants.
        window.setMinimumSize(1, 1);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents();
    }

    // Whether `w` lies whole in the part of the page the area shows.
    bool inSight(const QWidget* w) const
    {
        const QRect place(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(place);
    }

    QWidget window;
    FittingScrollArea* area = nullptr;
    QComboBox* list = nullptr;
    QSpinBox* number = nullptr;
    QLineEdit* last = nullptr;
    QPushButton* after = nullptr;
};

void wheelDown(QWidget* w)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

// The focus that the keyboard or the program puts in a field below the fold brings it into
// sight; a click does not move the page under the pointer.
TEST(FittingScrollArea, AFieldGivenTheFocusBelowTheFoldIsScrolledIntoSight)
{
    const struct {
        const char* name;
        Qt::FocusReason reason;
        bool scrolled;
    } cases[] = {
        {"a refusal's focus", Qt::OtherFocusReason, true},
        {"Tab", Qt::TabFocusReason, true},
        {"the window coming back", Qt::ActiveWindowFocusReason, true},
        {"a click", Qt::MouseFocusReason, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TallPage p;
        ASSERT_FALSE(p.inSight(p.last));
        p.last->setFocus(c.reason);
        QCoreApplication::processEvents();
        EXPECT_EQ(p.inSight(p.last), c.scrolled);
        EXPECT_EQ(p.area->verticalScrollBar()->value() > 0, c.scrolled);
    }
}

// The area is no stop of its own: Tab from the last field goes on to what follows the page.
TEST(FittingScrollArea, TabGoesThroughTheAreaToTheNextControl)
{
    TallPage p;
    EXPECT_EQ(p.area->focusPolicy(), Qt::NoFocus);
    p.last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p.after);
    QTest::keyClick(p.after, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p.list) << "round again to the page's first control";
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.inSight(p.list));
}

// The wheel over a list or a number box turns its value only while it has the focus;
// otherwise it scrolls the page, and the wheel never gives such a box the focus.
TEST(FittingScrollArea, TheWheelTurnsOnlyAFocusedBox)
{
    const struct {
        const char* name;
        bool number; // the number box, else the list
        bool focused;
    } cases[] = {
        {"a list without the focus", false, false},
        {"a focused list", false, true},
        {"a number box without the focus", true, false},
        {"a focused number box", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TallPage p;
        QWidget* box = c.number ? static_cast<QWidget*>(p.number) : p.list;
        EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
        if (c.focused)
            box->setFocus(Qt::MouseFocusReason);
        else
            p.after->setFocus();
        const auto value = [&] { return c.number ? p.number->value() : p.list->currentIndex(); };
        const int before = value();
        wheelDown(box);
        EXPECT_EQ(value() != before, c.focused);
        EXPECT_EQ(p.area->verticalScrollBar()->value() > 0, !c.focused) << "the page scrolls instead";
    }
}

} // namespace
