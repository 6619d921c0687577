/*
 * A configuration form base that puts a Modbus connection panel beside a type area, plus a points
 * map tab. The type area holds a checkable list of units numbered from 1, with unit n in list item
 * n-1, and "+" and "-" buttons that tick or untick every unit. A version combo sets the unit limit
 * from its leading number. The derived form supplies unitSelected, CargaConfig and
 * ValidaDatosTipo, lays out the type area, then calls runLoadSteps. Two flags, m_filling and
 * m_programSelect, keep refilling and program selection from counting as the user's changes.
 * ValidaDatos checks device addresses, then that the number of ticked units lies between 1 and the
 * limit, then the type's own rules.
 */
#include "gateways/common/acform.h"

#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv::gw {

// Base classes are built before members, so ConfigForm reads frame.protocol before m_frame takes
// `frame` by move.
AcForm::AcForm(core::Services& services, AcFrame frame, const ModbusSideParams& params, QWidget* parent)
    : ConfigForm(services, frame.protocol, parent), m_frame(std::move(frame))
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, params, connection);
    m_typeArea = new QWidget(connection);
    auto* row = new QHBoxLayout(connection);
    row->addWidget(m_panel);
    row->addWidget(m_typeArea, 1);

    m_units = new QTreeWidget(m_typeArea);
    m_units->setRootIsDecorated(false);
    m_units->setUniformRowHeights(true);
    m_units->setAllColumnsShowFocus(true);
    m_units->setSelectionMode(QAbstractItemView::SingleSelection);
    m_units->setColumnCount(static_cast<int>(m_frame.unitColumns.size()));
    m_units->setHeaderLabels(m_frame.unitColumns);
    m_units->header()->setStretchLastSection(true);
    m_units->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The frame's own help text is used when it has one; otherwise its key is translated.
    watchChecks(m_units,
                m_frame.unitListHelp.isEmpty() ? Traduce(QString::fromLatin1(m_frame.unitListHelpKey)) : m_frame.unitListHelp);
    // Choosing a unit, by click or by key, counts as a change: closing then asks.
    connect(m_units, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // While fillUnits runs, nothing is flagged or reported here; fillUnits itself reports unit
        // 1 once the list is built.
        if (m_filling)
            return;
        // A selection made through selectUnit is reported to unitSelected but is not counted as a
        // change.
        if (!m_programSelect)
            mHayCambiosConexion = true;
        if (item)
            unitSelected(m_units->indexOfTopLevelItem(item) + 1);
    });
    // A click on the row that is already current triggers no currentItemChanged, so this line
    // still flags the click, including one on the tick box.
    connect(m_units, &QTreeWidget::itemClicked, this, [this] { mHayCambiosConexion = true; });

    m_all = new QPushButton(QStringLiteral("+"), m_typeArea);
    m_none = new QPushButton(QStringLiteral("-"), m_typeArea);
    for (QPushButton* b : {m_all, m_none}) {
        // With auto-default turned off, Return in a text field does not press these buttons.
        b->setAutoDefault(false);
        b->setFixedWidth(32);
    }
    connect(m_all, &QPushButton::clicked, this, [this] { cmdSelect_Click(true); });
    connect(m_none, &QPushButton::clicked, this, [this] { cmdSelect_Click(false); });
    if (!m_frame.selectAllHelp.isEmpty())
        watchCheck(m_all, m_frame.selectAllHelp);
    if (!m_frame.selectNoneHelp.isEmpty())
        watchCheck(m_none, m_frame.selectNoneHelp);

    m_version = new QComboBox(m_typeArea);
    m_version->addItems(m_frame.versions);
    // No version is shown until loadVersion chooses one.
    m_version->setCurrentIndex(-1);
    // Every choice, the program's included, sets the limit; loading clears the flag after it.
    connect(m_version, &QComboBox::currentIndexChanged, this, [this] { cboVersion_Click(); });

    m_map = new MapTab(*this, this);
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(m_map, Traduce(QString::fromLatin1(m_frame.pointsCaptionKey)), Traduce(QString::fromLatin1(m_frame.pointsTipKey)));
    m_map->addCopyButton(1);
}

