/*
 * Tests the message, input, about and Qt standard boxes in two ways. Msgbox1 is checked as a pure
 * layout function of a MsgBoxRequest, the default button texts and a fallback caption. Real boxes
 * are driven through WidgetDialogs: whenShown arms a polling timer before the modal call starts,
 * because the call blocks until the box closes. The timer finds the box as the active modal
 * widget, reads its state and answers it with a key or a click, and the test then checks the
 * number the call returned. TestEnv supplies the services, the language and the scripted dialogs.
 */
#include "core/loadreport.h"
#include "core/msgboxlayout.h"
#include "core/widgets/aboutbox.h"
#include "core/widgets/inputbox.h"
#include "core/widgets/msgbox.h"
#include "core/widgets/qttranslations.h"
#include "core/widgets/widgetdialogs.h"
#include "testenv.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// These are the button texts Msgbox1 falls back on when a request names none: "&OK" for slot one
// and "&Exit" for slots two and three. CaptionIconAndButtonTexts shows that the third slot keeps
// its default while a named second one replaces its own.
const std::array<QString, 3> kDefaults = {QStringLiteral("&OK"), QStringLiteral("&Exit"), QStringLiteral("&Exit")};

// Defaults to one button, the first as default, and icon 1. The header and button texts stay
// empty, so kDefaults and the caption passed to Msgbox1 apply.
MsgBoxRequest request(const QString& text, int buttons = 1, int defaultButton = 1, int icon = 1)
{
    MsgBoxRequest r;
    r.textValue = text;
    r.botones = buttons;
    r.botonDefecto = defaultButton;
    r.icono = icon;
    return r;
}

TEST(MsgBoxLayout, ShortTextsAreCentredLowerDown)
{
    // 54 characters is the longest text still laid out centred, with its top at 450. One character
    // more switches to the other layout, with its top at 180.
    const MsgBoxLayout short54 = Msgbox1(request(QString(54, u'x')), QStringLiteral("T"), kDefaults);
    EXPECT_TRUE(short54.centred);
    EXPECT_EQ(short54.textTop, 450);
    const MsgBoxLayout long55 = Msgbox1(request(QString(55, u'x')), QStringLiteral("T"), kDefaults);
    EXPECT_FALSE(long55.centred);
    EXPECT_EQ(long55.textTop, 180);
    // The length counts before line ends are reshaped: 54 characters with a CR grow to 55.
    const MsgBoxLayout withBreak =
        Msgbox1(request(QString(26, u'a') + u'\r' + QString(27, u'b')), QStringLiteral("T"), kDefaults);
    EXPECT_TRUE(withBreak.centred);
}

struct LineCase {
    const char* name;
    const char* text;
    const char* shown;
};

// Only CR marks a line end. CR LF and a lone CR both come out as CR LF, LF CR counts as a single
// break, and a lone LF is removed.
const LineCase kLines[] = {
    {"CR LF breaks the line", "one\r\ntwo", "one\r\ntwo"},
    {"a lone CR breaks the line", "one\rtwo", "one\r\ntwo"},
    {"a lone LF is dropped", "one\ntwo", "onetwo"},
    {"LF CR breaks once", "one\n\rtwo", "one\r\ntwo"},
};

class MsgBoxLines : public ::testing::TestWithParam<LineCase> { };

TEST_P(MsgBoxLines, BreakAtCarriageReturns)
{
    EXPECT_EQ(Msgbox1(request(QString::fromLatin1(GetParam().text)), QStringLiteral("T"), kDefaults).text,
              QString::fromLatin1(GetParam().shown));
}

