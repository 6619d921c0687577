#include "gateways/dali/daliform.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/services.h"
#include "core/gridmodel.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/dali/dalisettings.h"
#include "gateways/dali/daliconfigtab.h"
#include "gateways/dali/daliconfigtexts.h"
#include "gateways/dali/dalidevicestab.h"
#include "shell/gatewaytype.h"
#include "shell/model/shellstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QTabBar>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace orv::gw::dali {

namespace {

constexpr int kTabConfig = 2;

const QString kFirmware = QStringLiteral(" (needs firmware version V.45.0.7 or higher)");

// Focus that moves because another window (a message box, a list's popup) comes and goes is
// neither the user entering a field nor leaving it.
bool movedByUser(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

DaliForm::DaliForm(const shell::GatewayContext& context)
    : ConfigForm(context.services, kDali, context.parent), m_link(context.link)
{
    auto* modbus = new QWidget(this);
    m_modbus = modbus;
    m_panel = new ModbusPanel(*this, daliParams(), modbus);

    chkUpdateOnFading = new QCheckBox(QStringLiteral("Update present value on fading"), modbus);
    auto* failsafe = new QGroupBox(QStringLiteral("Failsafe Operation"), modbus);
    chkFailsafeEnable = new QCheckBox(QStringLiteral("Set ballasts to failsafe level if Modbus communication is lost"), failsafe);
    lblFailsafeLvl = new QLabel(QStringLiteral("Ballast failsafe level (0..100%)"), failsafe);
    txtFailsafeLvl = numberField(failsafe, 3, 50);
    txtFailsafeLvl->setText(QStringLiteral("100"));
    lblTmoutFailsafe = new QLabel(QStringLiteral("Communication loss timeout (s)"), failsafe);
    txtTmoutFailsafe = numberField(failsafe, 5, 60);
    txtTmoutFailsafe->setText(QStringLiteral("180"));
    auto* failsafeGrid = new QGridLayout(failsafe);
    failsafeGrid->addWidget(chkFailsafeEnable, 0, 0, 1, 2);
    failsafeGrid->addWidget(lblFailsafeLvl, 1, 0);
    failsafeGrid->addWidget(txtFailsafeLvl, 1, 1);
    failsafeGrid->addWidget(lblTmoutFailsafe, 2, 0);
    failsafeGrid->addWidget(txtTmoutFailsafe, 2, 1);
    failsafeGrid->setColumnStretch(0, 1);

    // Nothing fills, stores or sends the device name: it stays hidden.
    txtDeviceName = new QLineEdit(modbus);
    txtDeviceName->setMaxLength(49);
    txtDeviceName->hide();

    cmdConReceive = tabButton("Read from GW", modbus);
    cmdConSend = tabButton("Send to GW", modbus);
    cmdConReload = tabButton("Read from file", modbus);
    cmdConSave = tabButton("Save to file", modbus);
    lblMsgGW = new QLabel(modbus);
    auto* gateway = new QHBoxLayout;
    gateway->addWidget(cmdConReceive);
    gateway->addWidget(cmdConSend);
    auto* file = new QHBoxLayout;
    file->addWidget(cmdConReload);
    file->addWidget(cmdConSave);

    auto* right = new QVBoxLayout;
    right->addWidget(chkUpdateOnFading);
    right->addWidget(failsafe);
    right->addStretch(1);
    right->addWidget(lblMsgGW);
    right->addLayout(gateway);
    right->addLayout(file);
    auto* row = new QHBoxLayout(modbus);
    row->addWidget(m_panel);
    row->addLayout(right, 1);

    watchCheck(chkUpdateOnFading, QStringLiteral("Update present value on fading"));
    watchCheck(chkFailsafeEnable,
               QStringLiteral("Set ballasts to configured failsafe level if there is Modbus communication loss") + kFirmware);
    watchEdit(txtFailsafeLvl,
              QStringLiteral("Level to set the ballasts to when Modbus communication loss is detected. Range 0..100%")
                  + kFirmware,
              [this] { clampField(txtFailsafeLvl, 0, 100, true); });
    watchEdit(txtTmoutFailsafe,
              QStringLiteral("After this timeout of inactivity at Modbus side, ballasts will be set at Failsafe "
                             "level. Range 5...3600s")
                  + kFirmware,
              [this] { clampField(txtTmoutFailsafe, 5, 3600, true); });
    // The settings text refuses a failsafe value by its key; the box gives the range the field
    // keeps, so that what the user types from it stays as typed.
    describeField(QStringLiteral("FailsafeLvl"), QStringLiteral("MODBUS"), QStringLiteral("FailsafeLvl"), lblFailsafeLvl->text(),
                  txtFailsafeLvl);
    keepsRange(txtFailsafeLvl, {0, 100, true});
    describeField(QStringLiteral("TmoutFailsafe"), QStringLiteral("MODBUS"), QStringLiteral("TmoutFailsafe"),
                  lblTmoutFailsafe->text(), txtTmoutFailsafe);
    keepsRange(txtTmoutFailsafe, {5, 3600, true});
    watchEdit(txtDeviceName, Traduce(QStringLiteral("A42")));
    // The box's enabling follows it however it was set; the program setting the box or the two
    // fields (the gateway's settings received) marks a change as the user does.
    connect(chkFailsafeEnable, &QCheckBox::toggled, this, [this] {
        chkFailsafeEnable_Click();
        mHayCambiosConexion = true;
    });
    for (QLineEdit* e : {txtFailsafeLvl, txtTmoutFailsafe})
        connect(e, &QLineEdit::textChanged, this, [this] { mHayCambiosConexion = true; });
    connect(cmdConReload, &QPushButton::clicked, this, &DaliForm::cmdConReload_Click);
    connect(cmdConSave, &QPushButton::clicked, this, &DaliForm::cmdConSave_Click);

    m_config = new DaliConfigTab(*this, this);
    m_dialogue = new DaliDialogue(services(), *this, m_link, this);
    m_devices = new DaliDevicesTab(*this, this);
    connect(cmdConReceive, &QPushButton::clicked, m_dialogue, &DaliDialogue::cmdConReceive_Click);
    connect(cmdConSend, &QPushButton::clicked, this, [this] {
        if (pressPasses())
            m_dialogue->cmdConSend_Click();
    });
    connect(m_config->mnuRefresh, &QAction::triggered, m_dialogue, &DaliDialogue::cmdDevRefresh_Click);
    connect(m_config->cmdDevReceive, &QPushButton::clicked, this, [this] { m_dialogue->startWalk(kGetBusCfg); });
    connect(m_config->cmdDevSend, &QPushButton::clicked, this, [this] { m_dialogue->startWalk(kSetCfg); });
    connect(m_config->mnuCfgDaliRead, &QAction::triggered, this, [this] { ballastCommand(kGetBusCfg); });
    connect(m_config->mnuCfgDaliWrite, &QAction::triggered, this, [this] { ballastCommand(kSetCfg); });
    addTab(modbus, QStringLiteral("ModBus"), QStringLiteral("ModBus configuration"));
    addTab(m_devices, QStringLiteral("DALI Devices"), QStringLiteral("DALI address devices configuration"));
    addTab(m_config, QStringLiteral("DALI Config"), QStringLiteral("DALI internal devices configuration"));

    // The generate command does not exist for this type, and the save runs from the ballast tab.
    cmdAceptar()->hide();
    cmdOrvanta()->hide();
    cmdOrvanta()->setEnabled(false);
    okCaptionKey = QStringLiteral("&Aceptar");
    setMinimumTwips(QSize(12465, 6750));
    Form_Load(QString());
    // Building the table entered its first cell; the help line starts empty.
    setHelp(QString());
    m_daliOnline = true;
    UpdateGUIOnline(m_link && m_link->EstadoEnlace() == shell::EnlaceOnline);
}

void DaliForm::runLoadSteps()
{
    CargaConfig();
    m_config->ConfigGrid();
    m_config->CargaDat();
    // The gateway's map is fixed: the DALI signal list's length.
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QLatin1Char(' ') + mNomProt() + QStringLiteral(" - Max.Points:")
                   + QStringLiteral("294"));
}

void DaliForm::CargaConfig()
{
    m_loading = true;
    const DaliSettings d = DaliSettings::load(services().settings);
    m_panel->load(d.side);
    chkUpdateOnFading->setChecked(d.updateOnFading);
    chkFailsafeEnable->setChecked(d.failsafe);
    if (d.failsafe)
        txtTmoutFailsafe->setText(d.tmoutFailsafe);
    txtFailsafeLvl->setText(d.failsafeLvl);
    chkFailsafeEnable_Click();
    m_loading = false;
    mHayCambiosConexion = false;
    takeStoredSettings();
}

DaliSettings DaliForm::values() const
{
    DaliSettings d;
    d.side = m_panel->values();
    d.updateOnFading = chkUpdateOnFading->isChecked();
    d.failsafe = chkFailsafeEnable->isChecked();
    d.tmoutFailsafe = txtTmoutFailsafe->text();
    d.failsafeLvl = txtFailsafeLvl->text();
    return d;
}

bool DaliForm::GrabaConfig()
{
    // The gateway learns a new address through its own settings command, not from a file sent
    // to it: the link address is left alone.
    if (!values().save(services().settings))
        return false;
    takeStoredSettings();
    return true;
}

bool DaliForm::GrabaDat()
{
    return m_config->GrabaDat();
}

void DaliForm::chkFailsafeEnable_Click()
{
    const bool on = chkFailsafeEnable->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(txtFailsafeLvl), static_cast<QWidget*>(txtTmoutFailsafe),
                       static_cast<QWidget*>(lblFailsafeLvl), static_cast<QWidget*>(lblTmoutFailsafe)})
        w->setEnabled(on);
}