bool AcForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return or Enter in a widget registered with enterMovesTo moves the focus to its paired
        // widget, and the key press goes no further.
        QWidget* next = m_enterTo.value(watched);
        if (next && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The space bar ticks the current row whichever of its columns holds the focus (the view
    // alone toggles only when the tick's own column is current).
    if (watched == m_units && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QTreeWidgetItem* item = m_units->currentItem();
        if (item && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select) && key->modifiers() == Qt::NoModifier) {
            // Only column 0 carries the tick; Space pressed with any modifier is left to the view.
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
    }
    return ConfigForm::eventFilter(watched, event);
}

void AcForm::cboVersion_Click()
{
    mHayCambiosConexion = true;
    // The leading number of the chosen text becomes the limit: a version "64" allows 64 ticked
    // units and ends the title with " - Max.Indoor Units 64".
    m_maxUnits = core::leadingInt(m_version->currentText());
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QLatin1Char(' ') + mNomProt() + m_frame.captionTail
                   + QStringLiteral(" - Max.Indoor Units ") + QString::number(m_maxUnits));
}

void AcForm::cmdSelect_Click(bool on)
{
    mHayCambiosConexion = true;
    // Only existing list items are ticked or unticked, because setUnitChecked ignores a number
    // that has no item.
    for (int n = 1; n <= m_units->topLevelItemCount(); ++n)
        setUnitChecked(n, on);
}

void AcForm::loadVersion(const QString& stored)
{
    // indexOf gives -1 for a stored text that is not in the list. That chooses the first version,
    // unless versionNoChoice is set, in which case no version is chosen.
    const int index = static_cast<int>(m_frame.versions.indexOf(stored));
    {
        // The blocker keeps the combo from calling cboVersion_Click while the index is set. The
        // explicit call below then runs it exactly once, even when the index did not change.
        const QSignalBlocker quiet(m_version);
        m_version->setCurrentIndex(index < 0 && !m_frame.versionNoChoice ? 0 : index);
    }
    cboVersion_Click();
}

void AcForm::layUnitBox(QGroupBox* box, QLayout* fields, int listWidth, QWidget* sameSpot)
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_all);
    buttons->addWidget(m_none);
    buttons->addStretch(1);
    auto* listColumn = new QVBoxLayout;
    // The list column stacks an optional title, the unit list, an optional widget that shares the
    // list's stretch, and the "+" and "-" buttons.
    if (!m_frame.unitListTitle.isEmpty())
        listColumn->addWidget(new QLabel(m_frame.unitListTitle, box));
    listColumn->addWidget(m_units, 1);
    if (sameSpot)
        listColumn->addWidget(sameSpot, 1);
    listColumn->addLayout(buttons);
    auto* row = new QHBoxLayout(box);
    row->addLayout(listColumn, 1);
    row->addLayout(fields);
    // Besides the given width, the list's minimum size is all this sets; the box's fields sit to
    // the right of the list column.
    m_units->setMinimumWidth(listWidth);
}

void AcForm::layTypeArea(QGroupBox* box, QLayout* settings)
{
    auto* line = new QFrame(m_typeArea);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // The type area shows the stretched box on the left, a sunken vertical line in the middle and
    // the settings on the right, with no outer margins.
    auto* row = new QHBoxLayout(m_typeArea);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box, 1);
    row->addWidget(line);
    row->addLayout(settings);
}

QLineEdit* AcForm::unitNameField(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // Unit names are limited to 254 characters.
    edit->setMaxLength(254);
    edit->setMinimumWidth(140);
    return edit;
}

void AcForm::enterMovesTo(QWidget* from, QWidget* to)
{
    m_enterTo.insert(from, to);
    // Installing the filter is what lets eventFilter see the key presses of `from`.
    from->installEventFilter(this);
}

