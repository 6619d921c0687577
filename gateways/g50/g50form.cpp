/*
 * Builds and runs the configuration form of the Mitsubishi G50 gateway: a connection tab with the
 * Modbus panel and a box for the G50 controllers and timings, and a tab with the fixed points
 * table. CargaConfig copies G50Settings into m_g and into the controls. Choosing a list row copies
 * that controller from m_g into one shared set of edits and combos. Leaving an edit or picking a
 * list entry writes back into m_g.d[m_actual - 1]. values() lays the current control state over
 * m_g; GrabaConfig saves that result and GeneraFichero builds the gateway file from it. mCargando
 * keeps lstMaquina_Click idle while the list is being refilled.
 */
#include "gateways/g50/g50form.h"

#include "core/gridmodel.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "core/widgets/typedlength.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/g50/g50file.h"
#include "gateways/g50/g50points.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

namespace orv::gw::g50 {

// The controls are built first, then the checks and handlers are attached, and Form_Load runs
// last, once every control and both tabs exist.
G50Form::G50Form(core::Services& services, QWidget* parent) : ConfigForm(services, kG50, parent)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, g50ModbusParams(), connection);

    auto* box = new QGroupBox(QStringLiteral("  Mitsubishi Electric  "), connection);
    lstMaquina = new QListWidget(box);
    lstMaquina->setMaximumWidth(140);
    // One edit per controller field, shown in the columns as address, port and name.
    for (std::size_t i = 0; i < txtMaquina.size(); ++i)
        txtMaquina[i] = new QLineEdit(box);
    txtMaquina[0]->setMaxLength(15);
    // The width fits the widest dotted address plus a 12-pixel margin.
    txtMaquina[0]->setMinimumWidth(txtMaquina[0]->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000")) + 12);
    // Six characters can be typed; a longer stored port is shown and saved whole.
    txtMaquina[1]->setValidator(new core::TypedLength(6, txtMaquina[1]));
    cboTipoG50 = new QComboBox(box);
    cboTipoG50->addItems(g50Types());
    cboDualSetp = new QComboBox(box);
    cboDualSetp->addItems(g50DualSetp());
    txtTimeoutPoll = numberField(box, 5, 60);
    txtTimeoutLocked = numberField(box, 5, 60);
    txtTimeoutG50 = numberField(box, 5, 60);
    txtCiclosAlarmCode = numberField(box, 5, 60);
    chkDesacPollAuto = new QCheckBox(Traduce(QStringLiteral("A69")), box);
    chkHalfDegreeSP = new QCheckBox(QStringLiteral("0,5 \u00BAC resolution for set point signal"), box);
    lblAlerta = new QLabel(Traduce(QStringLiteral("A70")) + QStringLiteral(" \r") + Traduce(QStringLiteral("A71")), box);
    lblAlerta->setStyleSheet(QStringLiteral("color: blue"));
    lblAlerta->setWordWrap(true);

    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("G50/GB50/AG150/EC"), box), 0, 0);
    grid->addWidget(lstMaquina, 1, 0, 5, 1);
    // The null heading marks the third column, whose label is the translated name caption rather
    // than a fixed text.
    const char* headings[] = {"IP", "Port", nullptr};
    auto* fields = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(new QLabel(headings[i] ? QString::fromLatin1(headings[i]) : Traduce(QStringLiteral("Nombre")), box), 0,
                          i);
        fields->addWidget(txtMaquina[static_cast<std::size_t>(i)], 1, i);
    }
    fields->addWidget(new QLabel(QStringLiteral("Type"), box), 2, 0, 1, 3);
    fields->addWidget(cboTipoG50, 3, 0, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Dual setpoint cfg"), box), 4, 0, 1, 3);
    fields->addWidget(cboDualSetp, 5, 0, 1, 3);
    grid->addLayout(fields, 1, 1, 5, 1);
    // Each timing edit gets one row of its own, starting below the list and fields, which take
    // rows 1 to 5.
    const std::pair<QLineEdit*, QString> numbers[] = {
        {txtTimeoutPoll, QStringLiteral("Timeout polling")},
        {txtTimeoutLocked, Traduce(QStringLiteral("A68"))},
        {txtTimeoutG50, QStringLiteral("Timeout G50")},
        {txtCiclosAlarmCode, QStringLiteral("Nb. of G50 scan cycles to check AlarmCodes")},
    };
    // With four timing rows these take rows 6 to 9; the two check boxes take 10 and 11, the alert
    // takes 12, and the stretch goes on row 13.
    int line = 6;
    for (const auto& [edit, label] : numbers) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(label, box), 1);
        grid->addLayout(row, line++, 0, 1, 2);
    }
    grid->addWidget(chkDesacPollAuto, line++, 0, 1, 2);
    grid->addWidget(chkHalfDegreeSP, line++, 0, 1, 2);
    grid->addWidget(lblAlerta, line++, 0, 1, 2);
    // Stretching the row after the alert keeps the controls packed at the top when the form grows.
    grid->setRowStretch(line, 1);

    auto* tabRow = new QHBoxLayout(connection);
    tabRow->addWidget(m_panel);
    tabRow->addWidget(box, 1);

    describeKey(QStringLiteral("TmPolling_s"), QStringLiteral("Timeout polling"), txtTimeoutPoll);
    describeKey(QStringLiteral("TmLocked_con"), Traduce(QStringLiteral("A68")), txtTimeoutLocked);
    describeKey(QStringLiteral("TmResponseG50_s"), QStringLiteral("Timeout G50"), txtTimeoutG50);
    describeKey(QStringLiteral("ScanAlarmCodes"), QStringLiteral("Nb. of G50 scan cycles to check AlarmCodes"),
                txtCiclosAlarmCode);
    watchChecks(lstMaquina, Traduce(QStringLiteral("MarcarDispoAUtilizar")));
    // Any change of the current row shows the controller of that row in the shared fields.
    connect(lstMaquina, &QListWidget::currentRowChanged, this, [this] { lstMaquina_Click(); });
    const QString helps[] = {Traduce(QStringLiteral("DireccionIPDispositivo")), QStringLiteral("Port TCP"),
                             Traduce(QStringLiteral("NombreDescriptivo"))};
    for (int i = 0; i < 3; ++i) {
        // i is captured by value, so each handler writes back its own field of the current
        // controller.
        watchEdit(txtMaquina[static_cast<std::size_t>(i)], helps[i], [this, i] { txtMaquina_LostFocus(i); });
        // The filter gets the key presses of these edits so that Enter can move focus forward.
        txtMaquina[static_cast<std::size_t>(i)]->installEventFilter(this);
    }
    watchCombo(cboTipoG50, QStringLiteral("Type of device:G50/GB50/AG150 or Expansion controllers"));
    watchCombo(cboDualSetp,
               QStringLiteral("Setpoint configuration: Single setpoint (old model, AG150/GB-50ADA or new models in \"old "
                              "model compatibility\" mode); Dual setpoint (EB-50GU/newer)"));
    // activated fires only on a user choice, not on the setCurrentIndex calls in lstMaquina_Click,
    // so showing a controller does not run these handlers.
    connect(cboTipoG50, &QComboBox::activated, this, [this] { chooseList(cboTipoG50, &G50Controller::type); });
    connect(cboDualSetp, &QComboBox::activated, this, [this] { chooseList(cboDualSetp, &G50Controller::dualSetp); });
    // The filter turns a printable key on the type list into a jump to the address edit, instead
    // of a pick by letter.
    cboTipoG50->installEventFilter(this);
    const QString section = mNomProt();
    // The load raises a stored polling time, alarm-code cycle count or G50 time-out below its
    // range to the lower bound; a value above it stays as stored until the user visits the
    // field, and the gateway file takes refresh-lock and alarm-code cycles above 100 as 100.
    watchRange(*this, txtTimeoutPoll, Traduce(QStringLiteral("A101")) + QStringLiteral(" 1..600 s"), {1, 600});
    watchRange(*this, txtTimeoutLocked, Traduce(QStringLiteral("A67")), {0, 100});
    watchRange(*this, txtCiclosAlarmCode, QStringLiteral("Number of full scan cycles of G50 to check AlarmCodes (1..100)"),
               {1, 100});
    watchRange(*this, txtTimeoutG50, QStringLiteral("Time waiting response of G50 (20..180 s)"), {20, 180});
    // OK refuses a controller's address or port that its field refuses, of the controllers polled.
    std::vector<UnitField> controllerFields;
    // Only the address (0) and the port (1) are checked here; the name may stay empty.
    for (int index = 0; index < 2; ++index) {
        const QString field = index == 0 ? QStringLiteral("IP") : QStringLiteral("Port");
        controllerFields.push_back(
            {txtMaquina[static_cast<std::size_t>(index)], field, [field](int n) { return QStringLiteral("D%1-").arg(n) + field; },
             [this, index, section](int n) {
                 const G50Controller& c = m_g.d[static_cast<std::size_t>(n - 1)];
                 return index == 0 ? loadedAddress(storedSettings(), section, QStringLiteral("D%1-IP").arg(n), c.ip,
                                                   keyTyped(section, QStringLiteral("D%1-IP").arg(n)))
                                   : c.port;
             },
             [this, index](int, const QString& text) { return controllerFieldRefusal(index, text); }});
    }
    // A controller's list choice the gateway file refuses is named by its key, shown in its list
    // when the controller is listed; a controller beyond the count has no field that shows it.
    describeFields([this, section](const QString& field) -> std::optional<FieldPlace> {
        // A key matches only in the exact form D<n>-Type or D<n>-DualSetpCfg; for example,
        // "D3-DualSetpCfg" matches at n = 3 and is placed on cboDualSetp.
        for (int n = 1; n <= kMaxG50; ++n) {
            for (const auto& [suffix, caption, combo] :
                 {std::tuple{"-Type", "Type", cboTipoG50}, std::tuple{"-DualSetpCfg", "Dual setpoint cfg", cboDualSetp}}) {
                if (field != QLatin1Char('D') + QString::number(n) + QLatin1String(suffix))
                    continue;
                FieldPlace place;
                place.section = section;
                place.key = field;
                place.caption = QString::fromLatin1(caption);
                place.choice = true;
                // A controller past the listed count still gets a place, but one with no control,
                // unit or show action.
                if (n <= lstMaquina->count()) {
                    place.control = combo;
                    place.unit = lstMaquina->item(n - 1)->text();
                    place.show = [this, n] { lstMaquina->setCurrentRow(n - 1); };
                }
                return place;
            }
        }
        return std::nullopt;
    });
    // Every callback takes a 1-based controller number and reads lstMaquina, so only the listed
    // controllers are guarded.
    guardUnits({section, [this] { return static_cast<int>(lstMaquina->count()); },
                [this](int n) { return lstMaquina->item(n - 1)->checkState() == Qt::Checked; },
                [this](int n) { return lstMaquina->item(n - 1)->text(); }, [this](int n) { lstMaquina->setCurrentRow(n - 1); }},
               std::move(controllerFields));
    // A toggle of the automatic polling box is a change like any other.
    watchCheck(chkDesacPollAuto, QString());
    watchCheck(chkHalfDegreeSP,
               QStringLiteral("Activating 0,5 \u00BAC resolution will change the format of set point modbus registers, "
                              "from (\u00BAC) to (\u00BAC x10). Available from FW version V.4.0.13."));
    connect(chkHalfDegreeSP, &QCheckBox::toggled, this, [this] { chkHalfDegreeSP_Click(); });

    // m_map has to exist before chkHalfDegreeSP_Click runs, because that function writes the
    // set-point name into the map's grid.
    m_map = new MapTab(*this, this);
    m_map->setColumns(g50Columns());

    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(m_map, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));
    setMinimumTwips(QSize(10400, 4510));
    Form_Load(QString());
}

