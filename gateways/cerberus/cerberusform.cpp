/*
 * Builds the Cerberus MK7022 form for either layout: a connection tab and a points page whose grid
 * is driven through key, mouse and double-click hooks, popup menus and type buttons. The menus'
 * captions are also the cell texts the handlers write, so m_es, m_ad, m_siNo and the structure
 * tables feed both the menus and the grid. Loading reads the settings into the connection tab,
 * then has CerberusPoints build the columns and fixed rows before filling in the points.
 * Validation, saving and file generation hand the grid to CerberusPoints and the settings to the
 * connection tab, and cerberusImage builds the gateway file from both.
 */
#include "gateways/cerberus/cerberusform.h"

#include "core/charset.h"
#include "core/gridedit.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/cerberus/cerberuscc11importdialog.h"
#include "gateways/cerberus/cerberusconnectiontab.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberusvaluemenus.h"
#include "gateways/common/pointtableform.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <span>

namespace orv::gw::cerberus {

namespace {

// The points page is the second tab added, after the connection tab at 0. The type buttons and the
// W character-set list are tied to it, and a failing grid check is reported against it.
constexpr int kPointsTab = 1;

// What a W gateway does with the clock registers, shown above its points.
const char* const kClockNote = " Add:1->dd, Add:2->mm, Add:3->yy, Add:4->hh, Add:5->nn, Add:6->wd, Add:7->1 to execute "
                               "the write date/time to Cerberus. (wd:1-Monday..7-Sunday)";

// An item of the structure menus: the code and the sector or element text that picks its row.
struct TypeItem {
    // The structure code handed to DameCSX. Items that share a code differ only in the sector and
    // element texts, as 1602 with sector A or B, or 1210 with element 03 or 0D.
    int csx;
    const char* sector = "";
    const char* adf = "";
};

// A submenu of the structure menu. buildTypeMenu compares the caption with "Element" to pass the
// element flag to chosenType, so renaming that group changes how code 15010 is handled.
struct TypeGroup {
    const char* caption;
    std::span<const TypeItem> items;
};

// Shared by both layouts. Each W list holds every item of its plain list plus more, and a submenu
// shows its items in array order.
constexpr TypeItem kAreaItems[] = {{1801, "", "CC"}, {1801, "", "CD"}, {1801, "", "EA"},
                                   {1801, "", "EC"}, {1801, "", "ED"}, {1801, "", "EF"}};
constexpr TypeItem kSectionW[] = {{1701}, {1702, "", "AE"}, {1702, "", "ED"}, {1702, "", "EB"}, {1751}};
constexpr TypeItem kSectionPlain[] = {{1701}, {1702, "", "AE"}, {1702, "", "ED"}, {1702, "", "EB"}};
constexpr TypeItem kZoneW[] = {{1601}, {1602, "A"}, {1602, "B"}, {1603, "A"}, {1603, "B"}, {1605},
                               {1610}, {1651},      {1654},      {1655},      {1656},      {1699}};
constexpr TypeItem kZonePlain[] = {{1601}, {1602, "A"}, {1602, "B"}, {1605}, {1610}, {1651}, {1654}, {1656}};
// 15010 is offered in the W layout only; chosenType and the validation both write sector 0 for it.
constexpr TypeItem kElementW[] = {{1501}, {15010}, {1502}, {1503}, {1504}, {1508}, {1510}, {1511}, {1512}, {1520},
                                  {1521}, {1525},  {1551}, {1552}, {1560}, {1561}, {1562}, {1564}, {1565}, {1570}};
constexpr TypeItem kElementPlain[] = {{1501}, {1502}, {1503}, {1508}, {1510}, {1511}, {1512}, {1520}, {1521},
                                      {1525}, {1551}, {1552}, {1560}, {1561}, {1562}, {1564}, {1565}};
// DBD and CS10 appear only in the W groups.
constexpr TypeItem kDbd[] = {{1401}, {1403}, {1404}, {1411}, {1412}, {1413}, {1419},
                             {1433}, {1452}, {1453}, {1454}, {1455}, {1458}, {1460}};
constexpr TypeItem kIbdW[] = {{1301}, {1302}, {1303}, {1304}, {1305}, {1306}, {1307}, {1308}, {1310},
                              {1311}, {1320}, {1340}, {1390}, {1391}, {1392}, {1393}, {1395}, {1396}};
constexpr TypeItem kIbdPlain[] = {{1301}, {1302}, {1303}, {1310}, {1320}, {1340}, {1390}, {1391}, {1395}};
constexpr TypeItem kCbdW[] = {{1201}, {1202}, {1205},           {1210, "", "03"}, {1210, "", "0D"},
                              {1211}, {1213}, {1213, "", "03"}, {1213, "", "08"}, {1213, "", "09"}};
constexpr TypeItem kCbdPlain[] = {{1201}, {1202}, {1210, "", "03"}, {1210, "", "0D"}, {1211}};
constexpr TypeItem kCs10[] = {{9000}, {9001}, {9002}, {9003}, {9004}, {9005}, {9006}, {9007},
                              {9008}, {9009}, {9010}, {9011}, {9012}, {9013}, {9014}, {9015}};

// The groups after the leading items (the W layout's codes 1 and 2, the plain layout's code 1).
constexpr TypeGroup kGroupsW[] = {{"Area", kAreaItems}, {"Section", kSectionW}, {"Zone", kZoneW}, {"Element", kElementW},
                                  {"DBD", kDbd},        {"IBD", kIbdW},         {"CBD", kCbdW},   {"CS10", kCs10}};
// The plain layout has no DBD or CS10 group, and its menu starts with code 1 alone.
constexpr TypeGroup kGroupsPlain[] = {{"Area", kAreaItems},       {"Section", kSectionPlain}, {"Zone", kZonePlain},
                                      {"Element", kElementPlain}, {"IBD", kIbdPlain},         {"CBD", kCbdPlain}};

// A menu shows "&" as a mnemonic; the cell takes the caption as it stands.
QString menuText(const QString& caption)
{
    // For example, "A&B" becomes "A&&B", which the menu shows as "A&B". The triggered lambdas
    // capture the undoubled caption.
    QString t = caption;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

CerberusForm::CerberusForm(core::Services& services, Variant variant, QWidget* parent)
    : ConfigForm(services, kCerberusMK7022, parent), m_variant(variant), m_points(services, variant)
{
    // Created first. mCharSet, CargaConfig and GrabaConfig all go through it, and it is needed
    // before the W character-set list is filled.
    m_connection = new CerberusConnectionTab(*this, variant, this);

    auto* pointsPage = new QWidget(this);
    auto* pointsLayout = new QVBoxLayout(pointsPage);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    // Only the W layout shows the clock-register note above the grid.
    if (variant == Variant::W) {
        lblTime = new QLabel(QString::fromLatin1(kClockNote), pointsPage);
        lblTime->setWordWrap(true);
        pointsLayout->addWidget(lblTime);
    }
    m_grid = new core::GridWidget(pointsPage);
    m_grid->setColumnTable(&m_points.gridColumns());
    // The grid reports its edits through the form's first grid-change flag, which every handler
    // below also sets.
    m_grid->setModified(mHayCambiosGrid.flag(0));
    pointsLayout->addWidget(m_grid, 1);
    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // The key is passed by reference so that grid_KeyPress can turn it into a capital before the
    // grid goes on with it.
    m_grid->onGridKey = [this](int& key) { return grid_KeyPress(key); };
    m_grid->txtEdit().onKeyPress = [this](int key) { return editor_KeyPress(key); };
    m_grid->onMouseDown = [this](Qt::MouseButton b, int row, int col, QPoint pos) { return grid_MouseDown(b, row, col, pos); };
    // A double click edits the cell it made current, in the columns typed in place only.
    m_grid->onDoubleClick = [this](int row, int col) {
        // Row 0 and column 0 are the header row and the number column. EditaCelda then opens the
        // editor only in free-entry columns.
        if (row > 0 && col > 0) {
            m_grid->grid().setCurrent(row, col);
            EditaCelda(core::kEnter);
        }
        return true;
    };
    if (variant == Variant::W) {
        m_grid->onKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
            // Any other key, or Up/Down without Alt alone, returns false and is left to the grid.
            // Alt+Up and Alt+Down run the same actions as the Up and Down buttons.
            if (modifiers != Qt::AltModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
                return false;
            runTypeButton(key == Qt::Key_Up ? TypeButton::Up : TypeButton::Down);
            return true;
        };
    }

    addTab(m_connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(pointsPage, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));

    const QList<int> pointsTab{kPointsTab};
    if (variant == Variant::W) {
        // The list follows core::charSets() entry for entry, so a list index is also a charSets
        // index; cboCharSet_Click and selectCharSet depend on this.
        QStringList sets;
        for (const core::CharSet& set : core::charSets())
            sets << QString::fromLatin1(set.caption);
        cboCharSet = addTypeList(sets, pointsTab, [this](int index) { cboCharSet_Click(index); });
        addTypeButton(TypeButton::Import, Traduce(QStringLiteral("Import")) + QStringLiteral("..."), pointsTab,
                      [this] { cmdImportar_Click(); });
        addTypeButton(TypeButton::Up, QString(), pointsTab, [this] { moveRow(true); });
        addTypeButton(TypeButton::Down, QString(), pointsTab, [this] { moveRow(false); });
    } else {
        // The plain form has a report button instead of import and row moves.
        addTypeButton(TypeButton::Report, Traduce(QStringLiteral("A66")), pointsTab, [this] { cmdInforme_Click(); });
    }
    addTypeButton(TypeButton::Insert, QString(), pointsTab, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, QString(), pointsTab,
                  [this] { core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true); });

    // The menus are built after the grid, because editMenu and every menu action work on m_grid.
    buildMenus();
    setMinimumTwips(QSize(5400, 4510));
    // Called last, after the grid, the character-set list and the menus exist.
    Form_Load(QString());
}

int CerberusForm::mCharSet() const
{
    // The plain form always reports character set 0, whatever its connection tab holds.
    return m_variant == Variant::W ? m_connection->charSet() : 0;
}

void CerberusForm::buildMenus()
{
    popmnuEdicion = editMenu(*m_grid, m_clipboard);

    // The leading number of each text is its value: index i holds "i-…". Both the menus and
    // cmdInsertar write these texts, so a menu pick and a new row agree.
    m_siNo = {Traduce(QStringLiteral("0-No")), Traduce(QStringLiteral("1-Si"))};
    m_ad = {QStringLiteral("0-Ana"), QStringLiteral("1-Dig")};
    m_es = {Traduce(QStringLiteral("0-Ent")), Traduce(QStringLiteral("1-Sal")), Traduce(QStringLiteral("2-E/S"))};

    popmnuES = new QMenu(this);
    // Each action captures its index and writes m_es[i] into the E/S column of the selected cells.
    for (std::size_t i = 0; i < m_es.size(); ++i) {
        mnuES[i] = popmnuES->addAction(menuText(m_es[i]));
        connect(mnuES[i], &QAction::triggered, this,
                [this, i] { core::AsignaColumnaSeleccion(m_grid->grid(), kColES, m_es[i], mHayCambiosGrid[0]); });
    }
    popmnuSiNo = new QMenu(this);
    for (std::size_t i = 0; i < m_siNo.size(); ++i) {
        mnuSiNo[i] = popmnuSiNo->addAction(menuText(m_siNo[i]));
        connect(mnuSiNo[i], &QAction::triggered, this,
                [this, i] { core::AsignaColumnaSeleccion(m_grid->grid(), kColActive, m_siNo[i], mHayCambiosGrid[0]); });
    }
    popmnuMFA = new QMenu(this);
    mnuMFA = popmnuMFA->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("..."));
    connect(mnuMFA, &QAction::triggered, this, &CerberusForm::mnuMFA_Click);
    buildTypeMenu();
}

// mnuType and mnuGroups are appended in step, one entry per top-level item, with an empty group
// for a leaf. This keeps their indices aligned with the menu's own items.
void CerberusForm::buildTypeMenu()
{
    const bool w = m_variant == Variant::W;
    popmnuType = new QMenu(this);
    const QString isFixedRow = DameCSX(m_variant, 1);
    QAction* firstOne = popmnuType->addAction(menuText(isFixedRow));
    // Code 1 is listed but cannot be chosen. Its entries are still added to both lists so that
    // they stay aligned.
    firstOne->setEnabled(false);
    mnuType << firstOne;
    mnuGroups << QList<QAction*>();
    if (w) {
        // W only: code 2 can be chosen, and it fills the row as a fixed row through
        // chosenFixedType.
        const QString sync = DameCSX(m_variant, 2);
        QAction* item = popmnuType->addAction(menuText(sync));
        connect(item, &QAction::triggered, this, [this, sync] { chosenFixedType(sync); });
        mnuType << item;
        mnuGroups << QList<QAction*>();
    }
    const std::span<const TypeGroup> groups = w ? std::span<const TypeGroup>(kGroupsW) : std::span<const TypeGroup>(kGroupsPlain);
    for (const TypeGroup& group : groups) {
        QMenu* sub = popmnuType->addMenu(QString::fromLatin1(group.caption));
        const bool element = qstrcmp(group.caption, "Element") == 0;
        QList<QAction*> items;
        for (const TypeItem& t : group.items) {
            const QString caption = DameCSX(m_variant, t.csx, QString::fromLatin1(t.sector), QString::fromLatin1(t.adf));
            QAction* a = sub->addAction(menuText(caption));
            connect(a, &QAction::triggered, this, [this, caption, element] { chosenType(caption, element); });
            items << a;
        }
        mnuType << sub->menuAction();
        mnuGroups << items;
    }
}

// Writes the caption into the current cell, which is the cell the right click made current.
void CerberusForm::chosenType(const QString& caption, bool element)
{
    core::GridModel& g = m_grid->grid();
    mHayCambiosGrid[0] = true;
    g.setText(g.Row(), g.Col(), caption);
    // Code 15010 is an element of the basic sector by definition.
    if (element && m_variant == Variant::W && core::leadingNumber(caption) == 15010)
        g.setText(g.Row(), kColSector, QStringLiteral("0"));
}

// Fills the row the way ConfigGrid fills its fixed rows: dashes for sector, DMS and element, E/S
// item 1 and A/D item 0. The batch groups the five writes into one grid update.
void CerberusForm::chosenFixedType(const QString& caption)
{
    core::GridModel& g = m_grid->grid();
    mHayCambiosGrid[0] = true;
    const int r = g.Row();
    core::GridModel::Batch batch(g);
    g.setText(r, g.Col(), caption);
    for (const int c : {kColSector, kColDMS, kColADF})
        g.setText(r, c, QStringLiteral("-"));
    g.setText(r, kColES, m_es[1]);
    g.setText(r, kColAD, m_ad[0]);
}

// Only free-entry columns open the in-place editor. Columns with a list or a lock ignore the key.
void CerberusForm::EditaCelda(int keyAscii)
{
    if (m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(keyAscii);
}

// The return value tells the grid whether to go on with the key, which may have been rewritten.
// False stops it, as in locked columns.
bool CerberusForm::grid_KeyPress(int& key)
{
    core::GridModel& g = m_grid->grid();
    const int col = g.Col();
    if (m_grid->conLista(col) == core::kLocked)
        return false;
    const QChar upper = QChar(static_cast<char16_t>(key)).toUpper();
    switch (col) {
    // The Modbus columns are handled by the shared handler. When it accepts the key, the editor
    // opens with that key. The grid itself always gets false.
    case kColAddMB:
    case kColES:
    case kColActive:
        if (core::Grid_KeyPressMB(g, m_points.gridColumns(), key, mHayCambiosGrid[0], 0, kColAddMB, kColES, kColAD, kColActive))
            EditaCelda(key);
        return false;
    case kColSector:
        // A single keystroke replaces the sector, with no editor: typing 'b' writes "B". Keys
        // outside A–F and 0 are dropped.
        if (key != core::kBackspace && QStringLiteral("ABCDEF0").contains(upper)) {
            g.setText(g.Row(), kColSector, QString(upper));
            mHayCambiosGrid[0] = true;
        }
        return false;
    case kColADF:
        // The plain layout opens the element's editor with a digit or a double click only.
        if (key == core::kEnter && m_variant == Variant::W)
            return true;
        if (key == core::kBackspace || !QStringLiteral("ABCDEF0123456789").contains(upper))
            return false;
        // Hex digits go on as capitals, so 'a' reaches the editor as 'A'. In the plain layout,
        // Enter falls through to the false above.
        key = upper.unicode();
        return true;
    default: return true;
    }
}

// Returns the character to insert; 0 drops the key. Columns other than the element use the shared
// editor rules, which may change the key in place.
int CerberusForm::editor_KeyPress(int key)
{
    core::GridModel& g = m_grid->grid();
    if (g.Col() != kColADF) {
        core::Edicion_KeyPress(key, g, mHayCambiosGrid[0]);
        return key;
    }
    // Elements are hexadecimal, kept in capitals.
    if (key == core::kBackspace) {
        mHayCambiosGrid[0] = true;
        return key;
    }
    const QChar upper = QChar(static_cast<char16_t>(key)).toUpper();
    if (!QStringLiteral("ABCDEF0123456789").contains(upper))
        return 0;
    mHayCambiosGrid[0] = true;
    return upper.unicode();
}

bool CerberusForm::grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    // The position in this list is the menu number openValueMenu returns. Index 0, nullptr, means
    // no menu, so the order must match the value-menu table.
    const std::initializer_list<QMenu*> menus{nullptr, popmnuEdicion, popmnuType, popmnuES, popmnuMFA, popmnuSiNo};
    const MenuClick click = openValueMenu(*m_grid, cerberusValueMenus(layoutOf(m_variant)), menus, row, col, pos);
    m_lastPopup = std::data(menus)[click.menu];
    // The enumeration acts on the column it was opened on: the addresses or the DMS.
    if (click.menu == kMenuMFA)
        mTagMFA = click.column;
    return true;
}

// Any column other than the addresses numbers the DMS column. Its limit of 999 matches the DMS
// range checked by the validation.
void CerberusForm::mnuMFA_Click()
{
    const bool addresses = mTagMFA == kColAddMB;
    const int columnIndex = addresses ? kColAddMB : kColDMS;
    const double maximo = addresses ? m_points.layout().addMax : 999;
    core::AutoEnumera(m_grid->grid(), columnIndex, Traduce(QStringLiteral("EnumPriDir")), mHayCambiosGrid[0], maximo, services());
}

// A new row starts as element code 1508 with empty sector, DMS and element, analog A/D and
// inactive. Because it is inactive, the validation skips it until it is switched on.
void CerberusForm::cmdInsertar_Click()
{
    core::GridModel& g = m_grid->grid();
    core::InsertaFilaGrid(g, mHayCambiosGrid[0]);
    const int r = g.Row();
    {
        core::GridModel::Batch batch(g);
        g.setText(r, kColCSX, DameCSX(m_variant, 1508));
        for (const int c : {kColSector, kColDMS, kColADF})
            g.setText(r, c, QString());
        // E/S defaults to "2-E/S" in the W layout and "0-Ent" in the plain one.
        g.setText(r, kColES, m_variant == Variant::W ? m_es[2] : m_es[0]);
        g.setText(r, kColAD, m_ad[0]);
        g.setText(r, kColActive, m_siNo[0]);
    }
    if (m_variant == Variant::W)
        g.showRow(r);
}

void CerberusForm::moveRow(bool arriba)
{
    core::MueveFilasGrid(m_grid->grid(), arriba, false);
    // Counted as a change even at the ends, where nothing moves.
    mHayCambiosGrid[0] = true;
}

void CerberusForm::cmdImportar_Click()
{
    // Modal without an owner; it works on this form's grid while it is open.
    Cc11ImportDialog importer(services(), *this);
    importer.exec();
}

void CerberusForm::cmdInforme_Click()
{
    // Shows the save-first notice while the grid or the connection has unsaved changes.
    if (mHayCambiosGrid[0] || mHayCambiosConexion)
        showNotice(Traduce(QStringLiteral("PrimeroDebeGrabarLosCambios")), 2);
}

void CerberusForm::cboCharSet_Click(int index)
{
    const auto& sets = core::charSets();
    // An index outside the list, such as -1 from an emptied combo box, changes nothing.
    if (index < 0 || index >= static_cast<int>(sets.size()))
        return;
    const core::CharSet& set = sets[static_cast<std::size_t>(index)];
    mHayCambiosConexion = true;
    m_connection->setCharSet(set.number);
    m_grid->setCharSet(set.number);
    // Right-to-left sets align the descriptions to the right.
    m_grid->grid().setColAlignment(kColDescription, set.rightToLeft ? core::GridModel::RightCenter : core::GridModel::LeftCenter);
}

void CerberusForm::selectCharSet(int number)
{
    const auto& sets = core::charSets();
    // A stored number that is not in the list falls back to the first set, at index 0.
    int index = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (sets[i].number == number) {
            index = static_cast<int>(i);
            break;
        }
    }
    cboCharSet->setCurrentIndex(index);
    // Called directly as well, so the grid and the connection get the set even when the index did
    // not change.
    cboCharSet_Click(index);
}

