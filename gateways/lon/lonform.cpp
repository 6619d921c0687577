/*
 * Implements the LON configuration dialog: a connection tab for the Modbus side, byte order,
 * change detection, gateway version, the LON node and addressing, and the device list; and a
 * points tab whose grid is driven by LonPoints. Right clicks on the grid open menus whose captions
 * LonPoints writes into cells, and the SNVT picker fills whole selected rows. Loading follows a
 * fixed order: SNVT table, version limits, settings, grid layout, grid data. Validation runs the
 * grid check before the device addresses. Saving stores settings and points, while generation and
 * gatewayContent use the form's current values rather than the saved ones.
 */
#include "gateways/lon/lonform.h"

#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/devicelistpanel.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/pointtableform.h"
#include "gateways/lon/lonfile.h"
#include "gateways/lon/lonxifimportdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace orv::gw::lon {

namespace {

// All other Modbus side parameters stay as lonParams gives them.
ModbusSideParams panelParams()
{
    // The byte order is the form's own list, beside the version.
    ModbusSideParams p = lonParams();
    p.byteOrder = false;
    return p;
}

// Returns a combo box that resizes to its longest item.
QComboBox* list(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

} // namespace

// Both tabs are built before buildMenus, because the edit menu needs m_grid and the clipboard of
// m_points. Form_Load runs last, once every widget exists.
LonForm::LonForm(core::Services& services, std::shared_ptr<SnvtTable> snvt, QWidget* parent)
    : ConfigForm(services, kLon, parent), m_snvt(std::move(snvt))
{
    okQuestionKey = QStringLiteral("A23");
    generateQuestionKey = QStringLiteral("A24");
    addTab(buildConnectionTab(), Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(buildPointsTab(), Traduce(QStringLiteral("Senyales")), Traduce(QStringLiteral("ConfSenyales")));
    buildMenus();

    // After inserting a point, the editor opens at once when the current column takes free text.
    addTypeButton(TypeButton::Insert, {}, {1}, [this] {
        m_points->insertPoint();
        if (m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
            m_grid->Celda_Editar(core::kEnter);
    });
    addTypeButton(TypeButton::Delete, {}, {1},
                  [this] { core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true); });
    // The importer works on this form directly and runs modally.
    addTypeButton(TypeButton::Import, QStringLiteral("Import XIF..."), {1}, [this] {
        XifImportDialog importer(this->services(), *this, this);
        importer.exec();
    });
    addTypeButton(TypeButton::Up, {}, {1}, [this] { moveRows(true); });
    addTypeButton(TypeButton::Down, {}, {1}, [this] { moveRows(false); });

    setMinimumTwips(QSize(11000, 5370));
    Form_Load(QStringLiteral(" LON"));
}

LonForm::~LonForm() = default;

QWidget* LonForm::buildConnectionTab()
{
    auto* page = new QWidget(this);
    m_panel = new ModbusPanel(*this, panelParams(), page);

    cboMsbLsb = list(page);
    cboMsbLsb->addItems(byteOrderItems());
    chkDetecChangeWriteMB =
        new QCheckBox(QStringLiteral("Write to LON only on change of value detection of ModBus register"), page);
    cboVersion = list(page);
    auto* options = new QFormLayout;
    options->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    options->addRow(QStringLiteral("Byte order 32bits"), cboMsbLsb);
    options->addRow(chkDetecChangeWriteMB);
    options->addRow(QStringLiteral("Version"), cboVersion);
    auto* left = new QVBoxLayout;
    left->addWidget(m_panel);
    left->addLayout(options);
    left->addStretch(1);

    auto* node = new QGroupBox(QStringLiteral(" LON "), page);
    txtLDomain = textField(node, 12, 110);
    cboLLenDomain = list(node);
    txtLSubnet = numberField(node, 3, 50);
    txtLNode = numberField(node, 3, 50);
    optLAddressing[0] = new QRadioButton(QStringLiteral("Neuron ID"), node);
    optLAddressing[1] = new QRadioButton(QStringLiteral("Subnet/Node"), node);
    txtLTimeoutPollLon = numberField(node, 5, 60);
    auto* nodeForm = new QFormLayout(node);
    nodeForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    nodeForm->addRow(QStringLiteral("Domain"), txtLDomain);
    nodeForm->addRow(QStringLiteral("Length Domain"), cboLLenDomain);
    nodeForm->addRow(QStringLiteral("Subnet"), txtLSubnet);
    nodeForm->addRow(QStringLiteral("Node"), txtLNode);
    describeKey(QStringLiteral("Subnet"), QStringLiteral("Subnet"), txtLSubnet);
    describeKey(QStringLiteral("Node"), QStringLiteral("Node"), txtLNode);
    describeKey(QStringLiteral("LenDomain"), QStringLiteral("Length Domain"), cboLLenDomain);
    describeKey(QStringLiteral("TimeoutPoll"), QStringLiteral("Poll period:"), txtLTimeoutPollLon);
    auto* addressing = new QVBoxLayout;
    addressing->addWidget(optLAddressing[0]);
    addressing->addWidget(optLAddressing[1]);
    nodeForm->addRow(QStringLiteral("Addressing:"), addressing);
    auto* poll = new QHBoxLayout;
    poll->addWidget(txtLTimeoutPollLon);
    poll->addWidget(new QLabel(QStringLiteral("ms"), node));
    poll->addStretch(1);
    nodeForm->addRow(QStringLiteral("Poll period:"), poll);

    m_devices = new DeviceListPanel(
        *this, lonDeviceParams(),
        {
            {QStringLiteral("Neuron ID"), 12, false,
             QStringLiteral("Neuron-Id of current LON device, in hex format 000000000000")},
            {QStringLiteral("Subnet"), 3, true, QStringLiteral("Subnet address of current LON device (0..255)")},
            {QStringLiteral("Node"), 3, true, QStringLiteral("Node address of current LON device (0..127)")},
            {Traduce(QStringLiteral("Nombre")), 0, false, Traduce(QStringLiteral("NombreDescriptivo"))},
        },
        [this] { return m_capacity.maxMachines; }, page);
    // Neuron-ID text is normalised through neuronId before it is kept. Other fields pass
    // unchanged, and the hook always accepts.
    m_devices->onLeave = [](int field, QString& text) {
        if (field == kNeuronId)
            text = neuronId(text);
        return true;
    };
    // Device field checks go to deviceFieldRefusal; an empty text accepts the value.
    m_devices->refusal = [this](int n, int field, const QString& text) { return deviceFieldRefusal(n, field, text); };
    // A cell edit still open would land on whatever row takes its place.
    m_devices->onDevicesKept = [this](int n) {
        m_grid->FinEdicionCelda();
        // Points of devices numbered above n are removed from the grid.
        m_points->dropDevicesAbove(n);
    };
    m_devices->rowAbove = [this](int n) { return m_points->firstRowAbove(n); };

    auto* right = new QVBoxLayout;
    right->addWidget(node);
    right->addWidget(m_devices, 1);
    auto* row = new QHBoxLayout(page);
    row->addLayout(left);
    row->addLayout(right, 1);

    watchCombo(cboMsbLsb, Traduce(QStringLiteral("A133")));
    watchCheck(chkDetecChangeWriteMB,
               QStringLiteral("If checked, a value written from ModBus will only be written to LON if a change of value "
                              "is detected. If not, every ModBus writing will be written to LON."));
    watchCombo(cboVersion, Traduce(QStringLiteral("A30")));
    watchEdit(txtLDomain, QStringLiteral("LON Domain number, in hex format"));
    watchCombo(cboLLenDomain, QStringLiteral("Length of the domain number in bytes"));
    // Ranges follow LON addressing: subnet 0..255, node 0..127.
    watchRange(*this, txtLSubnet, QStringLiteral("LON subnet number for Quenderlin (0..255)"), {0, 255});
    watchRange(*this, txtLNode, QStringLiteral("LON node number for Quenderlin (0..127)"), {0, 127});
    for (QRadioButton* o : optLAddressing) {
        watchCheck(o, QStringLiteral("Addressing format used. It can be either Neuron-Id or Subnet/node"));
        // Both buttons emit toggled on a change, but only the one turning on runs the handler, so
        // it runs once per change.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optLAddressing_Click();
        });
    }
    // A negative period is no time the gateway can wait.
    watchRange(*this, txtLTimeoutPollLon, QStringLiteral("Time in ms between two consecutive LON requests"),
               {0, std::numeric_limits<int>::max()});
    // Every choice, the program's while loading included, sets the limits and the caption.
    connect(cboVersion, &QComboBox::currentIndexChanged, this, [this] { cboVersion_Click(); });
    return page;
}

