#include "gateways/common/configform.h"

#include "core/framefile.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/elidinglabel.h"
#include "core/widgets/fittingscrollarea.h"
#include "core/widgets/gridwidget.h"
#include "core/widgets/windowplace.h"
#include "gateways/common/modbusside.h"
#include "gateways/common/rowclipboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <utility>

namespace orv::gw {

namespace {
// Set on a box that shows a stored third state until the user clicks it.
constexpr char kStoredThirdState[] = "orvStoredThirdState";
} // namespace

namespace {

// Focus that moves because another window (a message box, a list's popup) comes and goes is
// not the user leaving a field.
bool leftByUser(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

ConfigForm::ConfigForm(core::Services& services, int protocol, QWidget* parent)
    : QDialog(parent), m_s(services), m_protocolName(services.protocols.NombreProtocolo(protocol))
{
    m_s.project.FicheroConfProyecto = m_protocolName;
    if (parent)
        setWindowIcon(parent->windowIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    m_tabs = new QTabWidget(this);
    // One line of fixed height: a long help is cut (its tooltip shows it whole) and never moves
    // the buttons beside and the tabs above it.
    m_help = new core::ElidingLabel(this);
    m_help->setMinimumWidth(120);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    // Generating goes only through OK, after a save.
    m_generate = new QPushButton(QStringLiteral("Quenderlin"), this);
    m_generate->setVisible(false);
    m_generate->setEnabled(false);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    m_bar = new QHBoxLayout;
    m_bar->addWidget(m_help, 1);
    m_typeBar = new QHBoxLayout;
    m_bar->addLayout(m_typeBar);
    m_bar->addWidget(m_ok);
    m_bar->addWidget(m_cancel);
    m_bar->addWidget(m_generate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(m_bar);

    connect(m_ok, &QPushButton::clicked, this, &ConfigForm::cmdAceptar_Click);
    connect(m_cancel, &QPushButton::clicked, this, &ConfigForm::reject);
    connect(m_generate, &QPushButton::clicked, this, &ConfigForm::cmdOrvanta_Click);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        setHelp(m_tabs->tabToolTip(index));
        showTypeButtons(index);
        onTabChanged(index);
    });
}

QString ConfigForm::Traduce(const QString& key) const
{
    return m_s.Traduce(key);
}

void ConfigForm::showNotice(const QString& text, int icono)
{
    if (m_holdBack) {
        m_heldBack = text;
        return;
    }
    m_s.dialogs.notice(text, icono);
}

void ConfigForm::setHelp(const QString& text)
{
    m_help->setFullText(text);
}

void ConfigForm::setMinimumTwips(const QSize& twips)
{
    const QSize wanted(core::twipsToPixels(twips.width()), core::twipsToPixels(twips.height()));
    setMinimumSize(wanted.expandedTo(layout()->minimumSize()));
}

void ConfigForm::addTab(QWidget* page, const QString& caption, const QString& tooltip)
{
    const QSignalBlocker quiet(m_tabs);
    // On a screen smaller than the form its pages scroll: the tab strip above them, the help
    // line and the buttons below them stay in reach.
    const int index = m_tabs->addTab(new core::FittingScrollArea(page), caption);
    m_tabs->setTabToolTip(index, tooltip);
    m_tabs->setCurrentIndex(0);
    showTypeButtons(0);
}

QPushButton* ConfigForm::addTypeButton(TypeButton kind, const QString& caption, const QList<int>& tabs,
                                       std::function<void()> action)
{
    auto* b = new QPushButton(this);
    b->setAutoDefault(false);
    b->setText(caption);
    if (caption.isEmpty()) {
        switch (kind) {
        case TypeButton::Insert: b->setText(Traduce(QStringLiteral("&Insertar"))); break;
        case TypeButton::Delete: b->setText(Traduce(QStringLiteral("&Eliminar"))); break;
        case TypeButton::Up:
            b->setText(QStringLiteral("\u2191"));
            b->setToolTip(QStringLiteral("ALT+arrow up"));
            break;
        case TypeButton::Down:
            b->setText(QStringLiteral("\u2193"));
            b->setToolTip(QStringLiteral("ALT+arrow down"));
            break;
        case TypeButton::Copy:
            b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
            // The forms show the word as it stands, in every language.
            b->setToolTip(QStringLiteral("Clipboard"));
            break;
        default: break;
        }
    }
    m_typeBar->addWidget(b);
    m_typeControls.push_back({kind, b, tabs, action});
    connect(b, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    showTypeButtons(m_tabs->currentIndex());
    return b;
}

QComboBox* ConfigForm::addTypeList(const QStringList& items, const QList<int>& tabs, std::function<void(int)> action)
{
    auto* c = new QComboBox(this);
    c->addItems(items);
    m_typeBar->addWidget(c);
    m_typeControls.push_back({TypeButton::List, c, tabs, {}});
    connect(c, &QComboBox::activated, this, [action = std::move(action)](int index) {
        if (action)
            action(index);
    });
    showTypeButtons(m_tabs->currentIndex());
    return c;
}

QPushButton* ConfigForm::typeButton(TypeButton kind) const
{
    for (const TypeControl& c : m_typeControls) {
        if (c.kind == kind)
            return qobject_cast<QPushButton*>(c.widget);
    }
    return nullptr;
}

bool ConfigForm::runTypeButton(TypeButton kind)
{
    for (const TypeControl& c : m_typeControls) {
        if (c.kind == kind && !c.widget->isHidden() && c.widget->isEnabled() && c.action) {
            const auto action = c.action; // the action may add or remove buttons
            action();
            return true;
        }
    }
    return false;
}

void ConfigForm::showTypeButtons(int tab)
{
    for (const TypeControl& c : std::as_const(m_typeControls))
        c.widget->setVisible(c.tabs.isEmpty() || c.tabs.contains(tab));
}

void ConfigForm::watchEdit(QLineEdit* edit, const QString& help, std::function<void()> check)
{
    m_watched.insert(edit, {help, std::move(check)});
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
        mHayCambiosConexion = true;
        m_typed.insert(edit);
        if (edit == m_focusField)
            m_editedSinceFocus = true;
    });
}

void ConfigForm::guardField(QLineEdit* edit, FieldSource source, TextRefusal refusal)
{
    // A generation that fails on a Modbus-side key names it as the box does. (The gateway files
    // name a key of the type's own section as the type describes it, by the key or, where a
    // Modbus-side key has the same name, as storedField does.)
    if (source.section == QLatin1String("MODBUS") && !m_fieldPlaces.contains(source.key))
        describeField(source.key, FieldPlace{source.section, source.key, source.caption, edit, {}});
    guardValue([this, edit, source = std::move(source), refusal = std::move(refusal)]() -> std::optional<FieldRefusal> {
        const bool greyed = !edit->isEnabled() && m_reach.contains(edit);
        if (!reachable(edit) && !(greyed && reachable(m_reach.value(edit).via)))
            return std::nullopt;
        const QString text = edit->text();
        std::optional<NamedRefusal> refused = namedRefusal(refusal, text, namedValue(edit, source.section, source.key, text));
        if (!refused)
            return std::nullopt;
        return FieldRefusal{std::move(refused->message), source, edit, {}, {}, std::move(refused->value)};
    });
}

void ConfigForm::guardUnits(UnitValues units, std::vector<UnitField> fields)
{
    describeFields([units, fields](const QString& failed) -> std::optional<FieldPlace> {
        const int count = units.count();
        for (int n = 1; n <= count; ++n) {
            for (const UnitField& f : fields) {
                if (f.key(n) == failed)
                    return FieldPlace{units.section, failed,        f.caption,
                                      f.control,     units.name(n), [show = units.show, n] { show(n); }};
            }
        }
        return std::nullopt;
    });
    guardValue([this, units = std::move(units), fields = std::move(fields)] {
        return firstUnitRefusal(units, fields, [this, &units](const UnitField& f, int n, const QString& shown) {
            return namedValue(f.control, units.section, f.key(n), shown);
        });
    });
}

void ConfigForm::reachBy(const QWidget* control, QWidget* via, const QString& how)
{
    m_reach.insert(control, Reach{via, how});
}

void ConfigForm::keepsRange(const QWidget* control, const FieldRange& range)
{
    keepsRange(control, [range] { return range; });
}

void ConfigForm::keepsRange(const QWidget* control, std::function<FieldRange()> range)
{
    m_ranges.insert(control, std::move(range));
}

void ConfigForm::watchCombo(QComboBox* combo, const QString& help)
{
    m_watched.insert(combo, {help, {}});
    combo->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, [this] { mHayCambiosConexion = true; });
}

void ConfigForm::markChanged(int grid)
{
    if (grid < 0)
        mHayCambiosConexion = true;
    else
        mHayCambiosGrid[grid] = true;
}

void ConfigForm::watchCheck(QAbstractButton* button, const QString& help, int grid)
{
    m_watched.insert(button, {help, {}});
    button->installEventFilter(this);
    // clicked() comes from the mouse, the space bar and the arrow keys between option
    // buttons, never from setChecked().
    connect(button, &QAbstractButton::clicked, this, [this, button, grid] {
        // A stored third state (setCheckValue) is kept only until the user decides; a box the
        // form made tristate itself keeps its three states.
        if (auto* box = qobject_cast<QCheckBox*>(button); box && box->property(kStoredThirdState).toBool()) {
            box->setProperty(kStoredThirdState, false);
            box->setTristate(false);
        }
        markChanged(grid);
    });
}

void setCheckValue(QCheckBox* box, int value)
{
    box->setProperty(kStoredThirdState, value == 2);
    box->setTristate(value == 2);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::PartiallyChecked: return 2;
    case Qt::Checked: return 1;
    default: return 0;
    }
}

