/*
 * Drives the SIA configuration form through FormFixture: it opens the form on a project's SIA.ini,
 * types into boxes and leaves them so their checks run, presses OK and reads back the saved ini
 * and the generated SIA.Orvn. Each test's setup writes a one-row SIA.txt, which feeds the form's
 * map tab. The tests cover a new project's defaults, the clamping done on leaving a box, texts
 * kept as typed, and the 16-character password limit for typing, pasting and stored values. They
 * also cover how the map grid reacts to a missing, title-only or short signal file.
 */
#include "../common/formfixture.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/sia/siaform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace orv;
using gw::sia::SiaForm;

namespace {

// The fixture opens SiaForm over the project file named in the constructor, here SIA.ini.
class SiaFormTest : public test::FormFixture<SiaForm> {
protected:
    SiaFormTest() : FormFixture(QStringLiteral("SIA.ini")) { }
    void SetUp() override
    {
        FormFixture::SetUp();
        // A title line and one tab-separated row, so the map grid opens with a header plus one
        // data row.
        test::writeAll(projectFile(QStringLiteral("SIA.txt")), "Sample\r\n1\tR\tWrong passcode\t0/1\r\n");
    }
    // Types the text, moves the focus away so the box's leave check runs, and returns what the box
    // holds after that check.
    QString leave(QLineEdit* edit, const char* text)
    {
        typeAndLeave(edit, QString::fromUtf8(text));
        return edit->text();
    }
    // The grid model behind the form's map tab.
    const core::GridModel& map() const { return form->map()->grid().grid(); }
};

TEST_F(SiaFormTest, ANewProjectOpensWithTheDefaults)
{
    open();
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" SIA"));
    EXPECT_EQ(form->txtPass->text(), QStringLiteral("730918"));
    EXPECT_EQ(form->txtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("6"));
    EXPECT_EQ(form->txtTimeoutStatus->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtAuthTime->text(), QStringLiteral("270"));
    EXPECT_EQ(form->chkAutoArming->checkState(), Qt::Checked);
    EXPECT_EQ(form->chkPollDisabled->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("1200"));
    EXPECT_EQ(form->cmbBits->currentText(), QStringLiteral("8"));
    EXPECT_EQ(form->cmbParidad->currentText(), QStringLiteral("none-1stop"));
    // One checkable item per zone; the last item's text shows that the labels count from 1.
    ASSERT_EQ(form->lstZones->count(), 512);
    EXPECT_EQ(form->lstZones->currentRow(), 0);
    EXPECT_EQ(form->lstZones->item(511)->text(), QStringLiteral("Zone 512"));
    EXPECT_EQ(map().Rows(), 2);
    EXPECT_EQ(map().text(1, 2), QStringLiteral("Wrong passcode"));
    // Opening the form alone must not mark the connection settings as changed.
    EXPECT_FALSE(form->mHayCambiosConexion);
    // The password shows while it is edited.
    form->txtPass->setFocus();
    EXPECT_EQ(form->txtPass->echoMode(), QLineEdit::Normal);
    form->cmdCancelar()->setFocus();
    EXPECT_EQ(form->txtPass->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(SiaFormTest, BoxesAreCheckedOnLeavingAndEveryKeyIsSaved)
{
    open();
    struct Case {
        QLineEdit* edit;
        const char* typed;
        const char* after;
    };
    // All cases use one open form, so each box's last case is what OK saves: TmError 2.5,
    // TmInterFrame 255, AuthTime 0 and the 16-character password. The timeout box takes 1..255,
    // with 0, text and negatives giving 1, and 2.5 stays as typed. The interframe box takes
    // 0..255, the authentication box 0..300, and a password shorter than 4 characters is filled
    // with '?'.
    const Case cases[] = {
        {form->txtTimeout, "0", "1"},
        {form->txtTimeout, "256", "255"},
        {form->txtTimeout, "abc", "1"},
        {form->txtTimeout, "-3", "1"},
        {form->txtTimeout, "2.5", "2.5"},
        {form->txtTimeoutStatus, "", "0"},
        {form->txtTimeoutStatus, "300", "255"},
        {form->txtAuthTime, "999", "300"},
        {form->txtAuthTime, "-1", "0"},
        {form->txtAuthTime, "0", "0"},
        {form->txtPass, "", "????"},
        {form->txtPass, "ab", "ab??"},
        {form->txtPass, "abc", "abc?"},
        {form->txtPass, "abcd", "abcd"},
        {form->txtPass, "0123456789ABCDEFG", "0123456789ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(leave(c.edit, c.typed), QString::fromLatin1(c.after));
    }
    // Index 3 is shown as 9600 baud, bits index 1 as 7 and parity index 2 as odd-1stop, matching
    // the saved values checked below.
    form->cboBaud->setCurrentIndex(3);
    form->cmbBits->setCurrentIndex(1);
    form->cmbParidad->setCurrentIndex(2);
    form->lstZones->item(0)->setCheckState(Qt::Checked);
    form->lstZones->item(511)->setCheckState(Qt::Checked);
    // Any of these changes sets the connection-changed flag.
    EXPECT_TRUE(form->mHayCambiosConexion);
    ok(1, 2);
    const QString saved = QString::fromLatin1(ini());
    // The [SIA] keys are saved in a fixed order, with each combo's index followed by its text in
    // brackets.
    EXPECT_TRUE(saved.startsWith(QStringLiteral(
        "[SIA]\r\nPass=0123456789ABCDEF\r\nTmError=2.5\r\nTmInterFrame=255\r\nBaudios=3 (9600)\r\nParidad=2 (odd-1stop)\r\n"
        "Bits=1 (7)\r\nautoArmGroups=1\r\nPollDisabled=0\r\nAuthTime=0\r\nZ1on=1\r\nZ2on=0\r\n")))
        << saved.toStdString();
    // The zone keys end the [SIA] section, and the [MODBUS] section follows straight after.
    EXPECT_TRUE(saved.contains(QStringLiteral("Z511on=0\r\nZ512on=1\r\n[MODBUS]\r\n")));
    open();
    // TmError was saved as 2.5, and reopening shows 2, the loaded value rounded.
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("2"));
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("9600"));
}

