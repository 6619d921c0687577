/*
 * The BACnet/IP client configuration form. It has a connection tab holding the Modbus panel, the
 * gateway's own BACnet identity, the device list and the BACnet options, and a points tab whose
 * grid is driven by BacnetPoints. Loading runs runLoadSteps: it fills the version lists, sets the
 * limits, loads the saved settings through CargaConfig, then configures the grid for the device
 * count and reads its data. Choosing the model version sets the machine and register limits that
 * the device list and the grid checks use. Choosing the firmware shows or hides the options that
 * only the firmware with options writes. values() gathers the form into BacnetSettings for saving
 * and for building the gateway file from the grid.
 */
#include "gateways/bacnet/bacnetform.h"

#include "core/gridops.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/bacnet/bacnetfile.h"
#include "gateways/bacnet/bacnetopcexportdialog.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/devicelistpanel.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/pointtableform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::bacnet {

namespace {

// The panel is built with the byte order off, so it shows no byte-order choice of its own;
// cboMsbLsb holds that value instead.
ModbusSideParams panelParams()
{
    // The byte order is the form's own list, on the BACnet side.
    ModbusSideParams p = bacnetParams();
    p.byteOrder = false;
    return p;
}

// A combo box sized to its contents and pre-filled with items.
QComboBox* list(QWidget* parent, const QStringList& items = {})
{
    auto* c = new QComboBox(parent);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->addItems(items);
    return c;
}

} // namespace