QWidget* LonForm::buildPointsTab()
{
    auto* page = new QWidget(this);
    // The grid widget is created first, because LonPoints works on its model.
    m_grid = new core::GridWidget(page);
    m_points = std::make_unique<LonPoints>(m_grid->grid(), mHayCambiosGrid[0], services());
    m_grid->setColumnTable(&m_points->gridColumns());
    m_grid->setModified(mHayCambiosGrid.flag(0));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_grid);

    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // LonPoints decides which keys each cell accepts.
    m_grid->onGridKey = [this](int&) { return m_points->keyAllowed(m_grid->grid().Row(), m_grid->grid().Col()); };
    m_grid->onMouseDown = [this](Qt::MouseButton b, int row, int col, QPoint pos) { return onMouseDown(b, row, col, pos); };
    // The row the editor leaves is refreshed through LonPoints.
    m_grid->onRowLeftByEditor = [this](int row) { m_points->UpdateRow(row); };
    // Alt+Up and Alt+Down are the move buttons, and move nothing while those are disabled.
    setRowMoveKeys(*m_grid, [this](bool up) { runTypeButton(up ? TypeButton::Up : TypeButton::Down); });
    return page;
}

void LonForm::buildMenus()
{
    // Every action passes its own caption to assignMenu, which writes it into the cells.
    const auto menu = [this](const QStringList& captions) {
        auto* m = new QMenu(this);
        for (const QString& c : captions) {
            QAction* a = m->addAction(c);
            connect(a, &QAction::triggered, this, [this, c] { m_points->assignMenu(c); });
        }
        return m;
    };
    QStringList types;
    for (const std::string_view t : kLonDataTypes)
        types << lonText(t);
    QStringList access;
    for (const std::string_view t : kNvAccess)
        access << lonText(t);
    QStringList formats;
    // Empty format entries are skipped, so the menu has no blank items.
    for (const std::string_view t : kLonFormats) {
        if (!t.empty())
            formats << lonText(t);
    }
    popmnuLonDataType = menu(types);
    popmnuNvRW = menu(access);
    popmnuFmt = menu(formats);
    popmnuSiNo = menu({Traduce(QStringLiteral("0-No")), Traduce(QStringLiteral("1-Si"))});

    popmnuEdicion = editMenu(*m_grid, m_points->clipboard());

    popmnuEnum = new QMenu(this);
    connect(popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("...")), &QAction::triggered, this,
            [this] {
                // The column comes from the last right click. The maximum depends on the device
                // and register limits, so enumeration stays within them.
                const int col = m_points->mColPopup();
                core::AutoEnumera(m_grid->grid(), col, m_grid->grid().text(0, col), mHayCambiosGrid[0],
                                  m_points->enumerateMaximum(col, mMaxMaquinas(), mMaxRegistros()), services());
            });
    popmnuShowHide = new QMenu(this);
    connect(popmnuShowHide->addAction(QStringLiteral("Show/Hide columns")), &QAction::triggered, this,
            [this] { m_points->ShowHide(); });
}