// The rows are written without the half-degree option. CargaConfig then calls
// chkHalfDegreeSP_Click, which rewrites the set-point name to match the stored option.
void G50Form::runLoadSteps()
{
    g50Rows(m_map->grid().grid(), services().language, false);
    CargaConfig();
    // Filling the points table entered its first cell: the help line starts empty.
    setHelp(QString());
    // For example, with Devices = 2 the title ends in "Max.G50: 1..2".
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QStringLiteral(" Mitsubishi Electric G50 - Max.G50: 1..")
                   + QString::number(m_g.devices));
}

void G50Form::CargaConfig()
{
    // clear() and the refill can change the current row, and lstMaquina_Click returns early until
    // this flag is cleared again.
    mCargando = true;
    m_g = G50Settings::load(services().settings);
    txtTimeoutPoll->setText(m_g.tmPolling);
    txtTimeoutLocked->setText(m_g.tmLocked);
    chkDesacPollAuto->setChecked(m_g.desacPollAuto);
    txtCiclosAlarmCode->setText(m_g.scanAlarmCodes);
    txtTimeoutG50->setText(m_g.tmResponse);
    chkHalfDegreeSP->setChecked(m_g.halfDegree);
    // It is called directly because setChecked emits toggled only when the state actually changes,
    // so the grid would otherwise keep the unchecked name.
    chkHalfDegreeSP_Click();
    lstMaquina->clear();
    // Only the first m_g.devices controllers are listed, although m_g.d holds kMaxG50 of them.
    for (int n = 1; n <= m_g.devices; ++n) {
        auto* item = new QListWidgetItem(QStringLiteral("Gateway ") + QString::number(n), lstMaquina);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_g.d[static_cast<std::size_t>(n - 1)].active ? Qt::Checked : Qt::Unchecked);
    }
    mCargando = false;
    // lstMaquina_Click is also called directly, so the fields show controller 1 even when
    // setCurrentRow emits no row change.
    lstMaquina->setCurrentRow(0);
    lstMaquina_Click();
    // The Modbus side is loaded last, from the side settings in m_g.
    m_panel->load(m_g.side);
}