BacnetForm::BacnetForm(core::Services& services, QWidget* parent) : ConfigForm(services, kBacnet, parent)
{
    okQuestionKey = QStringLiteral("DespuesDeGrabarLosCambios2");
    addTab(buildConnectionTab(), Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(buildPointsTab(), Traduce(QStringLiteral("Senyales")), Traduce(QStringLiteral("ConfSenyales")));
    buildMenus();

    // Insert adds a point, then opens the cell editor when the current column's list kind is
    // kFreeEntry.
    addTypeButton(TypeButton::Insert, {}, {1}, [this] {
        m_points->insertPoint();
        if (m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
            m_grid->Celda_Editar(core::kEnter);
    });
    // Delete is handed the grid's change flag, so removed rows mark the points as changed.
    addTypeButton(TypeButton::Delete, {}, {1},
                  [this] { core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true); });
    addTypeButton(TypeButton::Up, {}, {1}, [this] { moveRows(true); });
    addTypeButton(TypeButton::Down, {}, {1}, [this] { moveRows(false); });
    addTypeButton(TypeButton::ExportOpc, QStringLiteral("Export OPC..."), {}, [this] { cmdExportOPC_Click(); });

    setMinimumTwips(QSize(11000, 6870));
    Form_Load(QStringLiteral(" Bacnet/IP client"));
}

BacnetForm::~BacnetForm() = default;

void BacnetForm::cmdExportOPC_Click()
{
    // The files must describe what the gateway has been given, which is what was saved.
    if (hasChanges()) {
        showNotice(Traduce(QStringLiteral("PrimeroDebeGrabarLosCambios")), 2);
        return;
    }
    // The export source is built from the panel's IP and Modbus port, each list device's tick, and
    // the grid's rows.
    OpcSource source;
    source.ip = m_panel->txtIp->text();
    source.port = m_panel->txtPortMB->text();
    const DeviceList& devices = m_devices->devices();
    for (int n = 1; n <= devices.count(); ++n)
        source.devices.push_back(devices.on(n));
    source.takeRows(m_grid->grid());
    // The dialog deletes itself when closed and blocks the whole application while open; show
    // returns at once.
    auto* dialog = new OpcExportDialog(services(), std::move(source), openFile, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

QWidget* BacnetForm::buildConnectionTab()
{
    auto* page = new QWidget(this);
    m_panel = new ModbusPanel(*this, panelParams(), page);
    // The gateway's own BACnet identity stands with its addresses.
    txtDevice = numberField(page, 10, 90);
    txtDeviceName = textField(page, 49, 220);
    m_panel->networkForm->addRow(QStringLiteral("Device"), txtDevice);
    describeKey(QStringLiteral("Device"), QStringLiteral("Device"), txtDevice);
    m_panel->networkForm->addRow(QStringLiteral("Device Name"), txtDeviceName);

    auto* bacnet = new QGroupBox(QStringLiteral(" BacNet "), page);
    // The machine limit is read from m_capacity each time it is asked for, so a later version
    // choice changes it without rebuilding the panel.
    m_devices = new DeviceListPanel(
        *this, bacnetDeviceParams(),
        {
            {QStringLiteral("IP"), 15, true, Traduce(QStringLiteral("DireccionIPDispositivo"))},
            {QStringLiteral("Device"), 10, true, Traduce(QStringLiteral("NDispositivo"))},
            {QStringLiteral("Port"), 6, true, Traduce(QStringLiteral("NPuertoUDP"))},
            {Traduce(QStringLiteral("Nombre")), 0, false, Traduce(QStringLiteral("NombreDescriptivo"))},
        },
        [this] { return m_capacity.maxMachines; }, bacnet);
    m_devices->addChoiceField(kReadMode, Traduce(QStringLiteral("TipoLectura")), readModes(),
                              Traduce(QStringLiteral("TipoLecturaRealizar")));
    // deviceFieldRefusal gives empty text for an accepted edit, and otherwise the refusal to show.
    m_devices->refusal = [this](int, int field, const QString& text) { return deviceFieldRefusal(field, text); };
    // Enter moves the focus to the next field, wrapping from the name back to the IP.
    m_devices->onEnter = [this](int field) { enterDeviceField(field); };
    // A cell edit still open would land on whatever row takes its place.
    m_devices->onDevicesKept = [this](int n) {
        m_grid->FinEdicionCelda();
        m_points->dropDevicesAbove(n);
    };
    m_devices->rowAbove = [this](int n) { return m_points->firstRowAbove(n); };

    cboMsbLsb = list(bacnet, byteOrderItems());
    cboGlobalPriorityWrite = list(bacnet);
    cboLifeTime = list(bacnet);
    chkBacSecuencial = new QCheckBox(QStringLiteral("Sequencial comms"), bacnet);
    chkSendWhoIs2DirectIp = new QCheckBox(QStringLiteral("Send Who-Is to assigned IP"), bacnet);
    optBacnet[0] = new QRadioButton(QStringLiteral("Bacnet"), bacnet);
    optBacnet[1] = new QRadioButton(QStringLiteral("Bacnet/IP"), bacnet);
    optBacnet[1]->setChecked(true);
    // The options sit in their own form layout so that showFirmwareOptions can hide them row by
    // row.
    m_optionsForm = new QFormLayout;
    m_optionsForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_optionsForm->addRow(QStringLiteral("Byte order 32bits"), cboMsbLsb);
    m_optionsForm->addRow(QStringLiteral("Priority on writes"), cboGlobalPriorityWrite);
    m_optionsForm->addRow(QStringLiteral("Life Time COV minutes"), cboLifeTime);
    m_optionsForm->addRow(chkBacSecuencial);
    m_optionsForm->addRow(chkSendWhoIs2DirectIp);
    auto* protocol = new QHBoxLayout;
    protocol->addWidget(optBacnet[0]);
    protocol->addWidget(optBacnet[1]);
    protocol->addStretch(1);
    m_optionsForm->addRow(protocol);
    auto* bacnetLayout = new QHBoxLayout(bacnet);
    bacnetLayout->addWidget(m_devices, 1);
    bacnetLayout->addLayout(m_optionsForm);

    // Both version lists stay empty until runLoadSteps fills them.
    cboVersion = list(page);
    cboFirmVersion = list(page);
    auto* versions = new QVBoxLayout;
    versions->addWidget(new QLabel(QStringLiteral("Model Version"), page));
    versions->addWidget(cboVersion);
    versions->addWidget(new QLabel(QStringLiteral("Firmware Version"), page));
    versions->addWidget(cboFirmVersion);
    versions->addStretch(1);

    auto* row = new QHBoxLayout(page);
    row->addWidget(m_panel);
    row->addWidget(bacnet, 1);
    row->addLayout(versions);

    watchEdit(txtDevice, QStringLiteral("Device Bacnet number"));
    watchEdit(txtDeviceName, QStringLiteral("Device Bacnet name"));
    watchCombo(cboMsbLsb, Traduce(QStringLiteral("A133")));
    watchCombo(cboVersion, Traduce(QStringLiteral("A30")));
    watchCombo(cboFirmVersion, QStringLiteral("Select the firmware version of gateway. The V.4.1.x from 2013/04/24."));
    watchCombo(cboGlobalPriorityWrite, QStringLiteral("Priority to use in frame writes: 1..16, (none) not send priority"));
    watchCombo(cboLifeTime, QStringLiteral("Life time of COV suscriptions, it is renew at this half time. If 0 it is for "
                                           "ever and not renew. Only for COV reading. (1 only for testing)"));
    watchCheck(chkBacSecuencial, QStringLiteral("If active, the communications between devices are sequencial, to use "
                                                "with MS/TP router/devices"));
    watchCheck(chkSendWhoIs2DirectIp, QStringLiteral("If active, the WhoIs will be sent to Device IP, if not to Broadcast "
                                                     "it's the default and normal method."));
    // The protocol pair only says what the gateway speaks: its help, and no change.
    for (QRadioButton* o : optBacnet)
        o->installEventFilter(this);
    // Every choice, the program's while loading included, sets the limits and the caption.
    connect(cboVersion, &QComboBox::currentIndexChanged, this, [this] { cboVersion_Click(); });
    connect(cboFirmVersion, &QComboBox::currentIndexChanged, this, [this] { cboFirmVersion_Click(); });
    return page;
}

QWidget* BacnetForm::buildPointsTab()
{
    auto* page = new QWidget(this);
    m_grid = new core::GridWidget(page);
    // BacnetPoints shares the grid and its change flag, so its edits mark the points tab as
    // changed.
    m_points = std::make_unique<BacnetPoints>(m_grid->grid(), mHayCambiosGrid[0], services());
    m_grid->setColumnTable(&m_points->gridColumns());
    m_grid->setModified(mHayCambiosGrid.flag(0));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_grid);

    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // A true return from gridKey consumes the key; otherwise gridKey may ask for the editor, which
    // opens only over a free-entry column.
    m_grid->onGridKey = [this](int& key) {
        bool openEditor = false;
        if (m_points->gridKey(key, openEditor))
            return true;
        if (openEditor && m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
            m_grid->Celda_Editar(key);
        return false;
    };
    m_grid->onMouseDown = [this](Qt::MouseButton b, int row, int col, QPoint pos) { return onMouseDown(b, row, col, pos); };
    // Alt+Up and Alt+Down are the move buttons, and move nothing while those are disabled.
    setRowMoveKeys(*m_grid, [this](bool up) { runTypeButton(up ? TypeButton::Up : TypeButton::Down); });
    return page;
}

void BacnetForm::moveRows(bool up)
{
    core::MueveFilasGrid(m_grid->grid(), up, false);
    // A move is counted as a change of the points.
    mHayCambiosGrid[0] = true;
}

void BacnetForm::buildMenus()
{
    // Each action hands its popup kind and caption to assignMenu; captions whose index is in
    // disabled are greyed out.
    const auto menu = [this](BacnetPopup kind, const QStringList& captions, const QSet<int>& disabled = {}) {
        auto* m = new QMenu(this);
        for (int i = 0; i < captions.size(); ++i) {
            const QString c = captions[i];
            QAction* a = m->addAction(c);
            a->setEnabled(!disabled.contains(i));
            connect(a, &QAction::triggered, this, [this, kind, c] { m_points->assignMenu(kind, c); });
        }
        return m;
    };
    const auto texts = [](const auto& table) {
        QStringList out;
        for (const CodeText& e : table)
            out << bacnetText(e.text);
        return out;
    };
    // The error row's type and "8-Device" are shown, never chosen.
    QStringList types{m_points->errorTypeCaption()};
    types << texts(kObjectTypes);
    // Index 0 is the error type's caption. The Device type is found by its text; if it were
    // missing, indexOf would give -1, which matches no item.
    popmnuType = menu(BacnetPopup::Type, types, {0, static_cast<int>(types.indexOf(textOf(kObjectTypes, kDeviceType)))});
    popmnuProp = menu(BacnetPopup::Property, texts(kProperties));
    popmnuFmt = menu(BacnetPopup::Formato, texts(kFormats));
    popmnuES = menu(BacnetPopup::RW, texts(kAccess));
    popmnuSiNo = menu(BacnetPopup::SiNo, {Traduce(QStringLiteral("0-No")), Traduce(QStringLiteral("1-Si"))});

    popmnuEdicion = editMenu(*m_grid, m_points->clipboard());

    popmnuEnum = new QMenu(this);
    connect(popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("...")), &QAction::triggered, this,
            [this] {
                // The column is the one the last right click chose; its header text names it, and
                // the upper limit depends on the column and the register limit.
                const int col = m_points->mColPopup();
                core::AutoEnumera(m_grid->grid(), col, m_grid->grid().text(0, col), mHayCambiosGrid[0],
                                  BacnetPoints::enumerateMaximum(col, mMaxRegistros()), services());
            });
}

bool BacnetForm::onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    // Only right clicks are handled here, and each one returns true whatever follows.
    if (button != Qt::RightButton)
        return false;
    // m_lastPopup is cleared first, so a click on the header or outside a cell leaves no popup
    // recorded.
    m_lastPopup = nullptr;
    if (row <= 0 || col < 0)
        return true;
    bool stopped = false;
    const BacnetPopup popup = m_points->rightClick(row, col, stopped);
    // When rightClick stops the click, no menu opens.
    if (stopped)
        return true;
    switch (popup) {
    case BacnetPopup::Edit: openPopup(popmnuEdicion, pos, 100); break;
    case BacnetPopup::Enum: openPopup(popmnuEnum, pos, 500); break;
    case BacnetPopup::Type: openPopup(popmnuType, pos, 900); break;
    case BacnetPopup::Property: openPopup(popmnuProp, pos, 900); break;
    case BacnetPopup::Formato: openPopup(popmnuFmt, pos, 500); break;
    case BacnetPopup::RW: openPopup(popmnuES, pos, 500); break;
    case BacnetPopup::SiNo: openPopup(popmnuSiNo, pos, 500); break;
    case BacnetPopup::None: break;
    }
    // A running edit goes on in the box over the cell now current.
    if (m_grid->txtEdit().isShown() && m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(core::kEnter);
    return true;
}

void BacnetForm::openPopup(QMenu* menu, QPoint pos, int dx)
{
    m_lastPopup = menu;
    // The menu opens dx twips to the right of the click and 100 twips below it, mapped to global
    // coordinates.
    const QPoint at = pos + QPoint(core::twipsToPixels(dx), core::twipsToPixels(100));
    menu->popup(m_grid->mapToGlobal(at));
}

bool BacnetForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on either protocol button shows the protocol's help; the event still goes on to
    // ConfigForm's filter.
    if (event->type() == QEvent::FocusIn && (watched == optBacnet[0] || watched == optBacnet[1]))
        setHelp(Traduce(QStringLiteral("IndicaProtocoloBacnetSobreIP")));
    return ConfigForm::eventFilter(watched, event);
}

int BacnetForm::mNMaquinas() const
{
    // The device count is the number of list entries, whether ticked or not.
    return m_devices->devices().count();
}

void BacnetForm::cboVersion_Click()
{
    // Every version choice, the one made while loading included, marks the connection as changed;
    // CargaConfig clears the mark at its end.
    mHayCambiosConexion = true;
    m_capacity = bacnetCapacity(cboVersion->currentText());
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QStringLiteral(" Bacnet/IP client - Max.")
                   + Traduce(QStringLiteral("Dispositivos")) + QLatin1Char(':') + QString::number(m_capacity.maxMachines)
                   + QLatin1Char(' ') + Traduce(QStringLiteral("Puntos")) + QString::number(m_capacity.maxRegisters));
}

