#include "formfixture.h"
#include "core/widgets/fittingscrollarea.h"
#include "core/widgets/windowplace.h"
#include "gateways/iec/iecportpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

using orv::core::FittingScrollArea;
using orv::test::TestEnv;

namespace {

// The form as a screen whose available area is `screen` shows it: at the size it wants, cut to
// the screen where it is larger, as its owner places it. (The test platform's own screen is of
// another size.)
void showOn(orv::gw::ConfigForm& form, const QSize& screen)
{
    form.resize(form.sizeHint().expandedTo(form.minimumSize()));
    const QRect area(QPoint(0, 0), screen);
    orv::core::placeWithin(form, area, area);
    QCoreApplication::sendPostedEvents();
    form.layout()->activate();
    QCoreApplication::processEvents();
}

FittingScrollArea* shownPane(const orv::gw::ConfigForm& form)
{
    return qobject_cast<FittingScrollArea*>(form.TabStrip1()->currentWidget());
}

// Whether `w` lies whole in the part of its page that its pane shows (as much of it as the
// pane can hold, when it is larger).
bool inSight(const QWidget* w)
{
    const FittingScrollArea* pane = nullptr;
    for (const QWidget* p = w->parentWidget(); p && !pane; p = p->parentWidget())
        pane = qobject_cast<const FittingScrollArea*>(p);
    if (!pane)
        return w->isVisible();
    const QRect view = pane->viewport()->rect();
    const QRect place(w->mapTo(pane->viewport(), QPoint(0, 0)), w->size());
    const bool larger = place.width() > view.width() || place.height() > view.height();
    return w->isVisible() && (view.contains(place) || (larger && view.intersects(place)));
}

// A form that fits the screen shows every page whole: no pane scrolls, and a grid keeps its
// own scroll bars in sight.
TEST(ScrollingForm, AFormThatFitsTheScreenShowsNoOuterScrollBar)
{
    for (const int type : {90, 89, 92}) { // EVSE, MHI, Panasonic
        SCOPED_TRACE(type);
        TestEnv env;
        const std::unique_ptr<orv::gw::ConfigForm> form = orv::test::openNewProjectForm(env, type, env.path(QStringLiteral("p")));
        // As it opens where the test platform's screen holds it (every measure as the form took
        // it); otherwise as a larger screen shows it.
        const QSize screen(1600, 1000);
        const QSize ownRoom = QGuiApplication::primaryScreen()->availableGeometry().size().shrunkBy(orv::core::frameOf(*form));
        if (!QRect(QPoint(), ownRoom).contains(QRect(QPoint(), form->sizeHint())))
            showOn(*form, screen);
        ASSERT_TRUE(QRect(QPoint(), screen.shrunkBy(orv::core::frameOf(*form))).contains(QRect(QPoint(), form->sizeHint())))
            << "the form fits this screen";
        QTabWidget* tabs = form->TabStrip1();
        for (int t = 0; t < tabs->count(); ++t) {
            SCOPED_TRACE(tabs->tabText(t).toStdString());
            tabs->setCurrentIndex(t);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // Whatever scrolls a page, or the whole of the pages, shows no bar: only a grid or a
            // list scrolls its own rows.
            for (const FittingScrollArea* pane : form->findChildren<FittingScrollArea*>()) {
                if (!pane->isVisible())
                    continue;
                EXPECT_FALSE(pane->verticalScrollBar()->isVisible())
                    << pane->widget()->minimumSizeHint().height() << " in " << pane->viewport()->height();
                EXPECT_FALSE(pane->horizontalScrollBar()->isVisible())
                    << pane->widget()->minimumSizeHint().width() << " in " << pane->viewport()->width();
            }
        }
    }
}

// IEC on a 1024x600 screen, whose connection page is taller than the room it gets.
struct SmallScreenIec : ::testing::Test {
    void open(const std::vector<orv::test::SettingsKey>& stored = {})
    {
        form = orv::test::openHandEditedForm(env, 80, env.path(QStringLiteral("p")), stored, before);
        showOn(*form, QSize(1024, 600));
        pane = shownPane(*form);
        ASSERT_TRUE(pane);
        ASSERT_TRUE(pane->verticalScrollBar()->isVisible()) << "the page scrolls on this screen";
    }
    orv::gw::iec::PortPanel* portC() const
    {
        const QList<orv::gw::iec::PortPanel*> ports = form->findChildren<orv::gw::iec::PortPanel*>();
        return ports.size() == 2 ? ports[1] : nullptr;
    }

    TestEnv env;
    QMap<QString, QByteArray> before;
    std::unique_ptr<orv::gw::ConfigForm> form;
    FittingScrollArea* pane = nullptr;
};

TEST_F(SmallScreenIec, ARefusalBelowTheFoldBringsItsFieldIntoSight)
{
    open({{"IEC8705102", "P1-D1-LAdd", "99999"}});
    ASSERT_TRUE(portC());
    ASSERT_FALSE(inSight(portC()->lwMaq)) << "PORT C's meters lie below the fold";
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("PORT C - Meter 4")))
        << env.dialogs.shown[0].text.toStdString();
    QCoreApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(portC()->isAncestorOf(focused));
    EXPECT_TRUE(inSight(focused)) << focused->metaObject()->className();
}

TEST_F(SmallScreenIec, TheWheelOverAnUnfocusedListScrollsThePageAndKeepsItsValue)
{
    open();
    QComboBox* baud = portC()->cboBaud;
    const QString value = baud->currentText();
    form->cmdAceptar()->setFocus();
    QWheelEvent wheel(QPointF(5, 5), QPointF(baud->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(baud, &wheel);
    EXPECT_EQ(baud->currentText(), value);
    EXPECT_GT(pane->verticalScrollBar()->value(), 0);
    EXPECT_NE(baud->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << "the wheel gives it no focus";
}

// Tab from the page's last control lands on a control the user sees, never on the pane.
TEST_F(SmallScreenIec, TabFromTheLastControlReachesAVisibleControl)
{
    open();
    QWidget* page = pane->widget();
    QWidget* last = nullptr;
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    }
    ASSERT_TRUE(last);
    last->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(last, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QWidget* next = QApplication::focusWidget();
    ASSERT_TRUE(next);
    EXPECT_NE(next, last);
    EXPECT_FALSE(qobject_cast<FittingScrollArea*>(next)) << "the pane took the focus";
    EXPECT_TRUE(inSight(next)) << next->metaObject()->className();
}

// NASA on a small screen: its pages scroll under the tab strip, which stays where it is.
TEST(ScrollingForm, OnlyThePagesScrollUnderTheTabStrip)
{
    TestEnv env;
    const std::unique_ptr<orv::gw::ConfigForm> form = orv::test::openNewProjectForm(env, 93, env.path(QStringLiteral("p")));
    showOn(*form, QSize(1024, 600));
    QTabBar* strip = form->TabStrip1()->tabBar();
    for (int t = 0; t < form->TabStrip1()->count(); ++t) {
        SCOPED_TRACE(t);
        form->TabStrip1()->setCurrentIndex(t);
        QCoreApplication::processEvents();
        const QPoint place = strip->mapTo(form.get(), QPoint(0, 0));
        FittingScrollArea* pane = shownPane(*form);
        ASSERT_TRUE(pane);
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        pane->horizontalScrollBar()->setValue(pane->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        EXPECT_EQ(strip->mapTo(form.get(), QPoint(0, 0)), place);
        EXPECT_TRUE(form->rect().contains(QRect(place, strip->size())));
    }
}

} // namespace