void G50Form::lstMaquina_Click()
{
    if (mCargando)
        return;
    const int row = lstMaquina->currentRow();
    // With no current row (-1), both the fields and m_actual keep what they held.
    if (row >= 0 && row < kMaxG50) {
        m_actual = row + 1;
        const G50Controller& c = m_g.d[static_cast<std::size_t>(row)];
        txtMaquina[0]->setText(c.ip);
        txtMaquina[1]->setText(c.port);
        txtMaquina[2]->setText(c.name);
        // Showing a controller stores its lists as chosen, so a bare "2" is saved with its text. A
        // stored choice no entry holds shows no entry (not the last controller's) and stays as
        // stored until the user picks one.
        for (const auto& [combo, field] :
             {std::pair{cboTipoG50, &G50Controller::type}, std::pair{cboDualSetp, &G50Controller::dualSetp}}) {
            // The stored text is read for its leading number: for example, "1-Dual setp
            // (EB-50GU/newer)" selects entry 1, while "5-x" in a two-entry list selects nothing.
            const int index = core::leadingInt(c.*field);
            const bool listed = index >= 0 && index < combo->count();
            combo->setCurrentIndex(listed ? index : -1);
            if (listed)
                chooseList(combo, field);
        }
    }
    mHayCambiosConexion = true;
}