void BacnetForm::cboFirmVersion_Click()
{
    // While CargaConfig sets the stored firmware, this does nothing; CargaConfig calls
    // showFirmwareOptions itself once the devices are loaded.
    if (m_loadingConfig)
        return;
    mHayCambiosConexion = true;
    showFirmwareOptions();
}

void BacnetForm::showFirmwareOptions()
{
    // The chosen index is kept for the file build, and the option rows show only for
    // kFirmwareWithOptions.
    m_versionFirmware = cboFirmVersion->currentIndex();
    const bool shown = m_versionFirmware == kFirmwareWithOptions;
    m_panel->networkForm->setRowVisible(txtDevice, shown);
    m_panel->networkForm->setRowVisible(txtDeviceName, shown);
    m_optionsForm->setRowVisible(cboGlobalPriorityWrite, shown);
    m_optionsForm->setRowVisible(cboLifeTime, shown);
    m_optionsForm->setRowVisible(chkBacSecuencial, shown);
    m_optionsForm->setRowVisible(chkSendWhoIs2DirectIp, shown);
}

QString BacnetForm::deviceFieldRefusal(int field, const QString& text) const
{
    // An IP is checked only when it is non-empty; an empty IP, instance or port is refused by the
    // next test.
    if (field == kIp && !text.isEmpty() && !core::EsIPValida(text))
        return QStringLiteral("IP: ") + text + Traduce(QStringLiteral("incorrecta"));
    if (text.isEmpty() && (field == kIp || field == kInstance || field == kPort))
        return Traduce(QStringLiteral("NoPuedeDejarCampoVacio"));
    // A port no device answers on: the gateway file has no other number to put in its place.
    if (field == kPort && !kPortNumber.holds(text))
        return portRefusal(*this, text);
    // A number no BACnet instance can be (22 bits); a text without a number stays taken as 0.
    const double v = core::leadingNumber(text);
    // e.g. -1, or any value above kMaxInstance, is refused, while "abc" reads as 0 and passes.
    if (field == kInstance && (v < 0 || v > kMaxInstance))
        return QStringLiteral("Device: ") + text + Traduce(QStringLiteral("incorrecto"));
    return {};
}