void ConfigForm::watchChecks(QAbstractItemView* view, const QString& help, int grid)
{
    m_watched.insert(view, {help, {}});
    view->installEventFilter(this);
    // The model tells every tick, whether the mouse, the space bar or the program set it;
    // loading clears the flags afterwards.
    if (QAbstractItemModel* model = view->model()) {
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this, grid](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    if (roles.isEmpty() || roles.contains(Qt::CheckStateRole))
                        markChanged(grid);
                });
    }
}

bool ConfigForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto it = m_watched.constFind(watched);
        if (it != m_watched.constEnd()) {
            // The help follows the focus whatever moved it (the first field when the form opens).
            if (event->type() == QEvent::FocusIn) {
                if (!it->help.isEmpty())
                    setHelp(it->help);
                if (watched != m_focusField) {
                    m_focusField = watched;
                    m_editedSinceFocus = false;
                }
                m_heldBack.clear();
            } else if (leftByUser(static_cast<QFocusEvent*>(event))) {
                // The focus has moved already: a press on OK leaves a refused value it did not
                // touch to OK's own check, which names where the value is stored.
                const bool forOk = QApplication::focusWidget() == m_ok;
                const bool untouched = untouchedRefusal(watched);
                if (watched == m_refusedField)
                    m_refusedField = nullptr;
                if (it->check && !untouched) {
                    const auto check = it->check; // the check may show a box that changes the focus
                    runLeaveCheck(watched, check, forOk);
                }
                if (m_focusField == watched)
                    m_focusField = nullptr;
                // Held back for OK only: leaving for any other control drops it.
                if (QApplication::focusWidget() != m_ok)
                    m_heldBack.clear();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ConfigForm::runLeaveCheck(QObject* field, const std::function<void()>& check, bool forOk)
{
    if (!forOk || field != m_focusField || m_editedSinceFocus) {
        check();
        return;
    }
    m_heldBack.clear();
    m_holdBack = true;
    const auto restore = qScopeGuard([this] { m_holdBack = false; });
    check();
}

bool ConfigForm::untouchedRefusal(const QObject* field) const
{
    return field && field == m_refusedField && !(field == m_focusField && m_editedSinceFocus);
}

void ConfigForm::runCheckOfFocused()
{
    QWidget* focused = focusWidget();
    const auto it = m_watched.constFind(focused);
    if (it != m_watched.constEnd() && it->check && !untouchedRefusal(focused)) {
        const auto check = it->check;
        runLeaveCheck(focused, check, true);
    }
}

void ConfigForm::clearFlags()
{
    mHayCambiosConexion = false;
    mHayCambiosGrid.clear();
    // What the form shows now is what the settings file holds.
    m_typed.clear();
    m_typedKeys.clear();
}

namespace {

// Makes a layout and the layouts within it measure their items again.
void invalidateMeasures(QLayout* layout)
{
    if (!layout)
        return;
    layout->invalidate();
    for (int i = 0; QLayoutItem* item = layout->itemAt(i); ++i)
        invalidateMeasures(item->layout());
}

} // namespace

void ConfigForm::openWide()
{
    // What the controls want is measured with the style and fonts they are shown with, and
    // asked again of every control: the layouts of a window not yet shown still hold what the
    // controls wanted before the loading filled them.
    ensurePolished();
    invalidateMeasures(layout());
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls) {
        w->updateGeometry();
        invalidateMeasures(w->layout());
    }
    // Every page at its wanted size: a grid wants all its columns whole, a check box or a label
    // its whole text.
    QSize wanted = sizeHint();
    // The help line shows the help of each field whole beside the bar's buttons on the field's
    // tab.
    const QMargins margins = layout()->contentsMargins();
    const int gap = std::max(m_bar->spacing(), 0);
    for (int t = 0; t < std::max(m_tabs->count(), 1); ++t) {
        const QWidget* page = m_tabs->widget(t);
        int help = m_help->widthShowingWhole(m_tabs->tabToolTip(t));
        for (auto it = m_watched.cbegin(); it != m_watched.cend(); ++it) {
            const auto* field = qobject_cast<const QWidget*>(it.key());
            if (!page || !field || page->isAncestorOf(field) || !m_tabs->isAncestorOf(field))
                help = std::max(help, m_help->widthShowingWhole(it->help));
        }
        int buttons = m_ok->sizeHint().width() + m_cancel->sizeHint().width() + 2 * gap;
        for (const TypeControl& c : std::as_const(m_typeControls)) {
            if (c.tabs.isEmpty() || c.tabs.contains(t))
                buttons += c.widget->sizeHint().width() + gap;
        }
        wanted.setWidth(std::max(wanted.width(), margins.left() + help + buttons + margins.right()));
    }
    // The caption whole in the title bar, whose icon and buttons take about as much as twelve
    // wide letters.
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int decoration = 12 * title.horizontalAdvance(QLatin1Char('M'));
    wanted.setWidth(std::max(wanted.width(), title.horizontalAdvance(windowTitle()) + decoration));
    // Within the screen, the window's frame included; a size the type gave or the form's least
    // size stays. Where on the screen is the owner's to say (it keeps the form on the screen,
    // below its toolbar when the form fits there).
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(pantalla->availableGeometry().size().shrunkBy(core::frameOf(*this)));
    if (testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(size());
    resize(wanted.expandedTo(minimumSize()));
}

void ConfigForm::Form_Load(const QString& caption)
{
    {
        WaitCursor wait;
        setWindowTitle(QString());
        runLoadSteps();
        takeStoredSettings();
        // A step that composed its own caption (from a version or a name it read) keeps it.
        if (windowTitle().isEmpty())
            setWindowTitle(Traduce(QStringLiteral("Configuracion")) + caption);
    }
    m_ok->setText(Traduce(okCaptionKey));
    m_cancel->setText(Traduce(QStringLiteral("&Salir")));
    openWide();
    // Setting the loaded values must not count as an edit.
    clearFlags();
}

void ConfigForm::cmdAceptar_Click()
{
    // Generating lets events through: a second press then must not start a second save.
    if (m_inOk)
        return;
    m_inOk = true;
    const auto done = qScopeGuard([this] { m_inOk = false; });
    // What OK does to the form before it saves (an open cell written, rows put right by their
    // rule) is not the user's change: an OK that saves nothing leaves the flags as the user left
    // them, so that closing asks only about what the user changed.
    auto keepUserFlags = qScopeGuard([this, conexion = mHayCambiosConexion, grid = mHayCambiosGrid] {
        mHayCambiosConexion = conexion;
        mHayCambiosGrid = grid;
    });
    // A shortcut press leaves the focus in the field: its check still comes first.
    runCheckOfFocused();
    beforeValidate();
    if (!loadedValuesPass() || !ValidaDatos() || !writerTakesContent())
        return;
    if (m_s.dialogs.MuestraMsgBox(Traduce(okQuestionKey), {}, 1, 2, 2, Traduce(QStringLiteral("Si")),
                                  Traduce(QStringLiteral("No")))
        != 1)
        return;
    keepUserFlags.dismiss();
    m_s.project.ConfigModificada = true;
    {
        WaitCursor wait;
        // Each file is written whatever became of the other, so a settings file that cannot be
        // replaced does not cost the point table. A failed write has been reported; nothing is
        // generated and the edits stay pending.
        const bool config = GrabaConfig();
        const bool dat = GrabaDat();
        if (!config || !dat)
            return;
    }
    clearFlags();
    takeStoredSettings();
    cmdOrvanta_Click();
}

bool ConfigForm::loadedValuesPass()
{
    const std::optional<FieldRefusal> refused = m_loadedValues.first();
    const QString heldBack = std::exchange(m_heldBack, QString());
    if (refused) {
        showRefusal(*refused);
        return false;
    }
    // A message a left field held back for OK, about a value no check here asks, is told now.
    if (!heldBack.isEmpty())
        m_s.dialogs.notice(heldBack, 2);
    return true;
}

core::FrameBytes ConfigForm::okContent()
{
    WaitCursor wait;
    return gatewayContent();
}

bool ConfigForm::writerTakesContent()
{
    const core::FrameBytes content = okContent();
    if (!content.failed())
        return true;
    const core::FailedField& failed = content.failures().constFirst();
    FieldPlace place = describedPlace(failed.field).value_or(FieldPlace{});
    if (place.cell) {
        // A cell is mended in its grid, like the grid's own faults.
        const GridCell& cell = *place.cell;
        const QString message = writerRefusal(failed, place, cell.range, cell.grid->grid().text(cell.row, cell.col))
                                + QLatin1Char('\r') + placeText(place);
        return gridCheckPasses(GridFault{message, cell.row, cell.col}, *cell.grid, cell.tab);
    }
    if (place.key.isEmpty()) {
        // A key of the settings file that no control shows.
        place.key = failed.field;
        place.section = storedSection(failed.field);
    }
    if (place.show)
        place.show(); // the unit's values in the editor fields before they are read
    auto* control = const_cast<QWidget*>(place.control);
    // A control the user cannot reach, and no option brings back, shows the value nowhere.
    if (control && !reachable(control) && !m_reach.contains(control))
        control = nullptr;
    QString value = failed.value;
    std::optional<FieldRange> own;
    if (outOfList(place)) {
        // The list shows no entry: the text is the settings file's.
        value = storedValue(place.section, place.key, value);
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        value = namedValue(edit, place.section, place.key, edit->text());
        if (const auto range = m_ranges.constFind(control); range != m_ranges.constEnd())
            own = (*range)();
    } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        value = list->currentText();
    } else if (!control && failed.hasRange()) {
        // What the writer was handed may be what the reading made of the file's text; the box
        // names the file's beside the range. (Without a range the box quotes the file's line.)
        value = namedValue(nullptr, place.section, place.key, value);
    }
    QString message = writerRefusal(failed, place, own, value);
    // A value no control shows is mended in the settings file.
    if (!control)
        message += QLatin1Char('\r') + Traduce(QStringLiteral("ValorSinCampo"));
    showRefusal(FieldRefusal{message, {place.section, place.key, place.caption}, control, {}, place.unit, value});
    return false;
}

bool ConfigForm::outOfList(const FieldPlace& place)
{
    if (const auto* list = qobject_cast<const QComboBox*>(place.control))
        return list->currentIndex() < 0;
    return place.choice && !place.control;
}

QString ConfigForm::writerRefusal(const core::FailedField& failed, const FieldPlace& place, const std::optional<FieldRange>& own,
                                  const QString& value) const
{
    // A stored choice that no entry of its list holds.
    if (outOfList(place))
        return Traduce(QStringLiteral("ValorFueraDeLista")) + value;
    std::optional<FieldRange> stored;
    if (failed.hasRange())
        stored = FieldRange{static_cast<double>(failed.lo), static_cast<double>(failed.hi)};
    if (const std::optional<FieldRange> range = keptRange(own, stored))
        return outOfRange(*this, value, range->lo, range->hi);
    const char* lead = failed.fault == core::FieldFault::Empty      ? "CampoVacioEn"
                       : failed.fault == core::FieldFault::NotValid ? "ValorNoValidoEn"
                                                                    : "ValorFueraDeRangoEn";
    const QString caption = core::trimBlanks(place.caption);
    return Traduce(QLatin1String(lead)) + (caption.isEmpty() ? place.key : caption);
}

QString ConfigForm::storedValue(const QString& section, const QString& key, const QString& fallback) const
{
    if (section.isEmpty() || key.isEmpty())
        return fallback;
    // A value no key holds reads as this text, which no settings file holds either.
    const QString absent = QStringLiteral("\x01");
    const QString stored = m_stored.read(section, key, absent);
    return stored == absent ? fallback : stored;
}

void ConfigForm::takeStoredSettings()
{
    m_stored = m_s.settings.projectValues(m_protocolName);
    // What the form shows is the file's now: read from it, or just written to it.
    m_typed.clear();
    m_typedKeys.clear();
}

namespace {

// A key as the settings file matches it: section and key without regard to case.
QString keyOfFile(const QString& section, const QString& key)
{
    return section.toCaseFolded() + u'\n' + key.toCaseFolded();
}

} // namespace

void ConfigForm::typedInto(const QString& section, const QString& key)
{
    m_typedKeys.insert(keyOfFile(section, key));
}

bool ConfigForm::keyTyped(const QString& section, const QString& key) const
{
    return !m_typedKeys.isEmpty() && m_typedKeys.contains(keyOfFile(section, key));
}

bool ConfigForm::typedSince(const QObject* control, const QString& section, const QString& key) const
{
    return m_typed.contains(control) || keyTyped(section, key);
}

QString ConfigForm::namedValue(const QObject* control, const QString& section, const QString& key, const QString& shown) const
{
    const QString absent = QStringLiteral("\x01");
    const QString stored = storedValue(section, key, absent);
    if (stored == absent)
        return shown;
    if (!control)
        return core::trimBlanks(stored);
    if (typedSince(control, section, key))
        return shown;
    // Only a stored number the reading made another number of, or a text without a number it
    // made 0 of: a text it wrote out otherwise (an address it could not read, an empty value) is
    // the field's own to word, and the box quotes the file's line beside it.
    const auto isNumber = [](const QString& text) { return core::numberTextFault(text) == core::FieldFault::OutOfRange; };
    if (!isNumber(shown))
        return shown;
    if (core::numberTextFault(stored) == core::FieldFault::NotValid)
        return core::leadingNumber(shown) == 0 ? core::trimBlanks(stored) : shown;
    if (!isNumber(stored) || core::leadingNumber(stored) == core::leadingNumber(shown))
        return shown;
    return core::trimBlanks(stored);
}

void ConfigForm::showRefusal(const FieldRefusal& refused)
{
    if (refused.show)
        refused.show();
    QWidget* control = refused.control;
    const QString where =
        placeText(FieldPlace{refused.source.section, refused.source.key, refused.source.caption, control, refused.unit});
    QString text = refused.message + QLatin1Char('\r');
    if (typedSince(control, refused.source.section, refused.source.key) || refused.source.section.isEmpty()) {
        // A value the user typed is in no file yet; a value of no key is in none.
        text += where;
    } else {
        text += Traduce(QStringLiteral("FicheroDeAjustes")) + where;
        // What the file holds where the form shows something else (an address it could not read).
        const QString absent = QStringLiteral("\x01");
        const QString stored = storedValue(refused.source.section, refused.source.key, absent);
        if (stored != absent && core::trimBlanks(stored) != core::trimBlanks(refused.value))
            text += QLatin1Char('\r') + refused.source.key + QLatin1Char('=') + stored;
    }
    // A greyed-out field is reached through the control that brings it back.
    if (control && !control->isEnabled()) {
        if (const auto reach = m_reach.constFind(control); reach != m_reach.constEnd()) {
            text += QLatin1Char('\r') + reach->how;
            control = reach->via;
        }
    }
    if (control) {
        for (int t = 0; t < m_tabs->count(); ++t) {
            if (m_tabs->widget(t)->isAncestorOf(control))
                m_tabs->setCurrentIndex(t);
        }
        control->setFocus();
    }
    m_refusedField = refused.control;
    showNotice(text, 2);
}

void ConfigForm::cmdOrvanta_Click()
{
    if (hasChanges()) {
        showNotice(Traduce(QStringLiteral("PrimeroDebeGrabarLosCambios")), 2);
        return;
    }
    if (m_s.dialogs.MuestraMsgBox(Traduce(generateQuestionKey), {}, 1, 2, 2, Traduce(QStringLiteral("Si")),
                                  Traduce(QStringLiteral("No")))
        != 1)
        return;
    QCoreApplication::processEvents(); // the question is gone before the writing starts
    GeneraFichero();
    m_generate->setEnabled(false);
}

bool ConfigForm::Form_QueryUnload()
{
    // The flags themselves, not hasChanges(): a type that generates with changes pending
    // (KNX) still asks before dropping them.
    if (!mHayCambiosGrid && !mHayCambiosConexion)
        return true;
    return m_s.dialogs.MuestraMsgBox(Traduce(QStringLiteral("EstaSeguroDeSalirSinGrabar")), {}, 1, 2, 2,
                                     Traduce(QStringLiteral("Si")), Traduce(QStringLiteral("No")))
           == 1;
}

void ConfigForm::reject()
{
    if (Form_QueryUnload())
        QDialog::reject();
}

void ConfigForm::writeQuenderlinFile(const core::FrameBytes& content, const core::FileSummary& summary)
{
    core::GeneratedFile file;
    {
        WaitCursor wait;
        file = core::writeGatewayFile(m_s, m_s.project.PathProyecto, m_protocolName, content, fieldNamer());
    }
    core::reportGatewayFile(m_s, file, summary);
}

void ConfigForm::describeField(const QString& field, const FieldPlace& place)
{
    m_fieldPlaces.insert(field, place);
}

void ConfigForm::describeField(const QString& field, const QString& section, const QString& key, const QString& caption,
                               const QWidget* control, const QString& unit)
{
    describeField(field, FieldPlace{section, key, caption, control, unit});
}

void ConfigForm::describeKey(const QString& key, const QString& caption, const QWidget* control)
{
    describeField(key, FieldPlace{m_protocolName, key, caption, control, {}});
}

void ConfigForm::describeStoredKey(const QString& key, const QString& caption, const QWidget* control)
{
    describeField(storedField(m_protocolName, key), FieldPlace{m_protocolName, key, caption, control, {}});
}

void ConfigForm::describeFields(std::function<std::optional<FieldPlace>(const QString& field)> rule)
{
    m_fieldRules.append(std::move(rule));
}

QString ConfigForm::placeText(const FieldPlace& place) const
{
    if (place.cell) {
        const GridCell& cell = *place.cell;
        return tabPlace(cell.tab) + QStringLiteral(", ") + Traduce(QStringLiteral("FilaCampo")) + QLatin1Char(' ')
               + QString::number(cell.row) + QStringLiteral(", ") + Traduce(QStringLiteral("ColumnaCampo"))
               + QStringLiteral(" \"") + core::trimBlanks(cell.grid->grid().text(0, cell.col)) + QLatin1Char('"');
    }
    QString text = place.section.isEmpty() ? place.key : QLatin1Char('[') + place.section + QStringLiteral("] ") + place.key;
    if (const QString caption = core::trimBlanks(place.caption); !caption.isEmpty())
        text += QStringLiteral(", \"") + caption + QLatin1Char('"');
    if (!place.unit.isEmpty())
        text += QStringLiteral(", ") + place.unit;
    for (int t = 0; place.control && t < m_tabs->count(); ++t) {
        const QWidget* page = m_tabs->widget(t);
        if (page == place.control || page->isAncestorOf(place.control)) {
            text += QStringLiteral(", ") + tabPlace(t);
            break;
        }
    }
    return text;
}

std::optional<FieldPlace> ConfigForm::describedPlace(const QString& field) const
{
    std::optional<FieldPlace> place;
    if (const auto described = m_fieldPlaces.constFind(field); described != m_fieldPlaces.constEnd())
        place = *described;
    for (qsizetype i = 0; !place && i < m_fieldRules.size(); ++i)
        place = m_fieldRules[i](field);
    return place;
}

QString ConfigForm::fieldPlace(const QString& field) const
{
    const std::optional<FieldPlace> place = describedPlace(field);
    if (place)
        return placeText(*place);
    return placeText(FieldPlace{storedSection(field), field, {}, nullptr, {}});
}

QString ConfigForm::storedSection(const QString& key) const
{
    // A value no key holds reads as this text, which no settings file holds either.
    const QString absent = QStringLiteral("\x01");
    for (const QString& section : {QStringLiteral("MODBUS"), m_protocolName}) {
        if (m_stored.read(section, key, absent) != absent)
            return section;
    }
    return {};
}

QString ConfigForm::tabPlace(int tab) const
{
    // The caption as the user reads it, without its shortcut marks ("&&" is a shown "&").
    QString caption = m_tabs->tabText(tab);
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(u'\x01', u'&');
    return Traduce(QStringLiteral("PestanyaCampo")) + QStringLiteral(" \"") + caption + QLatin1Char('"');
}

core::FieldNamer ConfigForm::fieldNamer() const
{
    return [this](const QString& field) { return fieldPlace(field); };
}

void ConfigForm::finishGridEdit(core::GridWidget& grid)
{
    grid.FinEdicionCelda();
    core::QuitaFilasVaciasGrid(grid.grid());
}

bool ConfigForm::gridCheckPasses(const std::optional<GridFault>& fault, core::GridWidget& grid, int tab, FaultTab how)
{
    if (!fault)
        return true;
    QString message = fault->message;
    if (how == FaultTab::KeepAndName) {
        message += QLatin1Char('\r') + tabPlace(tab);
        if (fault->col >= 0)
            message +=
                QStringLiteral(", ") + Traduce(QStringLiteral("FilaCampo")) + QLatin1Char(' ') + QString::number(fault->row);
    }
    showNotice(message, 3);
    placeGridFault(*fault, grid, tab, how);
    return false;
}

bool ConfigForm::runGridCheck(const std::function<std::optional<GridFault>()>& check, core::GridWidget& grid, int tab,
                              FaultTab how)
{
    std::optional<GridFault> fault;
    {
        WaitCursor wait;
        fault = check();
    }
    return gridCheckPasses(fault, grid, tab, how);
}

void ConfigForm::placeGridFault(const GridFault& fault, core::GridWidget& grid, int tab, FaultTab how)
{
    if (how == FaultTab::Show)
        m_tabs->setCurrentIndex(tab);
    core::GridModel& g = grid.grid();
    if (fault.col >= 0) {
        g.setCurrent(fault.row, fault.col);
        g.showRow(fault.row);
    } else {
        g.setCol(1);
    }
    if (m_tabs->currentIndex() == tab)
        grid.setFocus();
}

QMenu* ConfigForm::editMenu(core::GridWidget& grid, RowClipboard& clipboard, int gridFlag)
{
    auto* menu = new QMenu(this);
    QAction* cut = menu->addAction(QStringLiteral("&Cut"));
    QAction* copy = menu->addAction(QStringLiteral("&Copy"));
    QAction* paste = menu->addAction(QStringLiteral("&Paste"));
    paste->setEnabled(false);
    core::GridModel* model = &grid.grid();
    connect(cut, &QAction::triggered, this, [this, model, &clipboard, paste, gridFlag] {
        clipboard.corta(*model, mHayCambiosGrid[gridFlag]);
        paste->setEnabled(clipboard.disponible());
    });
    connect(copy, &QAction::triggered, this, [model, &clipboard, paste] {
        clipboard.copia(*model);
        paste->setEnabled(clipboard.disponible());
    });
    connect(paste, &QAction::triggered, this,
            [this, model, &clipboard, gridFlag] { clipboard.pega(*model, mHayCambiosGrid[gridFlag]); });
    return menu;
}

core::GridWidget* ConfigForm::pointsGrid(QWidget* page, int gridFlag, std::function<bool(int key, bool& openEditor)> keyCode)
{
    auto* grid = new core::GridWidget(page);
    grid->setModified(mHayCambiosGrid.flag(gridFlag));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    connect(grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    if (keyCode) {
        grid->onGridKey = [grid, keyCode = std::move(keyCode)](int& key) {
            bool openEditor = false;
            if (keyCode(key, openEditor))
                return true;
            if (openEditor && grid->conLista(grid->grid().Col()) == core::kFreeEntry)
                grid->Celda_Editar(key);
            return false;
        };
    }
    return grid;
}

} // namespace orv::gw
