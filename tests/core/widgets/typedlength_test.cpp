#include "core/widgets/typedlength.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using orv::core::TypedLength;

namespace {

void type(QLineEdit& e, const char* text)
{
    QTest::keyClicks(&e, QString::fromLatin1(text));
}
void key(QLineEdit& e, Qt::Key k, Qt::KeyboardModifiers m = {})
{
    QTest::keyClick(&e, k, m);
}
// Ctrl+V, and whatever the edit has left to do once the key is handled.
void paste(QLineEdit& e, const char* text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
    key(e, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents();
}
void undo(QLineEdit& e)
{
    key(e, Qt::Key_Z, Qt::ControlModifier);
}

// A shown field that takes six typed characters, given `loaded` by the program, the cursor at
// its end; none when it cannot be shown.
std::unique_ptr<QLineEdit> sixCharacterField(const char* loaded)
{
    auto e = std::make_unique<QLineEdit>();
    e->setValidator(new TypedLength(6, e.get()));
    e->show();
    if (!QTest::qWaitForWindowExposed(e.get()))
        return nullptr;
    e->setText(QString::fromLatin1(loaded));
    e->end(false);
    return e;
}

// A field that takes six typed characters, whatever way its text came: typed, pasted, put in
// by the program, or brought back by an undo or a redo. Each case ends where typing one more
// character at the end must leave the text as it is.
TEST(TypedLength, TheLimitHoldsAfterEveryWayATextComesIn)
{
    struct Case {
        const char* name;
        const char* loaded; // put in by the program first
        std::function<void(QLineEdit&)> act;
        const char* text;
    };
    const Case cases[] = {
        {"typing stops at the limit", "", [](QLineEdit& e) { type(e, "1234567"); }, "123456"},
        {"a longer loaded text stays whole and grows no longer", "123456789", [](QLineEdit&) {}, "123456789"},
        {"the program giving a long text back after an empty entry", "123456789",
         [](QLineEdit& e) {
             e.selectAll();
             key(e, Qt::Key_Delete);
             e.setText(QStringLiteral("123456789"));
         },
         "123456789"},
        {"Ctrl+Z after shortening a long loaded text", "123456789",
         [](QLineEdit& e) {
             key(e, Qt::Key_Backspace);
             key(e, Qt::Key_Z, Qt::ControlModifier);
         },
         "123456789"},
        {"a redo after that undo: the shortened text, which grows no longer", "123456789",
         [](QLineEdit& e) {
             key(e, Qt::Key_Backspace);
             key(e, Qt::Key_Z, Qt::ControlModifier);
             e.redo();
         },
         "12345678"},
        {"a refused key keeps what Ctrl+Z can bring back", "123456789",
         [](QLineEdit& e) {
             key(e, Qt::Key_Backspace);
             type(e, "x");
             key(e, Qt::Key_Z, Qt::ControlModifier);
         },
         "123456789"},
        {"a long paste keeps its first characters", "", [](QLineEdit& e) { paste(e, "1234567890"); }, "123456"},
        {"a paste at the cursor keeps what fits there", "12",
         [](QLineEdit& e) {
             key(e, Qt::Key_Home);
             paste(e, "abcdefgh");
         },
         "abcd12"},
        {"a paste over a selection counts what is left", "123456",
         [](QLineEdit& e) {
             e.setSelection(2, 2);
             paste(e, "abcdef");
         },
         "12ab56"},
        {"a paste into a long loaded text adds nothing", "123456789", [](QLineEdit& e) { paste(e, "x"); }, "123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QLineEdit> field = sixCharacterField(c.loaded);
        ASSERT_TRUE(field);
        QLineEdit& e = *field;
        c.act(e);
        EXPECT_EQ(e.text(), QString::fromLatin1(c.text));
        e.end(false);
        type(e, "z");
        EXPECT_EQ(e.text(), QString::fromLatin1(c.text)) << "the limit is lost";
    }
}

// A paste cut to fit is one step of the edit's history, like any paste: Ctrl+Z takes back the
// paste alone, and the steps typed before it stay in the history.
TEST(TypedLength, ACutPasteIsOneUndoStep)
{
    struct Case {
        const char* name;
        const char* loaded;
        std::function<void(QLineEdit&)> before; // typed before the paste
        const char* pasted;
        const char* cut;         // the text after the paste
        const char* undone;      // after one Ctrl+Z
        const char* undoneTwice; // after a second one
    };
    const Case cases[] = {
        {"a paste after a typed key", "", [](QLineEdit& e) { type(e, "a"); }, "0123456789", "a01234", "a", ""},
        {"a paste over a selection", "123456",
         [](QLineEdit& e) {
             key(e, Qt::Key_Backspace);
             e.setSelection(1, 2);
         },
         "abcdef", "1abc45", "12345", "123456"},
        {"a paste at the start of a typed text", "",
         [](QLineEdit& e) {
             type(e, "12");
             key(e, Qt::Key_Home);
         },
         "abcdefgh", "abcd12", "12", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QLineEdit> field = sixCharacterField(c.loaded);
        ASSERT_TRUE(field);
        QLineEdit& e = *field;
        c.before(e);
        paste(e, c.pasted);
        EXPECT_EQ(e.text().toStdString(), c.cut);
        undo(e);
        EXPECT_EQ(e.text().toStdString(), c.undone);
        e.redo();
        EXPECT_EQ(e.text().toStdString(), c.cut) << "a redo brings the cut paste back";
        undo(e);
        undo(e);
        EXPECT_EQ(e.text().toStdString(), c.undoneTwice);
        // Typing after the undo still meets the limit.
        e.redo();
        e.redo();
        e.end(false);
        type(e, "zzzzzzz");
        EXPECT_EQ(e.text().size(), 6);
    }
}

} // namespace
