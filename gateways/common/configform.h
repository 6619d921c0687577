#pragma once

#include "core/framefile.h"
#include "core/inifile.h"
#include "gateways/common/gridfault.h"
#include "gateways/common/loadedvaluesform.h"
#include "core/widgets/waitcursor.h"
#include "core/widgets/elidinglabel.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class QMenu;

namespace orv::core {
class FrameBytes;
class GridWidget;
class Services;
} // namespace orv::core

// What every configuration form shares: a tab strip, a help line for the focused field,
// checks when a field loses the focus, the changed flags, OK (validate, ask, save, generate)
// and a close that asks before dropping changes. A type adds its tabs and fills the hooks.
namespace orv::gw {

class RowClipboard;

// The changed flag of each grid of a form; a grid widget is handed the address of its own.
class GridFlags {
public:
    static constexpr int kMax = 8;
    bool& operator[](int grid) { return m_flags.at(static_cast<std::size_t>(grid)); }
    bool operator[](int grid) const { return m_flags.at(static_cast<std::size_t>(grid)); }
    bool* flag(int grid) { return &(*this)[grid]; }
    // Any grid changed.
    explicit operator bool() const
    {
        for (const bool f : m_flags) {
            if (f)
                return true;
        }
        return false;
    }
    void clear() { m_flags.fill(false); }

private:
    std::array<bool, kMax> m_flags{};
};

// What a grid fault does to the tab strip: the grid's tab comes to the front, or the tab shown
// stays as it is. The grid takes the focus only when it is shown: a hidden grid would take the
// next key the user types without the user seeing it. A side table's fault keeps the tab and its
// message names the grid's tab and the row, so that the user finds a row the file brought.
enum class FaultTab { Show, Keep, KeepAndName };

// A cell of a points grid that shows a value: the grid, the tab it stands on, the cell, and the
// range the grid's check takes there.
struct GridCell {
    core::GridWidget* grid = nullptr;
    int tab = 0;
    int row = 0;
    int col = 0;
    std::optional<FieldRange> range = {};
};

// Where the form shows a value: see ConfigForm::describeField.
struct FieldPlace {
    QString section;
    QString key;
    QString caption;
    const QWidget* control = nullptr;
    QString unit;
    // Brings the value into the control first (the unit of a list the control shows one at a time).
    std::function<void()> show = {};
    // A value of a grid's cell, which the data file holds rather than the settings file.
    std::optional<GridCell> cell = {};
    // A choice of a list, stored as its index and text: a value the writer refuses is one no entry
    // holds, and is named so where no control shows it too.
    bool choice = false;
};

// The buttons a type adds to the bar beside OK and Salir.
enum class TypeButton { Insert, Delete, Up, Down, Import, Report, ExportOpc, Copy, List };

class ConfigForm : public QDialog {
    Q_OBJECT
public:
    ConfigForm(core::Services& services, int protocol, QWidget* parent = nullptr);

    // Public for the importers that mark a form changed.
    bool mHayCambiosConexion = false;
    GridFlags mHayCambiosGrid; // mHayCambiosGrid[0] is the first grid's

    // Keys of the questions and of OK's caption; a type sets its own before Form_Load.
    QString okQuestionKey = QStringLiteral("DespuesDeGrabarLosCambios");
    QString generateQuestionKey = QStringLiteral("EstaSeguroGenerarFicheroQuenderlin");
    QString okCaptionKey = QStringLiteral("&Grabar");

    const QString& mNomProt() const { return m_protocolName; }
    core::Services& services() { return m_s; }

    QTabWidget* TabStrip1() const { return m_tabs; }
    QLabel* lblHelp() const { return m_help; }
    QPushButton* cmdAceptar() const { return m_ok; }
    QPushButton* cmdCancelar() const { return m_cancel; }
    QPushButton* cmdOrvanta() const { return m_generate; }

    // A line edit shows `help` on focus (an empty help keeps the line), marks the settings
    // changed when edited, and runs `check` when it loses the focus.
    void watchEdit(QLineEdit* edit, const QString& help, std::function<void()> check = {});
    // A list shows `help` on focus and marks the settings changed on a choice.
    void watchCombo(QComboBox* combo, const QString& help);
    // A check box or option button shows `help` on focus and marks changed when the user
    // clicks it or changes it with a key (not when the program sets it); tristate boxes too.
    // A box loaded partially checked (setCheckValue) toggles between checked and unchecked
    // only from the user's first click on. `grid` names the grid flag to set; -1 the settings flag.
    void watchCheck(QAbstractButton* button, const QString& help, int grid = -1);
    // The checkable items of a list or table (its model set first): a tick set or cleared by
    // mouse or keyboard marks changed, as does one the program changes outside loading.
    void watchChecks(QAbstractItemView* view, const QString& help, int grid = -1);
    void setHelp(const QString& text);
    // The size the form is not made smaller than: `twips` in pixels, or what its controls need
    // where that is more (a smaller form would draw them over each other). Set once the tabs
    // are in place.
    void setMinimumTwips(const QSize& twips);