void BacnetForm::enterDeviceField(int field)
{
    // Fields move forward one at a time, and the name wraps to the IP.
    const int next = field == kName ? kIp : field + 1;
    m_devices->txtMaquina[static_cast<std::size_t>(next)]->setFocus();
}

void BacnetForm::runLoadSteps()
{
    // Until the stored version is read, the limits are the largest.
    cboVersion->addItems(bacnetVersions());
    cboFirmVersion->addItems(firmwareVersions());
    cboVersion->setCurrentIndex(-1);
    cboVersion_Click();
    // CargaConfig sets the stored version and its limits before the grid is configured for the
    // device count.
    CargaConfig();
    m_points->ConfigGrid(mNMaquinas());
    m_points->CargaDat();
}

void BacnetForm::CargaConfig()
{
    // m_loadingConfig keeps cboFirmVersion_Click from marking a change while the stored firmware
    // is set.
    m_loadingConfig = true;
    const BacnetSettings b = BacnetSettings::load(services().settings);
    // The lists are refilled on each load, so their items never double.
    cboGlobalPriorityWrite->clear();
    cboGlobalPriorityWrite->addItems(priorities());
    cboLifeTime->clear();
    cboLifeTime->addItems(lifeTimes());
    txtDevice->setText(b.device);
    txtDeviceName->setText(b.deviceName);
    cboFirmVersion->setCurrentIndex(b.firmwareIndex());
    // A stored life time that is not in the list gives index -1, an empty choice.
    cboLifeTime->setCurrentIndex(static_cast<int>(lifeTimes().indexOf(b.lifeTime)));
    cboGlobalPriorityWrite->setCurrentIndex(b.priority);
    chkBacSecuencial->setChecked(b.sequential);
    chkSendWhoIs2DirectIp->setChecked(b.whoIsDirect);
    m_panel->load(b.side);
    cboMsbLsb->setCurrentIndex(b.side.byteOrder);
    // Setting the index a combo box already has emits no change, so cboVersion_Click is called
    // directly to set the limits and the caption; e.g. both indices are -1 when the stored version
    // is unknown.
    const int version = static_cast<int>(bacnetVersions().indexOf(b.gatewayVersion));
    if (cboVersion->currentIndex() == version)
        cboVersion_Click();
    else
        cboVersion->setCurrentIndex(version);
    // The flag is cleared before the devices load, so handlers run normally from here on.
    m_loadingConfig = false;
    m_devices->load(b.devices);
    showFirmwareOptions();
    // The steps above may have set the flag, so clearing it last leaves the form unchanged after
    // loading.
    mHayCambiosConexion = false;
}

