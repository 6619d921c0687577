#pragma once

#include "core/twips.h"
#include "gateways/common/configform.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

// How a configuration form follows its window: never smaller than its minimum (or what its
// controls need), the tab strip across the window above the button row, whose right end is
// the strip's, with the help line at its height on the left.
namespace orv::test {

inline void expectResizeRules(gw::ConfigForm& form, const QSize& minimumTwips)
{
    const QSize minimum = QSize(core::twipsToPixels(minimumTwips.width()), core::twipsToPixels(minimumTwips.height()))
                              .expandedTo(form.layout()->minimumSize());
    EXPECT_EQ(form.minimumSize(), minimum);
    form.resize(100, 100);
    EXPECT_EQ(form.size(), minimum);
    for (const QSize grown : {minimum + QSize(300, 200), minimum + QSize(40, 500)}) {
        SCOPED_TRACE(grown.width());
        form.resize(grown);
        QCoreApplication::sendPostedEvents();
        form.layout()->activate();
        // In the form's own co-ordinates: the strip lies in the pane that scrolls its pages.
        const QRect tabs(form.TabStrip1()->mapTo(&form, QPoint(0, 0)), form.TabStrip1()->size());
        const QMargins m = form.layout()->contentsMargins();
        EXPECT_EQ(tabs.left(), m.left());
        EXPECT_EQ(tabs.width(), grown.width() - m.left() - m.right());
        const QRect cancel = form.cmdCancelar()->geometry();
        EXPECT_EQ(cancel.right(), tabs.right());
        EXPECT_GT(cancel.top(), tabs.bottom());
        EXPECT_EQ(form.cmdAceptar()->geometry().top(), cancel.top());
        EXPECT_EQ(form.lblHelp()->geometry().left(), tabs.left());
        EXPECT_EQ(form.lblHelp()->geometry().center().y(), cancel.center().y());
        EXPECT_LE(cancel.bottom(), grown.height() - m.bottom());
    }
}

} // namespace orv::test