    // A button of the type in the bar, shown on the tabs listed (every tab when empty), running
    // `action`. An empty caption takes the kind's own (Insert, Delete, Up, Down, Copy).
    QPushButton* addTypeButton(TypeButton kind, const QString& caption, const QList<int>& tabs, std::function<void()> action);
    // A list in the bar (such as a character set), shown on the tabs listed; `action` gets the
    // chosen index.
    QComboBox* addTypeList(const QStringList& items, const QList<int>& tabs, std::function<void(int)> action);
    // The type's button of that kind; nullptr when the type has none.
    QPushButton* typeButton(TypeButton kind) const;
    // Runs the button's action as a click does, when it is shown and enabled; false otherwise.
    // A component of a tab (a map's Copy) goes through here.
    bool runTypeButton(TypeButton kind);

    // Where the user finds the value that a gateway file's field `field` is written from: its
    // settings section and key, the caption of its control and, given the control, the tab it
    // lies on; `unit` names the unit, device or row of the value where the form shows several.
    // A failed generation names it so.
    void describeField(const QString& field, const FieldPlace& place);
    void describeField(const QString& field, const QString& section, const QString& key, const QString& caption,
                       const QWidget* control = nullptr, const QString& unit = {});
    // A key of the type's own section that the file's field of the same name is written from.
    void describeKey(const QString& key, const QString& caption, const QWidget* control);
    // The same for a key that shares its name with a Modbus side key, which the file's field
    // names as storedField does.
    void describeStoredKey(const QString& key, const QString& caption, const QWidget* control);
    // Fields named by a rule rather than one by one (the keys of a unit or device, which the user
    // may renumber or readdress until the file is written): `rule` gives the place of a field it
    // knows, asked when a generation fails.
    void describeFields(std::function<std::optional<FieldPlace>(const QString& field)> rule);
    // "[section] key", the caption in quotes, the unit and the tab, for a field described; a
    // field that is a key of the settings file ([MODBUS] first, then the type's section) by that
    // section and key; any other field by its name.
    QString fieldPlace(const QString& field) const;
    // fieldPlace, for the writers that report a generation themselves.
    core::FieldNamer fieldNamer() const;

    // What a field refuses, said once: OK asks it of the text the field holds before anything
    // is saved (a value that reached the field another way, such as a hand-edited settings
    // file), a failed generation names a Modbus-side key by it, and the refusal's box shows
    // where the value is stored. Checked at OK in the order given, after the focused field's own check and
    // before ValidaDatos; one box, with the field's message, its place and what the settings
    // file holds for the key where the form shows something else, then the focus in the field
    // and nothing saved. A field disabled or hidden is not asked, unless reachBy says how the
    // user reaches it.
    void guardField(QLineEdit* edit, FieldSource source, TextRefusal refusal);
    // The same for a check that judges values itself (the first refusal, or none).
    void guardValue(FieldCheck check) { m_loadedValues.add(std::move(check)); }
    // The values a list's units hold, which one set of editor fields shows a unit at a time:
    // asked of the units in use, and named by a failed generation with their unit.
    void guardUnits(UnitValues units, std::vector<UnitField> fields);
    // A control greyed out until the user chooses `via` (an option button): a refused value in
    // it is refused all the same, and the box says `how` the user reaches it.
    void reachBy(const QWidget* control, QWidget* via, const QString& how);
    // The range a number field keeps when the user leaves it: the range its leave check brings a
    // typed number into. A value of the field that the gateway file's writer refuses is given
    // with the part of this range the writer can store, so that what the user types after the
    // box is neither changed on leaving nor refused by the next OK. A range that follows other
    // fields is asked when the box is built.
    void keepsRange(const QWidget* control, const FieldRange& range);
    void keepsRange(const QWidget* control, std::function<FieldRange()> range);
    // The loaded values' check as OK runs it: true when every value passes; otherwise the box of
    // the first refusal, the focus in its field, and false. Commands that save or send without
    // OK run it first.
    bool loadedValuesPass();
    // What the settings file held for `key` of `section` when the form last loaded or saved it;
    // `fallback` where it held nothing.
    QString storedValue(const QString& section, const QString& key, const QString& fallback) const;
    // The settings file as the form last loaded or saved it, read once: what a refusal names of a
    // stored value, however many values OK asks, and whatever the file holds meanwhile.
    const core::IniValues& storedSettings() const { return m_stored; }
    // The value a refusal names, where `control` shows it as `shown` (nullptr: no control shows
    // it): the text the settings file holds where no control shows the value, or where the file
    // holds a number the reading made another number of (a count cut to what a list can hold, a
    // number read without its sign or beyond 32 bits) or a text without a number the reading made
    // 0 of, and the user has not typed there since; `shown` otherwise. The box then names what the
    // user finds in the file, not a number nobody stored.
    QString namedValue(const QObject* control, const QString& section, const QString& key, const QString& shown) const;
    // The user typed a value into `control` through an editor of the type's own (a cell editor
    // over a list): what it shows is no longer the settings file's, as a watched field's text is
    // not once typed in.
    void typedInto(const QObject* control) { m_typed.insert(control); }
    // The same for the value of `key` alone, where the control shows the values of several keys
    // (a list of meters): the others it shows are still the settings file's.
    void typedInto(const QString& section, const QString& key);
    // Whether the user typed the value of [section] key since the form loaded or saved it.
    bool keyTyped(const QString& section, const QString& key) const;