BacnetSettings BacnetForm::values() const
{
    BacnetSettings b;
    b.side = m_panel->values();
    // The byte order comes from the BACnet-side list, since the panel's own choice is hidden.
    b.side.byteOrder = cboMsbLsb->currentIndex();
    b.gatewayVersion = cboVersion->currentText();
    b.device = txtDevice->text();
    b.deviceName = txtDeviceName->text();
    b.firmware = cboFirmVersion->currentText();
    b.lifeTime = cboLifeTime->currentText();
    // The priority is stored by its position in priorities().
    b.priority = cboGlobalPriorityWrite->currentIndex();
    b.sequential = chkBacSecuencial->isChecked();
    b.whoIsDirect = chkSendWhoIs2DirectIp->isChecked();
    b.devices = m_devices->devices();
    return b;
}

void BacnetForm::beforeValidate()
{
    // Any open cell edit is closed, so its text reaches the grid before the checks run.
    finishGridEdit(*m_grid);
}

bool BacnetForm::ValidaDatos()
{
    // The points are checked against the current device count and register limit.
    if (!runGridCheck([this] { return m_points->ValidaDatos(mNMaquinas(), mMaxRegistros()); }, *m_grid, 1))
        return false;
    // After edits of the points alone the devices are as they were saved.
    return !mHayCambiosConexion || ValidaDirDispositivos();
}