// The choice is stored as "<index>-<text>"; for example, entry 0 of cboTipoG50 is stored as
// "0-G50/GB50/AG150". With no current entry (-1) the stored value is left unchanged.
void G50Form::chooseList(QComboBox* combo, QString G50Controller::*field)
{
    mHayCambiosConexion = true;
    if (combo->currentIndex() >= 0)
        m_g.d[static_cast<std::size_t>(m_actual - 1)].*field =
            QString::number(combo->currentIndex()) + QLatin1Char('-') + combo->currentText();
}

void G50Form::txtMaquina_LostFocus(int index)
{
    QLineEdit* edit = txtMaquina[static_cast<std::size_t>(index)];
    G50Controller& c = m_g.d[static_cast<std::size_t>(m_actual - 1)];
    // Index 2 and above is taken as the name.
    QString* stored = index == 0 ? &c.ip : index == 1 ? &c.port : &c.name;
    // The modified flag is read first, because the setText calls below clear it.
    const bool typed = edit->isModified();
    const QString text = core::trimBlanks(edit->text());
    const QString message = controllerFieldRefusal(index, text);
    // A refused text is replaced by the last accepted value, so m_g never holds a refused text.
    if (!message.isEmpty()) {
        QApplication::beep();
        showNotice(message, 2);
        edit->setText(*stored);
        return;
    }
    // The trimmed text goes both into the edit and into m_g.
    edit->setText(text);
    *stored = text;
    // Only an address that was actually typed is recorded as typed, under the key D<n>-IP of the
    // current controller.
    if (index == 0 && typed)
        typedInto(mNomProt(), QStringLiteral("D%1-IP").arg(m_actual));
}