    QString Traduce(const QString& key) const;
    // A message with one button, "&Aceptar".
    void showNotice(const QString& text, int icono);

    void cmdAceptar_Click();
    void cmdOrvanta_Click();
    // The gateway file's content OK judges before it saves, built from what the form shows: what
    // the generation would write now. Empty for a type without a gateway file of its own.
    core::FrameBytes okContent();

    // The close question; true when the form may close.
    bool Form_QueryUnload();

    void reject() override;

protected:
    // What the points tables share on a form:
    // the cell edit in progress written and the empty rows dropped, as OK does before its check;
    void finishGridEdit(core::GridWidget& grid);
    // a check's outcome: true without a fault; with one, its message in the alert box (followed,
    // with KeepAndName, by the tab and the fault's row), `grid` (on tab `tab`) put on the fault's
    // cell as placeGridFault does, and false;
    bool gridCheckPasses(const std::optional<GridFault>& fault, core::GridWidget& grid, int tab, FaultTab how = FaultTab::Show);
    // the same for a check that takes a while: it runs with the hourglass pointer, gone before
    // the message;
    bool runGridCheck(const std::function<std::optional<GridFault>()>& check, core::GridWidget& grid, int tab,
                      FaultTab how = FaultTab::Show);
    // the fault's cell made current and brought into view (a fault without a column keeps the
    // row and takes column 1), the tab as `how` says, the grid focused when its tab is shown (the
    // focus otherwise stays where it was); no message;
    void placeGridFault(const GridFault& fault, core::GridWidget& grid, int tab, FaultTab how = FaultTab::Show);
    // the row menu of the row numbers: Cut, Copy and Paste (offered once a row was kept);
    QMenu* editMenu(core::GridWidget& grid, RowClipboard& clipboard, int gridFlag = 0);
    // a points grid filling `page`, marking grid flag `gridFlag` changed and showing each entered
    // column's help (the type then hands it its column descriptors). `keyCode`, when given, judges
    // a key typed on the grid first: true leaves it to the grid's common handling; false means
    // the type took it, and `openEditor` then opens the cell editor with it in a free-entry column.
    core::GridWidget* pointsGrid(QWidget* page, int gridFlag = 0, std::function<bool(int key, bool& openEditor)> keyCode = {});

    // Adds a tab with its caption and tooltip; the first tab is shown after loading.
    void addTab(QWidget* page, const QString& caption, const QString& tooltip);

    // The rest of the loading sequence, called by the type's constructor once its controls
    // exist: the load steps under the hourglass, the caption (a step that set one keeps it),
    // button texts, every flag cleared.
    void Form_Load(const QString& caption);

