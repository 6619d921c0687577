#include "core/widgets/elidinglabel.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"
#include "gateways/registry.h"
#include "formfixture.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using orv::shell::GatewayContext;
using orv::test::TestEnv;

namespace {

// What a text control needs to show its text whole: its width for a one-line text, its
// height at its width for a wrapped one.
void expectTextWhole(QWidget& w, const QString& text)
{
    SCOPED_TRACE(text.toStdString());
    if (w.hasHeightForWidth())
        EXPECT_GE(w.height(), w.heightForWidth(w.width())) << "wrapped text cut at the bottom";
    else
        EXPECT_GE(w.width(), w.sizeHint().width()) << "text cut at the side";
}

// A page as it is shown: no grid column narrower than its title, and no check box, option or
// label cut; while the form had room on the screen, no column out of sight and every field's
// help whole on the help line when the field takes the focus.
void expectNothingCut(orv::gw::ConfigForm& form, QWidget& page, bool room)
{
    for (auto* grid : page.findChildren<orv::core::GridWidget*>()) {
        if (!grid->isVisible())
            continue;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (!grid->isColumnHidden(c)) {
                EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c))
                    << "title cut: " << grid->grid().text(0, c).toStdString();
            }
        }
        if (room) {
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0)
                << "columns out of sight in the grid of " << grid->grid().text(0, 1).toStdString();
        }
    }
    for (auto* button : page.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)))
            expectTextWhole(*button, button->text());
    }
    for (auto* label : page.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            expectTextWhole(*label, label->text());
    }
    if (!room)
        return;
    auto* help = static_cast<orv::core::ElidingLabel*>(form.lblHelp());
    for (QWidget* field : page.findChildren<QWidget*>()) {
        // A grid's help is its current column's.
        const bool inGrid =
            qobject_cast<orv::core::GridWidget*>(field) || qobject_cast<orv::core::GridWidget*>(field->parentWidget())
            || (field->parentWidget() && qobject_cast<orv::core::GridWidget*>(field->parentWidget()->parentWidget()));
        if (inGrid || !field->isVisible() || !field->isEnabled() || !(field->focusPolicy() & Qt::TabFocus))
            continue;
        help->setFullText(QString());
        field->setFocus();
        if (!help->text().isEmpty()) {
            EXPECT_EQ(help->shownText().toStdString(), help->text().toStdString()) << "help cut";
        }
    }
}

// Every type's form as a new project opens it (its templates in the project folder): wide
// enough for its caption in the title bar, its grids' columns and its fields' help lines, as
// far as the screen allows, and with no text of a control cut.
TEST(OpeningForm, ShowsItsCaptionGridsHelpsAndTextsWhole)
{
    TestEnv env;
    const orv::shell::GatewayTypeTable types = orv::gw::gatewayTypes();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    for (const orv::shell::GatewayType& row : types.rows()) {
        for (const auto* factory : {&row.createForm, &row.createAltForm}) {
            if (!*factory)
                continue;
            const QString name = env.services().protocols.NombreProtocolo(row.number);
            const bool second = factory == &row.createAltForm;
            SCOPED_TRACE(name.toStdString() + (second ? " (second layout)" : ""));
            const QString folder = env.path(QStringLiteral("p%1%2").arg(row.number).arg(second));
            ASSERT_TRUE(QDir().mkpath(folder));
            orv::test::newProject(env, row.number, folder);

            std::unique_ptr<QDialog> dialog((*factory)(GatewayContext(env.services())));
            auto* form = dynamic_cast<orv::gw::ConfigForm*>(dialog.get());
            ASSERT_TRUE(form);
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            // The screen allows the width of its own less the sides of the window's frame.
            const int widest = screen.width() - 2 * form->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, form);
            const bool room = form->width() < widest;
            EXPECT_GE(form->width(), std::min(title.horizontalAdvance(form->windowTitle()), widest))
                << "caption cut: " << form->windowTitle().toStdString();
            QTabWidget* tabs = form->TabStrip1();
            for (int t = 0; t < tabs->count(); ++t) {
                SCOPED_TRACE(tabs->tabText(t).toStdString());
                tabs->setCurrentIndex(t);
                QCoreApplication::sendPostedEvents();
                expectNothingCut(*form, *tabs->widget(t), room);
            }
        }
    }
}

} // namespace