bool BacnetForm::ValidaDirDispositivos()
{
    // firstDuplicate gives 0 when no two devices share deviceAddress, and otherwise the list
    // number of a repeat, which is then selected on the connection tab.
    const int n = m_devices->devices().firstDuplicate(deviceAddress);
    if (n == 0)
        return true;
    showNotice(Traduce(QStringLiteral("NoPuedeHaber2IP-DeviceRepetidos")), 2);
    TabStrip1()->setCurrentIndex(0);
    m_devices->select(n);
    return false;
}

bool BacnetForm::GrabaConfig()
{
    const BacnetSettings b = values();
    // The project's new IP is set from the panel before the save, even when the save fails.
    services().project.IPNueva = b.side.ip;
    return b.save(services().settings);
}

bool BacnetForm::GrabaDat()
{
    return m_points->GrabaDat();
}

core::FrameBytes BacnetForm::gatewayContent()
{
    // The content is built from the form's current values, not from the saved settings.
    return bacnetFile(values(), mVersionFirmware(), mMaxRegistros(), bacnetTimings(services().settings), m_grid->grid(),
                      services().clock.now())
        .content;
}

void BacnetForm::GeneraFichero()
{
    // generateBacnetFile reports its own outcome, so its result is not used here.
    generateBacnetFile(services(), values(), mVersionFirmware(), mMaxRegistros(), m_grid->grid(), fieldNamer());
}

} // namespace orv::gw::bacnet