void DaliForm::cmdConReload_Click()
{
    CargaConfig();
}

void DaliForm::cmdConSave_Click()
{
    if (!pressPasses())
        return;
    services().project.ConfigModificada = true;
    // What was saved is no longer pending, so leaving asks only about the ballast table; a failed
    // write has been reported and keeps the changes pending.
    if (GrabaConfig())
        mHayCambiosConexion = false;
}

void DaliForm::cmdAceptar_Click()
{
    m_config->FinEdicionCelda();
    if (!pressPasses() || !ValidaDatos())
        return;
    if (services().dialogs.MuestraMsgBox(Traduce(QStringLiteral("X205")), {}, 1, 2, 2, Traduce(QStringLiteral("Si")),
                                         Traduce(QStringLiteral("No")))
        != 1)
        return;
    services().project.ConfigModificada = true;
    bool written = false;
    {
        WaitCursor wait;
        // The table is written even when the settings could not be.
        const bool settings = GrabaConfig();
        written = GrabaDat() && settings;
    }
    // A failed write has been reported; the changes stay pending, so closing still asks.
    if (written) {
        mHayCambiosConexion = false;
        mHayCambiosGrid[0] = false;
    }
}

bool DaliForm::pressPasses()
{
    // A field left for this press without a key typed is judged by the press: its value, refused,
    // gives the refusal's box alone, as OK's does; passed, the field's own check runs as on
    // leaving it, unless a refusal had put the focus there.
    const LeftForPress left = std::exchange(m_leftForPress, {});
    // A press that left the focus in the field (a button pressed from the program) checks what
    // was typed there first, as leaving the field does.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()); edit && edit->isModified()) {
        QFocusEvent leaving(QEvent::FocusOut, Qt::OtherFocusReason);
        eventFilter(edit, &leaving);
    }
    const auto passes = [this] { return loadedValuesPass() && writerTakesContent(); };
    if (passes()) {
        if (!left.field || left.refused)
            return true;
        QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
        ConfigForm::eventFilter(left.field, &leaving);
        if (passes())
            return true;
    }
    return false;
}

