/*
 * Drives the connection tab through real widgets on a minimal host form, using Qt Test to focus,
 * type, click and press Enter. It then checks widget texts, enabled states, the form's
 * mHayCambiosConexion flag and the dialogs the test environment records. Every case goes through
 * the fixture's open, which destroys the previous form, removes the ini file and writes the stored
 * bytes before building a new host, so each case starts from a known file. The host's overrides
 * tie the tab to the settings: loading reads the settings for the chosen variant into the tab, and
 * saving writes the tab's values back. Several tests compare the W and Plain layouts, which differ
 * in which widgets they build.
 */
#include "core/services.h"
#include "gateways/cerberus/cerberusconnectiontab.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::cerberus::CerberusConnectionTab;
using gw::cerberus::CerberusSettings;
using gw::cerberus::Variant;

namespace {

// The connection tab on a bare form that loads and saves it.
class TabHost final : public gw::ConfigForm {
public:
    TabHost(core::Services& services, Variant variant) : ConfigForm(services, 16, nullptr), m_variant(variant)
    {
        // The tab is assigned before Form_Load is called because CargaConfig dereferences it
        // without a check; a load reaching CargaConfig while the pointer is still null would
        // crash.
        tab = new CerberusConnectionTab(*this, variant, this);
        addTab(tab, QStringLiteral("Conexion"), QStringLiteral("connection tip"));
        Form_Load(QStringLiteral(" Cerberus"));
    }
    // Non-owning handle: the tab gets this form as its Qt parent, so the form deletes it, and the
    // tests reach every widget through this pointer.
    CerberusConnectionTab* tab = nullptr;

private:
    // Reads fresh settings for this host's variant from the services' settings store and pushes
    // them into the tab's widgets.
    void CargaConfig() override { tab->load(CerberusSettings::load(services().settings, m_variant)); }
    // Saves whatever the tab's widgets hold at that moment and reports whether the write
    // succeeded.
    bool GrabaConfig() override { return tab->values().save(services().settings); }
    // Nothing is generated here, so the host exercises only the tab's load and save path.
    void GeneraFichero() override { }
    Variant m_variant;
};

class ConnectionTab : public ::testing::Test {
protected:
    test::TestEnv env;
    // Held by unique_ptr so that open can destroy the previous form and its widgets before the ini
    // file beneath it is removed.
    std::unique_ptr<TabHost> form;

    // The project directory is the test's temporary directory, so the ini named by iniPath is the
    // one the settings read and write.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    QString iniPath() const { return QDir(env.dir()).filePath(QStringLiteral("CerberusMK7022.ini")); }

    // An empty stored value leaves no ini at all, which is how the default-value tests start from
    // nothing.
    void open(Variant variant, const QByteArray& stored = {})
    {
        form.reset();
        QFile::remove(iniPath());
        if (!stored.isEmpty())
            test::writeAll(iniPath(), stored);
        form = std::make_unique<TabHost>(env.services(), variant);
        // The window must be shown and active because the corrections on leaving a field and the
        // help label both follow focus changes.
        form->show();
        form->activateWindow();
        // A failed wait stops only open, not the calling test, because a fatal assertion returns
        // from the function it sits in.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Dialogs raised while loading are dropped, so tests count only the dialogs their own
        // actions cause.
        env.dialogs.shown.clear();
    }
    CerberusConnectionTab& tab() { return *form->tab; }
    gw::ModbusPanel& panel() { return *form->tab->panel(); }
    // Expected help and message texts go through the same translation as the widgets, so the
    // checks hold in whatever language is loaded.
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }

    QStringList lines(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void clickLine(QListWidget* list, int row)
    {
        // List rows are not widgets, so the click lands on the viewport at the centre of the row's
        // rectangle, taking the same path as a user's click.
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Types into a value field and presses Enter.
    void enter(QLineEdit* field, const char* typed)
    {
        field->setFocus();
        // Selecting first makes the typed text replace the current value instead of being inserted
        // into it.
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST_F(ConnectionTab, AnEmptyFileShowsTheDefaultsOfEachLayout)
{
    // SCOPED_TRACE tags each failure with the layout it came from, since both layouts run in one
    // test.
    for (const Variant variant : {Variant::W, Variant::Plain}) {
        const bool w = variant == Variant::W;
        SCOPED_TRACE(w ? "W" : "plain");
        open(variant);
        EXPECT_EQ(tab().cboBaud->currentText(), QStringLiteral("600"));
        EXPECT_EQ(tab().cmbParidad->currentText(), QStringLiteral("none-1stop"));
        EXPECT_EQ(tab().cmbBits->currentText(), QStringLiteral("8"));
        EXPECT_EQ(tab().txtTimeout->text(), QStringLiteral("0"));
        const QStringList states = lines(tab().lstEstados);
        // W has 15 state lines (0 to 14) and Plain has 18 (0 to 17), and the same row can name a
        // different state, as row 3 shows.
        ASSERT_EQ(states.size(), w ? 15 : 18);
        EXPECT_EQ(states[0], QStringLiteral("0-Normal"));
        EXPECT_EQ(states[3], w ? QStringLiteral("3-Disabled/Impaired") : QStringLiteral("3-Enabled"));
        EXPECT_EQ(states.last(), w ? QStringLiteral("14-Loc_Alarm") : QStringLiteral("17-Battery"));
        EXPECT_TRUE(tab().lstEstados->selectedItems().isEmpty());
        EXPECT_TRUE(tab().txtEstado->text().isEmpty());
        if (w) {
            EXPECT_EQ(lines(tab().lstCmds),
                      QStringList({"100-Reset (Normal)", "101-AckAlarm", "102-AckFault", "103-Activate/AckImpaired", "104-On",
                                   "105-Off", "106-Test", "107-Renovation", "108-Revision"}));
            EXPECT_TRUE(tab().lblSts->text().isEmpty());
            EXPECT_TRUE(tab().lblCmds->text().isEmpty());
        } else {
            // The Plain layout builds no command list, no condition labels, no inactivity field
            // and no Modbus parity combo; these pointers are null rather than hidden, so any code
            // that uses them has to test for null first.
            EXPECT_EQ(tab().lstCmds, nullptr);
            EXPECT_EQ(tab().lblSts, nullptr);
            EXPECT_EQ(panel().txtTimeout, nullptr);
            EXPECT_EQ(panel().rtu.front().cboParidad, nullptr);
        }
        EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
        EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
        EXPECT_FALSE(panel().rtu.front().cboBaud->isEnabled());
        EXPECT_FALSE(form->mHayCambiosConexion);
    }
}

// Port, time-out, slave, baud, serial line, IP: '1' enabled, '0' disabled.
TEST_F(ConnectionTab, EachOptionEnablesItsFields)
{
    // Each case loads a stored RS_TCP, checks the enabled pattern, clicks one option and checks
    // the pattern again.
    struct Case {
        const char* name;
        Variant variant;
        const char* stored;
        const char* loaded;
        int click;
        const char* clicked;
    };
    const Case cases[] = {
        {"W: RTU keeps the addresses", Variant::W, "[MODBUS]\r\nRS_TCP=0\r\n", "001111", 2, "111111"},
        {"W: 7 is both, then TCP", Variant::W, "[MODBUS]\r\nRS_TCP=7\r\n", "111111", 1, "110001"},
        {"plain: RTU disables the addresses and the port", Variant::Plain, "[MODBUS]\r\nRS_TCP=0\r\n", "0-1110", 1, "1-0001"},
        {"plain: 2 is TCP, then RTU", Variant::Plain, "[MODBUS]\r\nRS_TCP=2\r\n", "1-0001", 0, "0-1110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.variant, c.stored);
        // One character per widget, in the order port, inactivity time-out, slave, baud, serial
        // line, IP. A widget the layout lacks gives '-', as the Plain layout's missing inactivity
        // field does.
        const auto state = [this] {
            const auto& rtu = panel().rtu.front();
            QString s;
            for (const QWidget* w :
                 {static_cast<const QWidget*>(panel().txtPortMB), static_cast<const QWidget*>(panel().txtTimeout),
                  static_cast<const QWidget*>(rtu.txtSlave), static_cast<const QWidget*>(rtu.cboBaud),
                  static_cast<const QWidget*>(rtu.cboRS485), static_cast<const QWidget*>(panel().txtIp)})
                s += !w ? u'-' : w->isEnabled() ? u'1' : u'0';
            // Net mask and router are not in the string, but on every call they must share the IP
            // field's enabled state.
            for (QLineEdit* e : {panel().txtNetMask, panel().txtGateway})
                EXPECT_EQ(e->isEnabled(), panel().txtIp->isEnabled());
            return s;
        };
        EXPECT_EQ(state(), QString::fromLatin1(c.loaded));
        EXPECT_FALSE(form->mHayCambiosConexion);
        QRadioButton* option = panel().optRS_TCP[static_cast<std::size_t>(c.click)];
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); // on its circle
        // Example: W with RS_TCP=7 loads all six widgets enabled; clicking option 1 keeps port,
        // time-out and IP enabled and disables slave, baud and serial line, giving 110001.
        EXPECT_EQ(state(), QString::fromLatin1(c.clicked));
        // A click on an option, unlike loading, marks the connection as changed.
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
}

// A field left with a value it refuses shows the corrected one; a correction alone marks nothing.
TEST_F(ConnectionTab, LeavingAFieldCorrectsIt)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* field;
        const char* typed; // nullptr: only entered and left
        const char* after;
        const char* message;
    };
    // The tab's time-out is pulled into range (0 becomes 100, 40000 becomes 30000). A refused
    // inactivity or port instead goes back to a value held earlier, and a refused slave becomes 1.
    const Case cases[] = {
        {"panel time-out 0 becomes 100 on leaving", {}, "timeout", nullptr, "100", nullptr},
        {"panel time-out 40000 becomes 30000", {}, "timeout", "40000", "30000", nullptr},
        {"panel time-out 150 stays as typed", {}, "timeout", "150", "150", nullptr},
        {"inactivity 70000 shows the previous value", "[MODBUS]\r\ntmoutInactivity_sec=45\r\n", "inactivity", "70000", "45",
         nullptr},
        {"inactivity -1 shows the previous value", "[MODBUS]\r\ntmoutInactivity_sec=45\r\n", "inactivity", "-1", "45", nullptr},
        {"inactivity 0 is taken", "[MODBUS]\r\ntmoutInactivity_sec=45\r\n", "inactivity", "0", "0", nullptr},
        {"port 0 restores the loaded port", "[MODBUS]\r\nPort=503\r\n", "port", "0", "503", nullptr},
        {"port 70000 restores the loaded port", "[MODBUS]\r\nPort=503\r\n", "port", "70000", "503", nullptr},
        {"port letters restore the loaded port", "[MODBUS]\r\nPort=503\r\n", "port", "abc", "503", nullptr},
        {"slave 0 gives 1", "[MODBUS]\r\nRS_TCP=0\r\n", "slave", "0", "1", nullptr},
        {"slave 300 gives 1", "[MODBUS]\r\nRS_TCP=0\r\n", "slave", "300", "1", nullptr},
        {"a router of blanks empties without a message", {}, "router", "   ", "", nullptr},
        {"an empty IP is refused and restored", {}, "ip", "", "192.168.0.1", "IP: "},
        {"010 stored loads canonical; typed it is refused", "[MODBUS]\r\nIP=010.1.2.3\r\n", "ip", "010.1.2.3", "10.1.2.3",
         "IP: 010.1.2.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(Variant::W, c.stored ? QByteArray(c.stored) : QByteArray());
        const std::string f = c.field;
        // "timeout" selects the tab's own time-out field, while "inactivity" selects the panel's
        // txtTimeout, despite the widget names.
        QLineEdit* edit = f == "timeout"      ? tab().txtTimeout
                          : f == "inactivity" ? panel().txtTimeout
                          : f == "port"       ? panel().txtPortMB
                          : f == "slave"      ? panel().rtu.front().txtSlave
                          : f == "router"     ? panel().txtGateway
                                              : panel().txtIp;
        edit->setFocus();
        if (c.typed) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            // Typing an empty string after selecting all leaves the old text selected; Delete
            // clears it so the field is left empty.
            if (!*c.typed)
                QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            // Without typing, the loaded 0 is still shown; it becomes 100 only once focus moves
            // away.
            EXPECT_EQ(edit->text(), QStringLiteral("0")); // corrected only on leaving
        }
        // Moving focus to the baud combo is what makes the field run its check on leaving.
        tab().cboBaud->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
        }
        // Only untouched fields check the flag: a field that was merely entered and then corrected
        // on leaving must not mark the connection as changed.
        if (!c.typed) {
            EXPECT_FALSE(form->mHayCambiosConexion);
        }
    }

    // A valid port accepted in between does not become the value a refused one brings back.
    open(Variant::W, "[MODBUS]\r\nPort=503\r\n");
    for (const char* typed : {"600", "0"}) {
        panel().txtPortMB->setFocus();
        panel().txtPortMB->selectAll();
        QTest::keyClicks(panel().txtPortMB, QString::fromLatin1(typed));
        tab().cboBaud->setFocus();
    }
    EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("503"));
}

TEST_F(ConnectionTab, EnterTakesAValueForTheChosenLine)
{
    struct Case {
        const char* typed;
        const char* line; // the Alarm line afterwards
    };
    // Out-of-range 256 and -3 keep the line's previous value 1, non-numeric text gives 0, and 2.5
    // keeps its integer part 2.
    const Case cases[] = {
        {"256", "1-Alarm"}, {"-3", "1-Alarm"}, {"255", "255-Alarm"}, {"text", "0-Alarm"}, {"2.5", "2-Alarm"}, {"12", "12-Alarm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(Variant::W);
        // Choosing row 1 copies its value into the field and lists the conditions it covers in
        // lblSts.
        clickLine(tab().lstEstados, 1);
        EXPECT_EQ(tab().txtEstado->text(), QStringLiteral("1"));
        EXPECT_EQ(tab().lblSts->text(), QStringLiteral("Alarm, Active, Delay_On, Night_Mode, Battery, Part_of_system_Off"));
        EXPECT_FALSE(form->mHayCambiosConexion); // choosing a line changes nothing
        enter(tab().txtEstado, c.typed);
        EXPECT_EQ(tab().lstEstados->item(1)->text(), QString::fromLatin1(c.line));
        // The field shows the number before the first '-' of the updated line, for example 255
        // from 255-Alarm.
        EXPECT_EQ(tab().txtEstado->text(), QString::fromLatin1(c.line).section(u'-', 0, 0));
        EXPECT_TRUE(form->mHayCambiosConexion);
        EXPECT_TRUE(form->isVisible()); // Enter went no further
    }

    // The conditions a command line covers; a value typed without Enter is lost on another line.
    open(Variant::W);
    clickLine(tab().lstCmds, 2);
    EXPECT_EQ(tab().lblCmds->text(), QStringLiteral("AckFault, AckWarning"));
    clickLine(tab().lstCmds, 3);
    EXPECT_EQ(tab().lblCmds->text(), QStringLiteral("Activate/AckImpaired"));
    tab().txtCmd->setFocus();
    tab().txtCmd->selectAll();
    QTest::keyClicks(tab().txtCmd, QStringLiteral("77"));
    // The 77 was typed without Enter, so choosing row 0 replaces it with 100, and the list keeps
    // all nine defaults.
    clickLine(tab().lstCmds, 0);
    EXPECT_EQ(tab().txtCmd->text(), QStringLiteral("100"));
    EXPECT_EQ(tab().lblCmds->text(), QStringLiteral("Reset (Normal), Deactivate, Delay_Off, Day_Mode"));
    EXPECT_EQ(tab().values().commandRows, std::vector<int>({100, 101, 102, 103, 104, 105, 106, 107, 108}));

    // Without a chosen line Enter changes no value.
    open(Variant::Plain);
    // Plain loads with no line chosen; Enter leaves row 0 at 0, and the typed 9 stays in the
    // field.
    enter(tab().txtEstado, "9");
    EXPECT_EQ(tab().values().stateRows[0], 0);
    EXPECT_EQ(tab().txtEstado->text(), QStringLiteral("9"));
}

// The line of Disabled keeps its key and its shown name through a save.
TEST_F(ConnectionTab, AChangedLineIsSavedUnderItsKey)
{
    open(Variant::W);
    clickLine(tab().lstEstados, 3);
    enter(tab().txtEstado, "5");
    clickLine(tab().lstCmds, 3);
    enter(tab().txtCmd, "255");
    ASSERT_TRUE(tab().values().save(env.services().settings));
    const QByteArray saved = test::readAll(iniPath());
    // Entries are written as key=value with CRLF endings, with the E- prefix for states and C- for
    // commands.
    EXPECT_TRUE(saved.contains("E-Disabled=5\r\n"));
    EXPECT_TRUE(saved.contains("C-Activate=255\r\n"));
    open(Variant::W, saved);
    EXPECT_EQ(tab().lstEstados->item(3)->text(), QStringLiteral("5-Disabled/Impaired"));
    EXPECT_EQ(tab().lstCmds->item(3)->text(), QStringLiteral("255-Activate/AckImpaired"));
    // The same file read by the Plain layout puts the value on row 4, named 5-Disabled, because
    // the key, not the row, carries the value.
    open(Variant::Plain, saved);
    EXPECT_EQ(tab().lstEstados->item(4)->text(), QStringLiteral("5-Disabled"));
}

TEST_F(ConnectionTab, EachFieldShowsItsHelp)
{
    open(Variant::W);
    const QString lstCmdsHelp =
        QStringLiteral("Numerica data to write in ModBus registers to execute the command to Cerberus. (255 mean not use)");
    // Entries are focused in array order; moving lstCmds or txtCmd would change what the help
    // label shows for txtCmd.
    const std::pair<QWidget*, QString> cases[] = {
        {tab().cboBaud, tr("Baudios")},
        {tab().cmbBits, tr("BitsDatos")},
        {tab().cmbParidad, tr("Paridad") + QStringLiteral("-Stop bits")},
        {tab().txtTimeout, QString()},
        {tab().lstEstados, tr("A61")},
        {tab().txtEstado, tr("A62")},
        {tab().lstCmds, lstCmdsHelp},
        {tab().txtCmd, lstCmdsHelp}, // no help of its own: the line stays
        {panel().optRS_TCP[0], tr("A64")},
        {panel().optRS_TCP[2], QStringLiteral("TCP + RTU actives")},
        {panel().txtTimeout, QStringLiteral("Time without activity to close the TCP socket, if 0 never close. (0..65535 s)")},
    };
    for (const auto& [widget, help] : cases) {
        SCOPED_TRACE(widget->metaObject()->className());
        // A disabled widget cannot take focus and so would not update the help label, hence each
        // widget is enabled first.
        widget->setEnabled(true);
        widget->setFocus();
        EXPECT_EQ(form->lblHelp()->text(), help);
    }
    // Focusing the fields one after another raises no dialog, so none of them objects to its
    // content on leaving.
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

} // namespace