// Non-right buttons return false and are left to the grid; every right click returns true and is
// consumed. The header row opens the column menu, and negative positions open nothing.
bool LonForm::onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    // Cleared first, so a click that opens no menu leaves no stale menu recorded.
    m_lastPopup = nullptr;
    if (row == 0) {
        openPopup(popmnuShowHide, pos, 100);
        return true;
    }
    if (row < 0 || col < 0)
        return true;
    bool stopped = false;
    const LonPopup popup = m_points->rightClick(row, col, stopped);
    // LonPoints handled the click itself, so no menu opens.
    if (stopped)
        return true;
    switch (popup) {
    case LonPopup::Edit: openPopup(popmnuEdicion, pos, 100); break;
    case LonPopup::Enum: openPopup(popmnuEnum, pos, 500); break;
    case LonPopup::DataType: openPopup(popmnuLonDataType, pos, 900); break;
    case LonPopup::NvRW: openPopup(popmnuNvRW, pos, 500); break;
    case LonPopup::Formato: openPopup(popmnuFmt, pos, 500); break;
    case LonPopup::SiNo: openPopup(popmnuSiNo, pos, 500); break;
    case LonPopup::Snvt: MuestraSNVT(); break;
    case LonPopup::None: break;
    }
    // A running edit goes on in the box over the cell now current.
    if (m_grid->txtEdit().isShown() && m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(core::kEnter);
    return true;
}