bool AcForm::refuseEmpty(QLineEdit* edit, const QString& stored)
{
    // Text made only of blanks counts as empty. In that case the form beeps, shows a notice, puts
    // back the stored text and returns true, so the caller stops.
    if (!core::trimBlanks(edit->text()).isEmpty())
        return false;
    QApplication::beep();
    showNotice(Traduce(QStringLiteral("NoPuedeDejarCampoVacio")), 2);
    edit->setText(stored);
    return true;
}

namespace {

// What a unit's number field keeps of a text that is not empty: its number rounded half to even
// into 0..hi.
QString unitNumberText(const QString& text, int hi)
{
    // " 12.5 " becomes "12" because of half-to-even rounding, "300" with hi 255 becomes "255", and
    // "-3" becomes "0".
    return QString::number(std::clamp<std::int64_t>(core::roundHalfEven(core::leadingNumber(core::trimBlanks(text))), 0, hi));
}

} // namespace

bool AcForm::checkUnitNumber(QLineEdit* edit, const QString& stored, int hi)
{
    if (refuseEmpty(edit, stored))
        return false;
    // Any text that is not empty is rewritten in place as its rounded, clamped number.
    edit->setText(unitNumberText(edit->text(), hi));
    return true;
}

void AcForm::guardUnitNumber(QLineEdit* edit, const QString& key, const QString& caption, int hi,
                             std::function<QString(int n)> stored)
{
    // Each ticked unit n is checked under the key "D<n>-" plus `key`, so unit 3 with the key
    // "Port" is checked as "D3-Port". Blank text gives the translated empty-field message, and an
    // empty message means there is no fault.
    keepsRange(edit, {0, static_cast<double>(hi)});
    guardUnits(tickedUnits(), {{edit, caption, [key](int n) { return QStringLiteral("D%1-").arg(n) + key; }, std::move(stored),
                                [this](int, const QString& text) {
                                    return core::trimBlanks(text).isEmpty() ? Traduce(QStringLiteral("NoPuedeDejarCampoVacio"))
                                                                            : QString();
                                }}});
}

UnitValues AcForm::tickedUnits()
{
    // Bundles the protocol name, the unit count, the tick test, each unit's first-column text and
    // the selection used to point at a faulting unit.
    return {mNomProt(), [this] { return m_frame.units; }, [this](int n) { return unitChecked(n); },
            [this](int n) { return unitItem(n)->text(0); }, [this](int n) { selectUnit(n); }};
}

void AcForm::describeUnitKeys(QList<UnitKey> keys)
{
    describeFields([this, keys = std::move(keys)](const QString& field) -> std::optional<FieldPlace> {
        // Field names take the form "D<n>-<suffix>". A name whose number has no list item, or
        // whose suffix matches no key, is not described. The control defaults to the unit list,
        // and the unit text to the item's first column.
        static const QRegularExpression unitField(QStringLiteral("^D(\\d+)-(.+)$"));
        const QRegularExpressionMatch m = unitField.match(field);
        const QTreeWidgetItem* item = m.hasMatch() ? unitItem(m.captured(1).toInt()) : nullptr;
        if (!item)
            return std::nullopt;
        const int n = m.captured(1).toInt();
        for (const UnitKey& k : keys) {
            if (m.captured(2) == QLatin1String(k.suffix))
                return FieldPlace{mNomProt(), field, k.caption, k.control ? k.control : m_units,
                                  k.unit ? k.unit(n) : item->text(0)};
        }
        return std::nullopt;
    });
}

bool AcForm::uniqueUnitKeys(const std::function<QString(int n)>& key, const std::function<QString(int n)>& message)
{
    QSet<QString> used;
    // Only ticked units are compared. The first ticked unit whose key repeats an earlier one gets
    // the message and is selected: if units 2 and 5 both give "10", unit 5 is named.
    for (int n = 1; n <= m_frame.units; ++n) {
        if (!unitChecked(n))
            continue;
        const QString k = key(n);
        if (used.contains(k)) {
            showNotice(message(n), 2);
            selectUnit(n);
            return false;
        }
        used.insert(k);
    }
    return true;
}