// A text without a number typed into the interframe time or the authentication period stays
// as typed (it counts as 0, inside both ranges): OK saves it so and the gateway file gets 0.
TEST_F(SiaFormTest, ATextWithoutANumberIsSavedAsTypedAndWrittenAsZero)
{
    open();
    EXPECT_EQ(leave(form->txtTimeoutStatus, "abc"), QStringLiteral("abc"));
    EXPECT_EQ(leave(form->txtAuthTime, "x"), QStringLiteral("x"));
    ok(1, 1);
    const QString saved = QString::fromLatin1(ini());
    EXPECT_TRUE(saved.contains(QStringLiteral("TmInterFrame=abc\r\n"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("AuthTime=x\r\n"))) << saved.toStdString();
    // The finished file is the content behind a four-byte checksum.
    const QByteArray file = test::readAll(projectFile(QStringLiteral("SIA.Orvn")));
    ASSERT_EQ(file.size(), 759) << env.dialogs.texts().join(u'|').toStdString();
    // The checksum comes first in the finished file, so a content offset is read 4 bytes further
    // on.
    EXPECT_EQ(file.mid(4 + 226, 1).toHex(' '), QByteArray("00"));
    EXPECT_EQ(file.mid(4 + 229, 2).toHex(' '), QByteArray("00 00"));
    // The two questions, then the outcome: no refusal.
    ASSERT_EQ(env.dialogs.shown.size(), 3u) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(env.dialogs.shown.back().icon, 1);
}

// Typing stops at 16 characters. A longer stored password, which the gateway file would cut, is
// shown as loaded and never grows, but OK refuses it (telling its length, not the password)
// and saves nothing; shortened to 16 characters it is saved.
TEST_F(SiaFormTest, ALongerStoredPasswordIsRefusedUntilShortened)
{
    const QString stored = QStringLiteral("0123456789ABCDEFGHIJ");
    open("[SIA]\r\nPass=" + stored.toLatin1() + "\r\n");
    EXPECT_EQ(form->txtPass->text(), stored);
    form->txtPass->setFocus();
    form->txtPass->end(false);
    // At 20 characters the box is already over the limit, so a typed key adds nothing.
    QTest::keyClick(form->txtPass, Qt::Key_K);
    EXPECT_EQ(form->txtPass->text(), stored);
    form->cmdCancelar()->setFocus();
    EXPECT_EQ(form->txtPass->text(), stored);
    // The ini is kept as it was so that the refused OK can be shown to have saved nothing.
    const QByteArray before = ini();
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.texts().size(), 1) << env.dialogs.texts().join(u'|').toStdString();
    const QString box = env.dialogs.texts().first();
    // The refusal gives the length and the allowed range, and names the key and the field, but
    // never the password itself.
    EXPECT_TRUE(box.contains(QStringLiteral("20 characters (4..16)"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("[SIA] Pass, \"Password\""))) << box.toStdString();
    EXPECT_FALSE(box.contains(stored));
    EXPECT_EQ(ini(), before);

    form->txtPass->setFocus();
    form->txtPass->end(false);
    // Four backspaces from the end bring the 20 characters down to the first 16.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form->txtPass, Qt::Key_Backspace);
    EXPECT_EQ(form->txtPass->text(), stored.left(16));
    form->cmdCancelar()->setFocus();
    ok(1, 2);
    EXPECT_TRUE(ini().contains("Pass=" + stored.left(16).toLatin1() + "\r\n")) << ini().toStdString();
}

// A paste longer than the room the password has left keeps its first characters, at the
// cursor, as typing would; the rest is dropped and the password is saved as it then reads.
TEST_F(SiaFormTest, ALongPasteIntoThePasswordKeepsItsFirstCharacters)
{
    struct Case {
        const char* name;
        const char* stored;
        int cursor; // -1: the whole password selected
        const char* shown;
    };
    // With 16 characters of room, the whole selection is replaced by the clipboard's first 16.
    // Between 1 and 2 there are 14 characters of room, giving 1 + 0123456789ABCD + 2. A full
    // password takes nothing.
    const Case cases[] = {
        {"over the whole password", "730918", -1, "0123456789ABCDEF"},
        {"between two characters", "12", 1, "10123456789ABCD2"},
        {"into a full password: nothing", "ABCDEFGHIJKLMNOP", 16, "ABCDEFGHIJKLMNOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must open only its own stored password, so the previous case's saved ini is
        // removed first.
        QFile::remove(iniPath());
        open("[SIA]\r\nPass=" + QByteArray(c.stored) + "\r\n");
        form->txtPass->setFocus();
        if (c.cursor < 0)
            form->txtPass->selectAll();
        else
            form->txtPass->setCursorPosition(c.cursor);
        QGuiApplication::clipboard()->setText(QStringLiteral("0123456789ABCDEFGHIJ"));
        QTest::keyClick(form->txtPass, Qt::Key_V, Qt::ControlModifier);
        // A paste cut to fit is put in once the field has handled the key.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(form->txtPass->text(), QString::fromLatin1(c.shown));
        form->cmdCancelar()->setFocus();
        ok(1, 2);
        EXPECT_TRUE(ini().contains("Pass=" + QByteArray(c.shown) + "\r\n")) << ini().toStdString();
        // Dropping the form makes the next open() build a new one.
        form.reset();
    }
}

TEST_F(SiaFormTest, TheMapTableShowsWhatTheFileHolds)
{
    struct Case {
        const char* name;
        QByteArray file; // null: none
        int rows;
        bool message;
    };
    // A title-only file gives a header row only. A missing file also gives a header row only, and
    // shows one message. A line with only two fields fills the second column and leaves the third
    // empty.
    const Case cases[] = {
        {"a title-only file", "Sample\r\n", 1, false},
        {"a missing file", QByteArray(), 1, true},
        {"a short line", "Sample\r\n2201\tW\r\n", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(projectFile(QStringLiteral("SIA.txt")));
        // The file is written as sia.TXT, a differently cased name, and the form still reads it.
        if (!c.file.isNull())
            test::writeAll(projectFile(QStringLiteral("sia.TXT")), c.file);
        env.dialogs.shown.clear();
        open();
        EXPECT_EQ(map().Rows(), c.rows);
        EXPECT_EQ(env.dialogs.shown.size(), c.message ? 1u : 0u);
        // Only the short-line case has a data row to inspect.
        if (c.rows == 2) {
            EXPECT_EQ(map().text(1, 1), QStringLiteral("W"));
            EXPECT_EQ(map().text(1, 2), QString());
        }
        QFile::remove(projectFile(QStringLiteral("sia.TXT")));
    }
}

} // namespace