void CerberusForm::runLoadSteps()
{
    // ConfigGrid must run before CargaDat. It builds the columns, the fixed rows and the
    // code-to-row table that the loader's fixedRow lookup reads.
    CargaConfig();
    m_points.ConfigGrid(m_grid->grid());
    m_points.CargaDat(m_grid->grid());
    QString caption = Traduce(QStringLiteral("ConfCerbMK7022")) + QStringLiteral(" - Max.") + Traduce(QStringLiteral("Puntos"));
    caption += m_variant == Variant::W ? QStringLiteral("6000 - Writes enabled") : QStringLiteral("5000");
    setWindowTitle(caption);
    // The stored set, or the first when the list lacks it; loading leaves no change pending.
    if (m_variant == Variant::W)
        selectCharSet(m_connection->charSet());
}

void CerberusForm::CargaConfig()
{
    m_connection->load(CerberusSettings::load(services().settings, m_variant));
}

void CerberusForm::beforeValidate()
{
    // Closes any open cell editor so that the checks see the typed text.
    finishGridEdit(*m_grid);
}

bool CerberusForm::ValidaDatos()
{
    const std::optional<ValidationFault> fault = m_points.ValidaDatos(m_grid->grid());
    if (gridCheckPasses(fault, *m_grid, kPointsTab))
        return true;
    // The failing column leftmost in view, as its row is topmost.
    const bool perPixel = m_grid->horizontalScrollMode() == QAbstractItemView::ScrollPerPixel;
    m_grid->horizontalScrollBar()->setValue(perPixel ? m_grid->horizontalHeader()->sectionPosition(fault->col) : fault->col);
    return false;
}

bool CerberusForm::GrabaConfig()
{
    const CerberusSettings s = m_connection->values();
    // The project's new IP is taken from the connection values, whether or not the save succeeds.
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

bool CerberusForm::GrabaDat()
{
    return m_points.GrabaDat(m_grid->grid());
}

// Shared by gatewayContent and GeneraFichero, so the check and the written file come from the same
// image.
CerberusImage CerberusForm::gatewayImage()
{
    return cerberusImage(services(), m_connection->values(), m_grid->grid());
}

core::FrameBytes CerberusForm::gatewayContent()
{
    // Without a file to write (no point, a capacity beyond the layout) there is nothing to refuse:
    // the generation tells why.
    CerberusImage image = gatewayImage();
    return image.outcome == CerberusImage::Ready ? std::move(image.content) : core::FrameBytes{};
}

void CerberusForm::GeneraFichero()
{
    writeCerberusFile(services(), gatewayImage(), fieldNamer());
}

} // namespace orv::gw::cerberus