    // Hooks of the type.
    // The load steps in the type's order; by default the settings alone.
    virtual void runLoadSteps() { CargaConfig(); }
    virtual void CargaConfig() = 0;
    // Run by OK after the focused field's check and before ValidaDatos: ends pending edits,
    // drops empty rows.
    virtual void beforeValidate() { }
    virtual bool ValidaDatos() { return true; }
    // False when a write failed; the failure has been reported and nothing else happens.
    virtual bool GrabaConfig() = 0;
    virtual bool GrabaDat() { return true; }
    virtual void GeneraFichero() = 0;
    // The gateway file's content as GeneraFichero writes it, built from what the form shows, so
    // that OK refuses what the writer refuses before anything is saved. A type without a gateway
    // file of its own leaves it empty.
    virtual core::FrameBytes gatewayContent() { return {}; }
    // What GeneraFichero does with the type's content: writes the project's gateway file under
    // the hourglass, then reports the outcome once the file is closed.
    void writeQuenderlinFile(const core::FrameBytes& content, const core::FileSummary& summary = {});
    // Changes that keep the generate command from running (the close question looks at the
    // flags themselves).
    virtual bool hasChanges() const { return mHayCambiosConexion || static_cast<bool>(mHayCambiosGrid); }
    // After the tab's tooltip has reached the help line.
    virtual void onTabChanged(int index) { Q_UNUSED(index); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Reads the settings file anew as what the form holds: after it loaded or saved the file
    // outside OK. Nothing shown is typed since then.
    void takeStoredSettings();
    // A refusal put the focus in `field` and the user has not typed there since: leaving it is no
    // visit, and the value stays for the next OK to refuse again.
    bool untouchedRefusal(const QObject* field) const;
    // What the writer refuses of the content OK is about to save: true when it takes every value;
    // otherwise the refusal's box for the first value it refuses and false.
    bool writerTakesContent();

private:
    struct Watch {
        QString help;
        std::function<void()> check;
    };
    struct Reach {
        QWidget* via;
        QString how;
    };
    // A field's check when it is left. Where the user left it untouched for OK, or left the
    // field that a refusal at OK put the focus in, a message the check gives is held back:
    // OK's own box tells the value with its place instead.
    void runLeaveCheck(QObject* field, const std::function<void()>& check, bool quiet);
    void runCheckOfFocused();
    // The place of a field described or named by a rule.
    std::optional<FieldPlace> describedPlace(const QString& field) const;
    // The section of the settings file that holds `key`: [MODBUS] first, then the type's own;
    // empty when neither does.
    QString storedSection(const QString& key) const;
    // Whether the user typed, since the form loaded or saved, into `control` or the value of
    // [section] key.
    bool typedSince(const QObject* control, const QString& section, const QString& key) const;
    void showRefusal(const FieldRefusal& refused);
    // Whether the place is a list that shows no entry, or a list's choice no control shows: its
    // stored choice is in none.
    static bool outOfList(const FieldPlace& place);
    // The message of a value the writer refused in `place`: `value` as the form shows it, with
    // the range of the field that shows it (`own`, where it keeps one).
    QString writerRefusal(const core::FailedField& failed, const FieldPlace& place, const std::optional<FieldRange>& own,
                          const QString& value) const;
    // "[section] key", the caption in quotes, the unit and the tab.
    QString placeText(const FieldPlace& place) const;
    // Where tab `tab` lies for a message: "tab "caption"", the caption as the user reads it.
    QString tabPlace(int tab) const;
    void markChanged(int grid);
    void showTypeButtons(int tab);
    void clearFlags();
    // Sizes the form as it opens: wide enough for its pages, its help lines and its caption,
    // within the screen.
    void openWide();

    struct TypeControl {
        TypeButton kind;
        QWidget* widget;
        QList<int> tabs;
        std::function<void()> action;
    };
    QList<TypeControl> m_typeControls;
    QHBoxLayout* m_bar = nullptr; // the help line, the type's controls, OK and Salir
    QHBoxLayout* m_typeBar = nullptr;
    bool m_inOk = false;

    core::Services& m_s;
    QString m_protocolName;
    QTabWidget* m_tabs = nullptr;
    core::ElidingLabel* m_help = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_generate = nullptr;
    QHash<QObject*, Watch> m_watched;
    QHash<QString, FieldPlace> m_fieldPlaces;
    QHash<const QWidget*, Reach> m_reach;
    QHash<const QWidget*, std::function<FieldRange()>> m_ranges;
    // The field the focus is in, and whether the user typed in it since it took the focus.
    QObject* m_focusField = nullptr;
    bool m_editedSinceFocus = false;
    // The field a refusal at OK put the focus in.
    QObject* m_refusedField = nullptr;
    // The fields the user typed in since the form loaded or saved: their values are no longer
    // the settings file's. The same for single keys of a control that shows several.
    QSet<const QObject*> m_typed;
    QSet<QString> m_typedKeys;
    // While a left field's message is held back: set; the message held back.
    bool m_holdBack = false;
    QString m_heldBack;
    QList<std::function<std::optional<FieldPlace>(const QString&)>> m_fieldRules;
    LoadedValues m_loadedValues;
    core::IniValues m_stored;
};

// A check box's stored value: 2 shows it partially checked, 1 checked, any other unchecked.
void setCheckValue(QCheckBox* box, int value);
// 0 unchecked, 1 checked, 2 partially checked.
int checkValue(const QCheckBox* box);

using core::WaitCursor;

} // namespace orv::gw
