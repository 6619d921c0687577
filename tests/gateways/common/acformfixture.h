#pragma once

#include "formfixture.h"

#include <QLabel>
#include <QTreeWidget>
#include <initializer_list>
#include <utility>

// An air-conditioning form over a project folder of its own, with the unit list clicked as the
// user clicks it.
namespace orv::test {

template <class Form> class AcFormFixture : public FormFixture<Form> {
protected:
    using FormFixture<Form>::FormFixture;
    using FormFixture<Form>::form;

    // Types into a field, leaves it, and gives what it shows then.
    QString leave(QLineEdit* edit, const QString& text)
    {
        this->typeAndLeave(edit, text);
        return edit->text();
    }
    // Each control, given the focus, shows its help line; the focus alone changes nothing.
    void expectHelpLines(std::initializer_list<std::pair<QWidget*, const char*>> helps)
    {
        for (const auto& [widget, help] : helps) {
            widget->setFocus();
            EXPECT_EQ(form->lblHelp()->text(), QString::fromLatin1(help));
        }
        EXPECT_FALSE(form->mHayCambiosConexion);
    }
    // Clicks slot n's row beside its tick.
    void clickUnit(int n)
    {
        QTreeWidget* list = form->lwMaq();
        QTreeWidgetItem* item = form->unitItem(n);
        list->scrollToItem(item);
        const QRect r = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.center().x() + 40, r.center().y()));
    }
};

} // namespace orv::test