// caseName turns each case's description into the parameter name gtest prints.
INSTANTIATE_TEST_SUITE_P(Table, MsgBoxLines, ::testing::ValuesIn(kLines),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

struct ButtonCase {
    const char* name;
    int buttons;
    int defaultButton;
    int shown;
    std::array<int, 3> lefts; // twips, only the shown ones
    int expectedDefault;
};

// Button lefts in twips. One button sits at 1980, two straddle it at 1232 and 2727, and three are
// 1495 apart (485, 1980, 3475). A count outside 1..3 falls back to one button, and a default
// beyond the shown count falls back to the first.
const ButtonCase kButtons[] = {
    {"one button in the middle", 1, 1, 1, {1980, 0, 0}, 1},
    {"two buttons around the middle", 2, 2, 2, {1232, 2727, 0}, 2},
    {"three buttons with two gaps", 3, 1, 3, {485, 1980, 3475}, 1},
    {"no buttons asked gives one", 0, 1, 1, {1980, 0, 0}, 1},
    {"four buttons asked gives one", 4, 1, 1, {1980, 0, 0}, 1},
    {"a default beyond the shown buttons is the first", 1, 3, 1, {1980, 0, 0}, 1},
};

class MsgBoxButtons : public ::testing::TestWithParam<ButtonCase> { };

TEST_P(MsgBoxButtons, AreLaidOutAsAsked)
{
    const ButtonCase& c = GetParam();
    const MsgBoxLayout l = Msgbox1(request(QStringLiteral("?"), c.buttons, c.defaultButton), QStringLiteral("T"), kDefaults);
    ASSERT_EQ(l.buttons, c.shown);
    for (int i = 0; i < c.shown; ++i)
        EXPECT_EQ(l.buttonLeft[static_cast<std::size_t>(i)], c.lefts[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(l.defaultButton, c.expectedDefault);
    // In every case the cancel button is the last one shown, which is the answer Esc and a window
    // close give in the Boxes tests.
    EXPECT_EQ(l.cancelButton, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, MsgBoxButtons, ::testing::ValuesIn(kButtons),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(MsgBoxLayout, CaptionIconAndButtonTexts)
{
    // Icon 2 maps to Exclamation, 3 to Alert, and every other number tried (0, 1, 4, -2) to
    // Question. A set header replaces the fallback caption, and an empty button text keeps the
    // default of its slot.
    MsgBoxRequest r = request(QStringLiteral("?"), 3, 1, 2);
    r.button2 = QStringLiteral("&No");
    MsgBoxLayout l = Msgbox1(r, QStringLiteral("Orvanta"), kDefaults);
    EXPECT_EQ(l.caption, QStringLiteral("Orvanta"));
    EXPECT_EQ(l.icon, MsgBoxLayout::Icon::Exclamation);
    EXPECT_EQ(l.buttonTexts, (std::array<QString, 3>{QStringLiteral("&OK"), QStringLiteral("&No"), QStringLiteral("&Exit")}));

    r.header = QStringLiteral("Error");
    r.icono = 3;
    l = Msgbox1(r, QStringLiteral("Orvanta"), kDefaults);
    EXPECT_EQ(l.caption, QStringLiteral("Error"));
    EXPECT_EQ(l.icon, MsgBoxLayout::Icon::Alert);
    for (int other : {0, 1, 4, -2}) {
        r.icono = other;
        EXPECT_EQ(Msgbox1(r, QStringLiteral("Orvanta"), kDefaults).icon, MsgBoxLayout::Icon::Question) << other;
    }
}

// Real boxes, answered through their controls once they are shown.
class Boxes : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    // Declared after env, so it is built from env's services and language once env exists.
    WidgetDialogs dialogs{env.services().app, &env.services().language};

    // Runs `act` on the modal box as soon as it shows.
    template <typename Box> void whenShown(std::function<void(Box*)> act)
    {
        // The timer has no parent and deletes itself once it finds the box; until then it polls
        // every 5 ms. It starts before the blocking dialog call, whose own event loop runs the
        // timeouts. A modal widget of another type is ignored, and the polling goes on.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) {
                poll->stop();
                poll->deleteLater();
                act(box);
            }
        });
        poll->start(5);
    }
};

TEST_F(Boxes, EnterPressesTheDefaultAndEscTheLastButton)
{
    whenShown<MsgBox>([](MsgBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    // The last two numbers are the default button and the button count. Return answers the default
    // (2, then 1), Esc answers the last button, and a click on button 1 wins over a default of 2.
    EXPECT_EQ(dialogs.MuestraMsgBox(QStringLiteral("Restart?"), {}, 1, 2, 2), 2);

    whenShown<MsgBox>([](MsgBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(dialogs.MuestraMsgBox(QStringLiteral("Restart?"), {}, 1, 1, 2), 1);

    whenShown<MsgBox>([](MsgBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.MuestraMsgBox(QStringLiteral("Restart?"), {}, 1, 1, 2), 2);

    whenShown<MsgBox>([](MsgBox* box) { QTest::mouseClick(box->button(1), Qt::LeftButton); });
    EXPECT_EQ(dialogs.MuestraMsgBox(QStringLiteral("Restart?"), {}, 1, 2, 2), 1);

    whenShown<MsgBox>([](MsgBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(dialogs.MuestraMsgBox(QStringLiteral("Done"), {}, 1, 1, 1), 1);
}

TEST_F(Boxes, AWindowManagerCloseAnswersTheLastButtonNeverZero)
{
    // A close through the window answers the last button. With a count of 7 the box shows one
    // button, so the answer is 1 and not 0.
    whenShown<MsgBox>([](MsgBox* box) { box->close(); });
    EXPECT_EQ(dialogs.MuestraMsgBox(QStringLiteral("Three"), {}, 1, 1, 3), 3);

    whenShown<MsgBox>([](MsgBox* box) { box->close(); });
    EXPECT_EQ(dialogs.MuestraMsgBox(QStringLiteral("Bad count"), {}, 1, 1, 7), 1);
}

TEST_F(Boxes, MessageBoxShowsItsLayoutInPixels)
{
    int visible = -1;
    QRect text;
    QRect first;
    QString shown;
    QString caption;
    QString okText;
    Qt::Alignment alignment;
    // The values are read while the box is live and checked after the call returns. Only the size
    // check runs inside, because it needs the box itself.
    whenShown<MsgBox>([&](MsgBox* box) {
        visible = 0;
        for (int i = 1; i <= 3; ++i)
            visible += box->button(i)->isVisible() ? 1 : 0;
        text = box->message()->geometry();
        first = box->button(1)->geometry();
        shown = box->message()->toPlainText();
        caption = box->windowTitle();
        okText = box->button(1)->text();
        alignment = box->message()->document()->defaultTextOption().alignment();
        // 347 by 128 pixels is the designed size, kept for a text that fits.
        EXPECT_EQ(box->size(), QSize(347, 128));
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The CR becomes a line break and the LF is dropped, so the plain text reads "One\ntwothree".
    // Two buttons are asked for.
    dialogs.MuestraMsgBox(QStringLiteral("One\rtwo\nthree"), {}, 3, 1, 2);
    EXPECT_EQ(visible, 2);
    EXPECT_EQ(text, QRect(56, 30, 277, 73));
    EXPECT_EQ(first, QRect(82, 92, 83, 24));
    EXPECT_EQ(shown, QStringLiteral("One\ntwothree"));
    EXPECT_EQ(caption, QStringLiteral("Orvanta"));
    // With no button texts given, the first button reads the translation of "&Aceptar", not the
    // "&OK" of kDefaults.
    EXPECT_EQ(okText, env.services().Traduce(QStringLiteral("&Aceptar")));
    // The short text is centred horizontally, which matches the centred layout that Msgbox1 gives
    // short texts.
    EXPECT_EQ(alignment, Qt::AlignHCenter);
}

// A notice is the box its copies built by hand: one button, "&Aceptar", the default; the caption
// the caller names (empty: the program's title) and the icon it asks for.
TEST_F(Boxes, ANoticeShowsOneAceptarButtonWithTheAskedIconAndCaption)
{
    struct Case {
        const char* name;
        int icon;
        QString caption;
        QString shownCaption;
        MsgBoxLayout::Icon shownIcon;
    };
    const QString title = env.services().app.title;
    const Case cases[] = {
        {"a warning without a caption shows the program's title", 2, {}, title, MsgBoxLayout::Icon::Exclamation},
        {"an alert that names the program's title", 3, title, title, MsgBoxLayout::Icon::Alert},
        {"an alert captioned Error", 3, QStringLiteral("Error"), QStringLiteral("Error"), MsgBoxLayout::Icon::Alert},
        {"a summary with the question picture", 1, {}, title, MsgBoxLayout::Icon::Question},
    };
    const QString aceptar = env.services().Traduce(QStringLiteral("&Aceptar"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxLayout shown;
        int visible = 0;
        QString okText;
        whenShown<MsgBox>([&](MsgBox* box) {
            shown = box->layout();
            for (int i = 1; i <= 3; ++i)
                visible += box->button(i)->isVisible() ? 1 : 0;
            okText = box->button(1)->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        dialogs.notice(QStringLiteral("Text"), c.icon, c.caption);
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(okText, aceptar);
        EXPECT_EQ(shown.defaultButton, 1);
        EXPECT_EQ(shown.caption, c.shownCaption);
        EXPECT_EQ(shown.icon, c.shownIcon);
        // The same box as a hand-built one that names its button.
        const MsgBoxLayout byHand = Msgbox1(MsgBoxRequest{QStringLiteral("Text"), c.caption, c.icon, 1, 1, aceptar, {}, {}},
                                            title, {aceptar, QStringLiteral("&Exit"), QStringLiteral("&Exit")});
        EXPECT_EQ(shown.caption, byHand.caption);
        EXPECT_EQ(shown.buttonTexts[0], byHand.buttonTexts[0]);
        EXPECT_EQ(shown.buttonLeft[0], byHand.buttonLeft[0]);
    }
}

// A text longer than the designed box holds, in either language: the box grows until the
// text shows whole, without a scroll bar, its buttons below the text and the box within the
// screen.
TEST_F(Boxes, ALongTextShowsWholeWithoutAScrollBar)
{
    struct Case {
        const char* name;
        int language; // 0 Spanish, 1 English
        int copies;   // of the damaged-file text, one under the other
    };
    const Case cases[] = {
        {"the damaged-file box in Spanish", 0, 1},
        {"the damaged-file box in English", 1, 1},
        {"a damaged-file text three times as long, in Spanish", 0, 3},
        {"a damaged-file text three times as long, in English", 1, 3},
    };
    // The available geometry leaves out the parts of the screen that windows may not use, so the
    // grown box must fit within what remains.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is chosen before the report is built, so the report's texts come in that
        // language.
        env.chooseLanguage(c.language);
        LoadReport report(env.path(QStringLiteral("Projects/A site with a long name/Building B, second floor/Algorinet.sts")));
        // The long path and a cell text repeated three times make the report text run well past
        // what the designed box holds.
        report.add(12, QStringLiteral("Zone 12\tDetector 4\tSmoke detector in the corridor beside the lifts, ").repeated(3));
        report.add(40, QStringLiteral("junk"));
        QString text = report.text(env.services());
        for (int i = 1; i < c.copies; ++i)
            text += QStringLiteral("\r") + report.text(env.services());
        bool shown = false;
        whenShown<MsgBox>([&](MsgBox* box) {
            shown = true;
            QTextEdit* message = box->message();
            EXPECT_FALSE(message->verticalScrollBar()->isVisible()) << "scroll bar";
            // A maximum of zero means the text needs no scrolling in that direction, whether or
            // not a bar is drawn.
            EXPECT_EQ(message->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(message->horizontalScrollBar()->maximum(), 0);
            EXPECT_LE(message->document()->size().height(), message->viewport()->height());
            EXPECT_GE(box->width(), 347);
            EXPECT_GE(box->height(), 128);
            EXPECT_TRUE(screen.contains(box->frameGeometry())) << "beyond the screen";
            const QRect ok = box->button(1)->geometry();
            // The button's top lies below the text's bottom, so the grown text never runs under
            // the button.
            EXPECT_GT(ok.top(), message->geometry().bottom()) << "button over the text";
            EXPECT_TRUE(box->rect().contains(ok));
            QTest::keyClick(box, Qt::Key_Return);
        });
        dialogs.notice(text, 3);
        EXPECT_TRUE(shown);
    }
}

TEST_F(Boxes, InputBoxReturnsTheConfirmedTextOrNothing)
{
    QString selected;
    whenShown<InputBox>([&](InputBox* box) {
        // The field opens with its start value selected, so the typed "7" replaces that value
        // instead of adding to it.
        selected = box->field()->selectedText();
        QTest::keyClicks(box->field(), QStringLiteral("7"));
        QTest::keyClick(box->field(), Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.pideDato(QStringLiteral("Title"), QStringLiteral("Start value"), QStringLiteral("10")),
              QStringLiteral("7"));
    EXPECT_EQ(selected, QStringLiteral("10"));

    // Esc, Cancel, a window close and OK on an emptied field all return an empty string, so an
    // empty answer and a cancel read the same to the caller.
    const std::function<void(InputBox*)> ways[] = {
        [](InputBox* box) { QTest::keyClick(box->field(), Qt::Key_Escape); },
        [](InputBox* box) { QTest::mouseClick(box->cancelButton(), Qt::LeftButton); },
        [](InputBox* box) { box->close(); },
        [](InputBox* box) {
            box->field()->clear();
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        },
    };
    // Each way arms its own poller before its call, since a poller deletes itself after the first
    // box it finds.
    for (const auto& way : ways) {
        whenShown<InputBox>(way);
        EXPECT_EQ(dialogs.pideDato(QStringLiteral("Title"), QStringLiteral("Value"), QStringLiteral("5")), QString());
    }
}

// Qt's standard buttons read in the language chosen for the program.
TEST_F(Boxes, StandardButtonsSpeakTheProgramsLanguage)
{
    struct Case {
        const char* name;
        int language; // column of the shipped language file
        SysButtons buttons;
        QStringList texts; // as shown, mnemonics left out
    };
    const Case cases[] = {
        {"Spanish yes and no", 0, SysButtons::YesNo, {"Sí", "No"}},
        {"Spanish ok", 0, SysButtons::Ok, {"Aceptar"}},
        {"Spanish ok and cancel", 0, SysButtons::OkCancel, {"Aceptar", "Cancelar"}},
        {"English yes and no", 1, SysButtons::YesNo, {"Yes", "No"}},
        {"English ok", 1, SysButtons::Ok, {"OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.chooseLanguage(c.language);
        // Qt's own translations are installed only for column 0, Spanish. For English, Qt's
        // built-in texts show as they stand.
        const QtTranslations qtTexts(env.services().language);
        EXPECT_EQ(qtTexts.installed(), c.language == 0);
        QStringList shown;
        whenShown<QMessageBox>([&shown](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                shown << b->text().remove(QLatin1Char('&'));
            // reject closes the box without pressing any button, which is enough because only the
            // button texts are checked.
            box->reject();
        });
        dialogs.systemBox(QStringLiteral("Save?"), {}, SysIcon::Question, c.buttons);
        std::sort(shown.begin(), shown.end());
        QStringList expected = c.texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
}

TEST(QtTranslationsTest, LanguageNamesOfTheLanguageFile)
{
    // Capitals, the tilde and surrounding blanks make no difference: "Español" and " espanol "
    // both give "es". English, an unknown name and an empty one give no code.
    const std::pair<const char*, const char*> cases[] = {
        {"Español", "es"}, {" espanol ", "es"}, {"English", ""}, {"Klingon", ""}, {"", ""}};
    for (const auto& [itemName, codeValue] : cases)
        EXPECT_EQ(QtTranslations::languageCode(QString::fromUtf8(itemName)), QString::fromLatin1(codeValue)) << itemName;
}

TEST_F(Boxes, AboutBoxNamesTheProgramAndItsVersion)
{
    QString caption, title, version, disclaimer, ok;
    whenShown<AboutBox>([&](AboutBox* box) {
        caption = box->windowTitle();
        title = box->label("lblTitle")->text();
        version = box->label("lblVersion")->text();
        disclaimer = box->label("lblDisclaimer")->text();
        ok = box->okButton()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    dialogs.about();
    const auto& s = env.services();
    // The caption is the translated "Acercade" run straight into the program name, with no blank
    // between them.
    EXPECT_EQ(caption, s.Traduce(QStringLiteral("Acercade")) + QStringLiteral("Orvanta"));
    EXPECT_EQ(title, QStringLiteral("Orvanta"));
    EXPECT_EQ(version, s.Traduce(QStringLiteral("Version")) + QStringLiteral(" 1.0.0"));
    EXPECT_EQ(disclaimer, s.Traduce(QStringLiteral("Disclaimer")));
    EXPECT_EQ(ok, s.Traduce(QStringLiteral("&Aceptar")));
    EXPECT_TRUE(env.dialogs.shown.empty()) << "every key of the box is in the language file";
}

} // namespace