// The picker is created on first use and reused afterwards. Each showing preselects the SNVT name
// of the current row.
void LonForm::MuestraSNVT()
{
    if (!m_picker)
        m_picker = new SnvtPicker(*m_snvt, Traduce(QStringLiteral("&Aceptar")), Traduce(QStringLiteral("&Cancelar")), this);
    const core::GridModel& g = m_grid->grid();
    QString name = g.text(g.Row(), kColSnvtName);
    m_picker->SNVTLink_Muestra(this, name);
    m_picker->exec();
}

// Ignored on the header row or for an index outside 1..NumSNVT. The SNVT's fields are copied into
// every visible selected row.
void LonForm::SNVTLink_Pasa(int idSNVT)
{
    core::GridModel& g = m_grid->grid();
    if (g.Row() == 0 || idSNVT < 1 || idSNVT > m_snvt->NumSNVT())
        return;
    const RegSNVT& r = m_snvt->TablaSNVT(idSNVT);
    // A data type index beyond the known list leaves the data type cell empty.
    const QString type = r.TipoDato < static_cast<int>(kLonDataTypes.size())
                             ? lonText(kLonDataTypes[static_cast<std::size_t>(r.TipoDato)])
                             : QString();
    // The grid is marked changed even if every selected row is skipped.
    mHayCambiosGrid[0] = true;
    core::GridModel::Batch batch(g);
    for (int row = g.selTop(); row <= g.selBottom(); ++row) {
        // An SNVT index written into an error row would make it an ordinary point.
        if (!g.isRowVisible(row) || m_points->isCommErrorRow(row))
            continue;
        g.setText(row, kColSnvt, QString::number(r.Indice));
        g.setText(row, kColSnvtName, r.Nombre);
        g.setText(row, kColOffset, QString::number(r.Offset));
        g.setText(row, kColDataType, type);
        g.setText(row, kColA, QString::number(r.EscalaA));
        g.setText(row, kColB, QString::number(r.EscalaB));
        g.setText(row, kColC, QString::number(r.EscalaC));
        // A filter of 0 is written as an empty cell.
        g.setText(row, kColFilter, r.Filtro == 0 ? QString() : QString::number(r.Filtro));
    }
}

// The menu is remembered as the last one opened before it is shown.
void LonForm::openPopup(QMenu* menu, QPoint pos, int dx)
{
    m_lastPopup = menu;
    m_grid->popupMenu(menu, pos, dx);
}

void LonForm::moveRows(bool up)
{
    core::MueveFilasGrid(m_grid->grid(), up, false);
    mHayCambiosGrid[0] = true;
}

int LonForm::mNMaquinas() const
{
    return m_devices->devices().count();
}

int LonForm::addressing() const
{
    // Returns 1 when Subnet/Node is chosen and 0 otherwise; the file and the checks use these
    // values.
    return optLAddressing[1]->isChecked() ? 1 : 0;
}