core::FrameBytes DaliForm::gatewayContent()
{
    return gwCfgContent(values());
}

bool DaliForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (!edit || !focus || !movedByUser(static_cast<QFocusEvent*>(event)))
        return ConfigForm::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // A field left for a button that was then not pressed (the mouse let go elsewhere) is
        // checked now, as it would have been on leaving it.
        if (const LeftForPress left = std::exchange(m_leftForPress, {}); left.field && !left.refused) {
            QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
            ConfigForm::eventFilter(left.field, &leaving);
        }
        // What the user types counts from the moment the field takes the focus.
        edit->setModified(false);
        return ConfigForm::eventFilter(watched, event);
    }
    // Left by the mouse for a button that saves or sends: the press judges the field (a field a
    // refusal put the focus in and the user left untyped keeps its value, as anywhere).
    const QWidget* now = QApplication::focusWidget();
    if (!edit->isModified() && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
        && (now == cmdConSave || now == cmdConSend)) {
        m_leftForPress = {edit, untouchedRefusal(edit)};
        return false;
    }
    return ConfigForm::eventFilter(watched, event);
}

void DaliForm::onTabChanged(int index)
{
    m_tabActual = index + 1;
    m_gridActual = index == kTabConfig ? 0 : -1;
}

void DaliForm::DALI_Rec(const QString& reply)
{
    emit replyReceived(reply);
    m_dialogue->DALI_Rec(reply);
}

