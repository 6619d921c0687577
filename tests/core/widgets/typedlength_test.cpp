#include "core/widgets/typedlength.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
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
void paste(QLineEdit& e, const char* text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
    key(e, Qt::Key_V, Qt::ControlModifier);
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
        QLineEdit e;
        e.setValidator(new TypedLength(6, &e));
        e.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
        e.setText(QString::fromLatin1(c.loaded));
        e.end(false);
        c.act(e);
        EXPECT_EQ(e.text(), QString::fromLatin1(c.text));
        e.end(false);
        type(e, "z");
        EXPECT_EQ(e.text(), QString::fromLatin1(c.text)) << "the limit is lost";
    }
}

} // namespace
