/*
 * Tests ElidingLabel, which keeps the text set by setFullText as its text and tooltip while
 * shownText shows it on one line, cut with an ellipsis when the width runs out. The first test
 * places the label in a row beside a button and checks that no text moves the button or changes
 * the label's height. The second checks that widthShowingWhole is the exact width at which nothing
 * is cut.
 */
#include "core/widgets/elidinglabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using orv::core::ElidingLabel;

namespace {

TEST(ElidingLabel, ALongTextIsCutOnOneLineWithoutMovingItsNeighbours)
{
    QWidget form;
    auto* label = new ElidingLabel(&form);
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    auto* row = new QHBoxLayout(&form);
    // Stretch 1 gives the label the row's spare width, so the form sets its width, not its text.
    row->addWidget(label, 1);
    row->addWidget(button);
    form.resize(300, 60);
    form.show();

    const struct {
        const char* name;
        QString text;
        bool cut;
    } cases[] = {
        {"a short help shows whole", QStringLiteral("Port 1..65535"), false},
        {"a long help is cut with an ellipsis",
         QStringLiteral("Time without traffic after which the gateway closes "
                        "the connection, in seconds, 0 keeps it open for ever"),
         true},
        {"a help of several lines stays on one",
         QStringLiteral("First line\r\nsecond line\r\nthird line of a help that "
                        "goes on and on well past the width"),
         true},
    };
    // A one-character text fixes the reference button place and label height before any long text
    // is set.
    label->setFullText(QStringLiteral("x"));
    form.layout()->activate();
    const QRect buttonPlace = button->geometry();
    const int height = label->height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        label->setFullText(c.text);
        form.layout()->activate();
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->toolTip(), c.text) << "the tooltip shows it whole";
        // U+2026 is the ellipsis; it appears only when the text did not fit, and line breaks never
        // reach the shown text.
        EXPECT_EQ(label->shownText().endsWith(QChar(0x2026)), c.cut) << label->shownText().toStdString();
        EXPECT_FALSE(label->shownText().contains(QLatin1Char('\n')));
        // Neither a long text nor line breaks may widen or heighten the label, so the button stays
        // where it was.
        EXPECT_EQ(button->geometry(), buttonPlace);
        EXPECT_EQ(label->height(), height);
    }
}

// The width the label gives for a text is the least that shows it whole, its line breaks as blanks.
TEST(ElidingLabel, ShowsATextWholeFromTheWidthItGivesForIt)
{
    for (const QString& text : {QStringLiteral("Port 1..65535"), QStringLiteral("First line\r\nsecond line")}) {
        SCOPED_TRACE(text.toStdString());
        ElidingLabel label;
        label.setFullText(text);
        // At this width the text shows whole, and one pixel less cuts it.
        const int whole = label.widthShowingWhole(text);
        label.resize(whole, 20);
        EXPECT_FALSE(label.shownText().endsWith(QChar(0x2026))) << label.shownText().toStdString();
        label.resize(whole - 1, 20);
        EXPECT_TRUE(label.shownText().endsWith(QChar(0x2026))) << label.shownText().toStdString();
    }
}

} // namespace