void DaliForm::UpdateGUIOnline(bool online)
{
    m_online = online;
    applyEnabling();
}

void DaliForm::UpdateGUISend(bool sending)
{
    m_sending = sending;
    applyEnabling();
}

void DaliForm::applyEnabling()
{
    const DaliEnabling e = daliEnabling(m_online, m_sending);
    TabStrip1()->tabBar()->setEnabled(e.tabs);
    m_modbus->setEnabled(e.tabs);
    m_config->setEnabled(e.tabs);
    m_devices->setEnabled(e.devices);
    for (QWidget* w : {static_cast<QWidget*>(cmdConSend), static_cast<QWidget*>(cmdConReceive),
                       static_cast<QWidget*>(m_config->cmdDevSend), static_cast<QWidget*>(m_config->cmdDevReceive)})
        w->setEnabled(e.onlineCommands);
    for (QAction* a : {m_config->mnuCfgDaliRead, m_config->mnuCfgDaliWrite, m_config->mnuRefresh})
        a->setEnabled(e.onlineCommands);
}

void DaliForm::setLabel(Label label, const QString& text)
{
    QLabel* target = label == Label::Gateway ? lblMsgGW : label == Label::Devices ? m_devices->lblMsgDev : m_config->lblMsgCom;
    target->setText(text);
}

void DaliForm::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void DaliForm::showMessage(const QString& text)
{
    core::Services& s = services();
    s.dialogs.notice(text, 1, s.app.title);
}

QString DaliForm::ballastStatus(int a) const
{
    return m_config->grid()->grid().text(a + 1, kColStatus);
}

BallastRow DaliForm::ballastRow(int a) const
{
    const core::GridModel& g = m_config->grid()->grid();
    BallastRow row;
    for (int c = 0; c < kColumnCount; ++c)
        row.append(g.text(a + 1, c));
    return row;
}

void DaliForm::setBallastRow(int a, const BallastRow& row, bool changed)
{
    if (a < 0 || a >= kBallasts)
        return;
    core::GridModel& g = m_config->grid()->grid();
    core::GridModel::Batch batch(g);
    // The address and the database status are the gateway's, never a ballast text's.
    for (int c = kColName; c < kColumnCount && c < row.size(); ++c)
        g.setText(a + 1, c, row.at(c));
    if (changed)
        mHayCambiosGrid[0] = true;
}

