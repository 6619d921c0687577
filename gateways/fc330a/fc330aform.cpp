/*
 * Builds the FC330A configuration dialog from two tabs. The connection tab has the shared Modbus
 * panel above a group with the poll-rate field and the fixed serial format. The points tab is
 * read-only and is filled from kFc330aMap. Loading puts Fc330aSettings into the controls and keeps
 * frZoneAddress in a member, because no control shows it. values() gathers everything back for
 * saving and for the gateway file.
 */
#include "gateways/fc330a/fc330aform.h"

#include "core/services.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/fc330a/fc330amap.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orv::gw::fc330a {

namespace {

using core::GridModel;

// The map tab's columns; column 0 is the fixed row-header column.
constexpr std::array<core::ColumnDef, 5> kMapColumns{{
    {"#", 200, -1, core::kLocked, 0, 0, {}, {}},
    {LangKey("Address/Formula"), 2000, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A95"), {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 2400, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 12000, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
}};

} // namespace

Fc330aForm::Fc330aForm(core::Services& services, QWidget* parent) : ConfigForm(services, kFc330a, parent)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, fc330aParams(), connection);

    auto* panelBox = new QGroupBox(QStringLiteral("  FC330A  "), connection);
    m_txtTimeout = numberField(panelBox, 5, 60);
    auto* pollRow = new QFormLayout;
    pollRow->addRow(QStringLiteral("Poll rate ms."), m_txtTimeout);
    describeKey(QStringLiteral("TimeoutPollRate_ms"), QStringLiteral("Poll rate ms."), m_txtTimeout);
    auto* panelRow = new QHBoxLayout(panelBox);
    panelRow->addLayout(pollRow);
    panelRow->addSpacing(24);
    // The serial format of the panel link, which is fixed.
    panelRow->addWidget(new QLabel(QStringLiteral("RS232 - 9600-N-8-1"), panelBox));
    panelRow->addStretch(1);
    // The poll rate is checked against 100..30000, with the A77 text as its message.
    watchRange(*this, m_txtTimeout, Traduce(QStringLiteral("A77")), {100, 30000});

    auto* column = new QVBoxLayout(connection);
    column->addWidget(m_panel);
    auto* panelLine = new QHBoxLayout;
    panelLine->addWidget(panelBox);
    panelLine->addStretch(1);
    column->addLayout(panelLine);
    column->addStretch(1);
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    m_map = new MapTab(*this, this);
    addTab(m_map, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));

    // The minimum and starting sizes are given in twips and converted to pixels.
    setMinimumSize(core::twipsToPixels(5400), core::twipsToPixels(4510));
    resize(core::twipsToPixels(13800), core::twipsToPixels(6960));
    Form_Load(QStringLiteral(" FC330A"));
    m_panel->txtIp->setFocus(); // the first field, with its help, rather than the tab strip
}

void Fc330aForm::runLoadSteps()
{
    CargaConfig();
    ConfigGrid();
}

void Fc330aForm::CargaConfig()
{
    const Fc330aSettings s = Fc330aSettings::load(services().settings);
    m_panel->load(s.side);
    m_txtTimeout->setText(s.pollRate);
    m_frZoneAddress = s.frZoneAddress;
}

// Rebuilt from the register map at every opening; nothing in it can be edited.
void Fc330aForm::ConfigGrid()
{
    // The 1 matches the single fixed row-header column that comes first in kMapColumns.
    m_map->setColumns(kMapColumns, 1);
    const core::Language& language = services().language;
    // Each cell's text comes from the row's MapRow. Column 0, the header, gets an empty text.
    m_map->addRows(static_cast<int>(kFc330aMap.size()), [&language](int row, int col) -> QString {
        const MapRow& r = kFc330aMap[static_cast<std::size_t>(row)];
        switch (col) {
        case 1: return addressText(r);
        case 2: return QString::fromLatin1(accessText(r.accessCode));
        // Names and legends are resolved in the current language each time the grid is built.
        case 3: return r.name.resolve(language);
        case 4: return r.values.resolve(language);
        default: return {};
        }
    });
    // Puts the cursor at row 1, column 1, past the row-header column.
    m_map->grid().grid().setCurrent(1, 1);
}

Fc330aSettings Fc330aForm::values() const
{
    Fc330aSettings s;
    s.side = m_panel->values();
    s.pollRate = m_txtTimeout->text();
    // The address loaded earlier goes back out unchanged, so a save or a gateway file keeps it.
    s.frZoneAddress = m_frZoneAddress;
    return s;
}

bool Fc330aForm::GrabaConfig()
{
    const Fc330aSettings s = values();
    // The new IP is set from the panel before the save, whether or not the save succeeds.
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

core::FrameBytes Fc330aForm::gatewayContent()
{
    // The file is built from the controls as they stand now, even if they have not been saved.
    return fc330aFile(values(), services().clock.now());
}

void Fc330aForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::fc330a