QTreeWidgetItem* AcForm::unitItem(int n) const
{
    // QTreeWidget::topLevelItem returns null for an index outside the list, so unitChecked and
    // setUnitChecked ignore numbers that have no item.
    return m_units->topLevelItem(n - 1);
}

bool AcForm::unitChecked(int n) const
{
    const QTreeWidgetItem* item = unitItem(n);
    return item && item->checkState(0) == Qt::Checked;
}

void AcForm::setUnitChecked(int n, bool on)
{
    if (QTreeWidgetItem* item = unitItem(n))
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

int AcForm::checkedUnits() const
{
    int count = 0;
    for (int n = 1; n <= m_frame.units; ++n)
        count += unitChecked(n) ? 1 : 0;
    return count;
}

int AcForm::selectedUnit() const
{
    QTreeWidgetItem* item = m_units->currentItem();
    // Returns 0 when no row is current.
    return item ? m_units->indexOfTopLevelItem(item) + 1 : 0;
}

void AcForm::selectUnit(int n)
{
    if (QTreeWidgetItem* item = unitItem(n)) {
        // The flag is set only for the duration of setCurrentItem, so the currentItemChanged
        // handler skips marking a change.
        m_programSelect = true;
        m_units->setCurrentItem(item);
        m_programSelect = false;
        m_units->scrollToItem(item);
    }
}

void AcForm::fillUnits(const std::function<QStringList(int n)>& texts, const std::function<bool(int n)>& checked)
{
    // The flag silences the currentItemChanged signals raised by clear and by setting the first
    // row; unit 1 is then reported once, and only when there are units.
    m_filling = true;
    m_units->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_frame.units);
    for (int n = 1; n <= m_frame.units; ++n) {
        auto* item = new QTreeWidgetItem(texts(n));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
        item->setCheckState(0, checked(n) ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
        items.append(item);
    }
    // The tree takes ownership of the items it is given here.
    m_units->addTopLevelItems(items);
    m_units->setCurrentItem(m_units->topLevelItem(0));
    m_filling = false;
    if (m_frame.units > 0)
        unitSelected(1);
}

void AcForm::ConfigGrid(std::span<const core::ColumnDef> columns, int rows, const std::function<QString(int row, int col)>& cell)
{
    m_map->setColumns(columns);
    m_map->addRows(rows, cell);
    core::GridModel& g = m_map->grid().grid();
    // The current cell is set to (1, 1) only when the grid has more than one row.
    if (g.Rows() > 1)
        g.setCurrent(1, 1);
}

void AcForm::runLoadSteps()
{
    // Every control is in place by now: the layouts take in what the type added before the
    // minimum is made to cover what they need.
    m_typeArea->updateGeometry();
    setMinimumTwips(m_frame.minimumTwips);
    CargaConfig();
    // The map's first cell was entered while it was built: the help line starts empty.
    setHelp(QString());
    // Loading ends with the plain caption; a later choice of version shows its limit.
    if (!m_frame.versionCaptionOnLoad)
        setWindowTitle(QString());
}

bool AcForm::ValidaDatos()
{
    // The checks run in order and stop at the first failure; with a limit of 16 and 17 ticked
    // units, the form shows tooManyText and never reaches ValidaDatosTipo.
    if (!ValidaDirDispositivos())
        return false;
    const int ticked = checkedUnits();
    if (ticked == 0) {
        showNotice(m_frame.noUnitText, 3);
        return false;
    }
    if (ticked > m_maxUnits) {
        showNotice(m_frame.tooManyText, 3);
        return false;
    }
    return ValidaDatosTipo();
}

} // namespace orv::gw