// Recomputes the capacity from the version text and shows both limits in the title. It also runs
// during loading, so it marks the connection as changed then too.
void LonForm::cboVersion_Click()
{
    mHayCambiosConexion = true;
    m_capacity = lonCapacity(cboVersion->currentText());
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QLatin1Char(' ') + mNomProt() + QStringLiteral(" - Max.Lon ")
                   + Traduce(QStringLiteral("Dispositivos")) + QLatin1Char(':') + QString::number(m_capacity.maxMachines)
                   + QStringLiteral(" Max.Regs.ModBus:") + QString::number(m_capacity.maxRegisters));
}

// Neuron-ID addressing enables only the Neuron-ID field; Subnet/Node addressing enables only the
// subnet and node fields.
void LonForm::optLAddressing_Click()
{
    mHayCambiosConexion = true;
    const bool neuron = addressing() == 0;
    m_devices->txtMaquina[kNeuronId]->setEnabled(neuron);
    m_devices->txtMaquina[kSubnet]->setEnabled(!neuron);
    m_devices->txtMaquina[kNode]->setEnabled(!neuron);
}

// Returns an empty text to accept a value, or the message that refuses it.
QString LonForm::deviceFieldRefusal(int n, int field, const QString& text) const
{
    // A device in use, addressed by its Neuron ID, needs one the gateway can address.
    // Its twelve characters are six bytes in hexadecimal: any other character would go into the
    // gateway file as a zero nobody typed.
    if (field == kNeuronId) {
        const QString id = neuronId(text);
        // The check applies only under Neuron-ID addressing and to a device switched on, so a
        // device switched off may keep any text.
        if (addressing() == 0 && m_devices->devices().on(n) && (id == QString(12, QLatin1Char('0')) || !isNeuronIdText(text)))
            return Traduce(QStringLiteral("NeuronIdNoValido")) + QStringLiteral(": ") + id;
        return {};
    }
    // Subnet and node are checked only under Subnet/Node addressing; any other field is accepted.
    if ((field != kSubnet && field != kNode) || addressing() != 1)
        return {};
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    // A device's own number is the node the program gives it, and the gateway file carries it.
    if (field == kNode && v == n)
        return {};
    const int max = field == kSubnet ? 255 : 127;
    if (v >= 0 && v <= max)
        return {};
    return (field == kSubnet ? QStringLiteral("Device Subnet not valid") : QStringLiteral("Device Node not valid"))
           + QStringLiteral(": ") + text;
}

void LonForm::runLoadSteps()
{
    // The installation's table may have changed since the last opening.
    CargaSNVT(services(), *m_snvt);
    // Until the stored version is read, the limits are the largest.
    cboVersion->addItems(lonVersions());
    // With no item selected, cboVersion_Click takes the capacity of an empty text.
    cboVersion->setCurrentIndex(-1);
    cboVersion_Click();
    CargaConfig();
    // The grid is set up only after CargaConfig, so it uses the device count and register limit of
    // the stored version.
    m_points->ConfigGrid(mNMaquinas(), mMaxRegistros());
    m_points->CargaDat();
    m_points->UpdateSelectedRows();
}

void LonForm::CargaConfig()
{
    const LonSettings l = LonSettings::load(services().settings);
    cboMsbLsb->setCurrentIndex(l.side.byteOrder);
    cboLLenDomain->clear();
    cboLLenDomain->addItems(lenDomainItems());
    txtLDomain->setText(l.domain);
    // A stored length missing from the list gives index -1, which leaves no item selected.
    cboLLenDomain->setCurrentIndex(static_cast<int>(lenDomainItems().indexOf(l.lenDomain)));
    txtLSubnet->setText(l.subnet);
    txtLNode->setText(l.node);
    txtLTimeoutPollLon->setText(l.timeoutPoll);
    m_devices->load(l.devices);
    // The stored addressing indexes the two-button array, so it must be 0 or 1.
    optLAddressing[static_cast<std::size_t>(l.addressing)]->setChecked(true);
    // Called directly because setChecked on an already checked button emits no toggled, and the
    // fields would otherwise keep their old enabled state.
    optLAddressing_Click();
    m_panel->load(l.side);
    chkDetecChangeWriteMB->setChecked(l.detecChangeWriteMB);
    // If the index does not change, no signal fires, so the handler is called directly to keep the
    // limits and title in step.
    const int version = static_cast<int>(lonVersions().indexOf(l.gatewayVersion));
    if (cboVersion->currentIndex() == version)
        cboVersion_Click();
    else
        cboVersion->setCurrentIndex(version);
}