// The empty check comes first, so an empty address reports an empty field rather than an invalid
// address. The name (2) is never refused.
QString G50Form::controllerFieldRefusal(int index, const QString& text) const
{
    if (index < 2 && text.isEmpty())
        return Traduce(QStringLiteral("NoPuedeDejarCampoVacio"));
    if (index == 0 && !core::EsIPValida(text))
        return QStringLiteral("IP: ") + text + Traduce(QStringLiteral("incorrecta"));
    // A port the gateway cannot call the controller on, 0 and a text without a number included.
    if (index == 1)
        return portRefusal(*this, text);
    return {};
}

bool G50Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a key that produces printable text makes the jump; arrows and other navigation keys
        // still reach the list.
        if (watched == cboTipoG50 && !key->text().isEmpty() && key->text().front().isPrint()) {
            txtMaquina[0]->setFocus();
            return true;
        }
        for (int i = 0; i < 3; ++i) {
            if (watched != txtMaquina[static_cast<std::size_t>(i)])
                continue;
            // Every key press in one of the three edits marks the connection data as changed, even
            // when the text stays the same.
            mHayCambiosConexion = true;
            // Enter moves on: address, port, name, then the controller type.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // From the name edit (i = 2), Enter moves focus to the controller type list.
                QWidget* next = i < 2 ? static_cast<QWidget*>(txtMaquina[static_cast<std::size_t>(i + 1)]) : cboTipoG50;
                next->setFocus();
                return true;
            }
        }
    }
    return ConfigForm::eventFilter(watched, event);
}

// Row 4, column 4 holds the name of property 3, the set point (see g50Rows).
void G50Form::chkHalfDegreeSP_Click()
{
    m_map->grid().grid().setText(4, 4, setpointName(services().language, chkHalfDegreeSP->isChecked()));
}

G50Settings G50Form::values() const
{
    // Starting from m_g keeps the controller fields and the hidden keys that no control shows.
    G50Settings g = m_g;
    g.tmPolling = txtTimeoutPoll->text();
    g.tmLocked = txtTimeoutLocked->text();
    g.desacPollAuto = chkDesacPollAuto->isChecked();
    g.scanAlarmCodes = txtCiclosAlarmCode->text();
    g.tmResponse = txtTimeoutG50->text();
    g.halfDegree = chkHalfDegreeSP->isChecked();
    // A controller past the listed count comes out inactive, whatever m_g held for it.
    for (int n = 0; n < kMaxG50; ++n) {
        const QListWidgetItem* item = n < lstMaquina->count() ? lstMaquina->item(n) : nullptr;
        g.d[static_cast<std::size_t>(n)].active = item && item->checkState() == Qt::Checked;
    }
    g.side = m_panel->values();
    return g;
}

bool G50Form::ValidaDatos()
{
    // The gateway takes the controllers it polls as 1..k: none may be ticked after a gap.
    bool gap = false;
    // For example, ticks yes, no, yes are refused at the third row, and no, yes is refused at the
    // second; yes, yes, no is accepted.
    for (int n = 0; n < lstMaquina->count(); ++n) {
        const bool ticked = lstMaquina->item(n)->checkState() == Qt::Checked;
        if (ticked && gap) {
            showNotice(Traduce(QStringLiteral("A102")), 3);
            lstMaquina->setFocus();
            return false;
        }
        gap = gap || !ticked;
    }
    return true;
}

bool G50Form::GrabaConfig()
{
    const G50Settings g = values();
    // The new address is set on the project before the save, whether or not the save succeeds.
    services().project.IPNueva = g.side.ip;
    return g.save(services().settings);
}

bool G50Form::GrabaDat()
{
    return g50GrabaDat(services(), m_map->grid().grid());
}

core::FrameBytes G50Form::gatewayContent()
{
    // The content is built from the form's values, the hidden keys as stored now, and the current
    // time from the services clock.
    return g50File(g50FileSettings(values(), services().settings), services().clock.now());
}

void G50Form::GeneraFichero()
{
    // Both the settings reported and the content come from values() with the hidden keys read
    // again from storage.
    writeG50File(services(), g50FileSettings(values(), services().settings), gatewayContent(), fieldNamer());
}

} // namespace orv::gw::g50