QWidget* DaliForm::frmDevices() const
{
    return m_devices;
}

QLineEdit* DaliForm::fieldEdit(Field f) const
{
    switch (f) {
    case Field::ScanShort: return m_devices->txtScanShort;
    case Field::ScanName: return m_devices->txtScanName;
    case Field::DevShort: return m_devices->txtDevShort;
    case Field::DevName: return m_devices->txtDevName;
    case Field::Ip: break;
    }
    return m_panel->txtIp;
}

QString DaliForm::field(Field f) const
{
    return fieldEdit(f)->text();
}

void DaliForm::setField(Field f, const QString& text)
{
    fieldEdit(f)->setText(text);
}

void DaliForm::listsChanged()
{
    m_devices->draw(m_dialogue->lists());
}

void DaliForm::MuestraContador(int index, int n)
{
    // Not translated: the gateway's tools show it so in every language.
    if (index >= 0 && index < static_cast<int>(m_devices->lblCount.size()))
        m_devices->lblCount[static_cast<std::size_t>(index)]->setText(QStringLiteral("Count: ") + QString::number(n));
}

void DaliForm::DALI_SetBallastStatus(int a, int code)
{
    DaliTable::DALI_SetBallastStatus(m_config->grid()->grid(), a, code);
}

void DaliForm::EscribeCelda(int a, const QString& name)
{
    DaliTable::EscribeCelda(m_config->grid()->grid(), a, name);
}

void DaliForm::DALI_MoveBallastRow(int oldShort, int newShort)
{
    DaliTable::DALI_MoveBallastRow(m_config->grid()->grid(), oldShort, newShort);
}

void DaliForm::applyGatewaySettings(const DaliSettings& d, int fields)
{
    // Written as the user would write them, without the checks of leaving a field; the box and
    // its two fields mark the change themselves, the options and lists once they were sent. A
    // rejected address still brings back the project's value, not the gateway's.
    QLineEdit* const filled[] = {m_panel->txtIp,      m_panel->txtNetMask,           m_panel->txtGateway, m_panel->txtPortMB,
                                 m_panel->txtTimeout, m_panel->rtu.front().txtSlave, txtTmoutFailsafe,    txtFailsafeLvl};
    QStringList before;
    for (const QLineEdit* edit : filled)
        before << edit->text();
    m_panel->showValues(d.side);
    chkUpdateOnFading->setChecked(d.updateOnFading);
    chkFailsafeEnable->setChecked(d.failsafe);
    txtTmoutFailsafe->setText(d.tmoutFailsafe);
    txtFailsafeLvl->setText(d.failsafeLvl);
    chkFailsafeEnable_Click();
    // A field the gateway's value changed shows the gateway's value, not the settings file's: a
    // refusal names it as received, as the field's, the way it names a typed one.
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (filled[i]->text() != before[i])
            typedInto(filled[i]);
    }
    if (fields >= 7)
        mHayCambiosConexion = true;
}

void DaliForm::ballastCommand(int code)
{
    const int row = m_config->grid()->grid().Row();
    if (row >= 1 && row <= kBallasts && ballastStatus(row - 1) == QLatin1String(kStatuses[2].text))
        m_dialogue->DALI_Send(code, row - 1);
}

void DaliForm::done(int result)
{
    m_dialogue->stop();
    setBusy(false);
    if (m_daliOnline) {
        m_daliOnline = false;
        core::Services& s = services();
        if (s.project.ConfigModificada) {
            const QString ini = core::pathNoCase(s.project.PathProyecto, QStringLiteral("Project.ini"));
            s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("Modified"), core::stamp(s.clock.now()), ini);
            s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("ModifiedVersion"), s.app.versionText(), ini);
        }
    }
    ConfigForm::done(result);
}

} // namespace orv::gw::dali