// Reads the widgets as they are now; the form's byte order list overrides the panel's value.
LonSettings LonForm::values() const
{
    LonSettings l;
    l.side = m_panel->values();
    l.side.byteOrder = cboMsbLsb->currentIndex();
    l.detecChangeWriteMB = chkDetecChangeWriteMB->isChecked();
    l.gatewayVersion = cboVersion->currentText();
    l.domain = txtLDomain->text();
    l.lenDomain = cboLLenDomain->currentText();
    l.subnet = txtLSubnet->text();
    l.node = txtLNode->text();
    l.addressing = addressing();
    l.timeoutPoll = txtLTimeoutPollLon->text();
    l.devices = m_devices->devices();
    return l;
}

void LonForm::beforeValidate()
{
    // Commits any open cell edit, so the checks see the text being typed.
    finishGridEdit(*m_grid);
}

bool LonForm::ValidaDatos()
{
    // The grid is checked first, and device addresses are checked only when the grid passes.
    if (!runGridCheck([this] { return m_points->ValidaDatos(mNMaquinas(), mMaxRegistros()); }, *m_grid, 1))
        return false;
    return ValidaDirDispositivos();
}

// On a refusal it shows the message, switches to the connection tab and selects the offending
// device.
bool LonForm::ValidaDirDispositivos()
{
    const int mode = addressing();
    const DeviceList& list = m_devices->devices();
    // The gateway holds no more devices than its capacity version allows.
    if (const int beyond = firstDeviceBeyond(list, m_capacity.maxMachines)) {
        // Counts the devices switched on, for the refusal message.
        int inUse = 0;
        for (int n = 1; n <= list.count(); ++n)
            inUse += list.on(n) ? 1 : 0;
        showNotice(deviceCountRefusal(*this, QString::number(inUse), m_capacity.maxMachines), 2);
        TabStrip1()->setCurrentIndex(0);
        m_devices->select(beyond);
        return false;
    }
    // A result of 0 means no two devices share an address under the current addressing mode.
    const int n = list.firstDuplicate([mode](const DeviceList& l, int d) { return deviceAddress(l, d, mode); });
    if (n == 0)
        return true;
    const QString address =
        mode == 1 ? QStringLiteral("Subnet/Node:") + list.field(n, kSubnet) + QLatin1Char('/') + list.field(n, kNode)
                  : QStringLiteral("Neuron-ID:") + list.field(n, kNeuronId);
    showNotice(QStringLiteral("Two devices have same address ") + address, 2);
    TabStrip1()->setCurrentIndex(0);
    m_devices->select(n);
    return false;
}

bool LonForm::GrabaConfig()
{
    const LonSettings l = values();
    // The project's new IP is set from the Modbus side before the settings are saved. The save
    // result is returned.
    services().project.IPNueva = l.side.ip;
    return l.save(services().settings);
}

bool LonForm::GrabaDat()
{
    return m_points->GrabaDat();
}

// Returns the built content even when generation refuses; the refusal text is dropped, so the
// content may then be partial.
core::FrameBytes LonForm::gatewayContent()
{
    return lon::GeneraFicheroLon(values(), LonTuning::load(services().settings), m_grid->grid(), mMaxRegistros(),
                                 services().clock.now(), services().language)
        .content;
}

void LonForm::GeneraFichero()
{
    // Generates from the current form values, and fieldNamer lets failures be reported by their
    // on-screen field names.
    lon::GeneraFichero(services(), values(), m_grid->grid(), mMaxRegistros(), fieldNamer());
}

} // namespace orv::gw::lon
