#pragma once

#include "core/columns.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbusside.h"

#include <QHash>
#include <QSize>
#include <QStringList>
#include <functional>
#include <span>

class QComboBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the four air-conditioning forms (Samsung, Samsung NASA, LG, Panasonic) share: the
// Modbus tab beside the type's unit list and settings, the gateway version that limits how
// many units may be ticked, the read-only register map on the points tab with its Copy button,
// and OK's unit checks before the type's own.
namespace orv::gw {

class MapTab;
class ModbusPanel;

// What the four frames differ in.
struct AcFrame {
    int protocol = 0;
    QSize minimumTwips;      // the size the form is not made smaller than
    int units = 0;           // slots of the unit list (mNumUnidades)
    QString noUnitText;      // OK with no unit ticked (shown as it stands)
    QString tooManyText;     // more ticked than the version serves
    QStringList unitColumns; // the unit list's column titles
    const char* unitListHelpKey = "MarcarDispoAUtilizar";
    QString unitListHelp; // shown as it stands in place of the key's text where set
    QStringList versions; // the gateway versions, each beginning with its limit
    const char* pointsCaptionKey = "Puntos2";
    const char* pointsTipKey = "ConfPuntos";
    bool versionCaptionOnLoad = false; // the loaded version already shows its limit in the caption
    QString captionTail;               // after the type's name in the caption, before the limit
    bool versionNoChoice = false;      // a stored version that is no item leaves none chosen (limit 0)
    QString unitListTitle;             // shown above the unit list where set
    QString selectAllHelp;             // the help lines of "+" and "-" where the type shows them
    QString selectNoneHelp;
};

class AcForm : public ConfigForm {
    Q_OBJECT
public:
    AcForm(core::Services& services, AcFrame frame, const ModbusSideParams& params, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    QTreeWidget* lwMaq() const { return m_units; }
    QComboBox* cboVersion() const { return m_version; }
    QPushButton* cmdSelectAll() const { return m_all; }   // "+"
    QPushButton* cmdSelectNone() const { return m_none; } // "-"
    MapTab* map() const { return m_map; }

    int mNumUnidades() const { return m_frame.units; }
    int mMaxUnidades() const { return m_maxUnits; }
    // Slot n (1-based) is ticked.
    bool unitChecked(int n) const;
    void setUnitChecked(int n, bool on);
    int checkedUnits() const;
    // The list row of slot n.
    QTreeWidgetItem* unitItem(int n) const;
    // The selected slot, 0 without one.
    int selectedUnit() const;
    // Selects slot n for the user (a refused check points at it); the unit fields follow.
    void selectUnit(int n);

protected:
    // The type's controls go on this page, right of the Modbus tab.
    QWidget* typeArea() const { return m_typeArea; }

    // Empties the unit list and fills it with one ticked or unticked row per slot; `texts`
    // gives the columns of slot n.
    void fillUnits(const std::function<QStringList(int n)>& texts, const std::function<bool(int n)>& checked);
    // The points tab: the map's columns and rows, the current cell on the first data row's
    // second column.
    void ConfigGrid(std::span<const core::ColumnDef> columns, int rows, const std::function<QString(int row, int col)>& cell);
    // Chooses the stored version (a text that is no item takes the first) and applies it.
    void loadVersion(const QString& stored);

    // The unit list with "+" and "-" under it, left of the unit fields, filling `box`;
    // `sameSpot`, when given, lies where the list lies (the type shows one of the two).
    void layUnitBox(QGroupBox* box, QLayout* fields, int listWidth, QWidget* sameSpot = nullptr);
    // The type's page: the unit box, a line, then the type's other settings.
    void layTypeArea(QGroupBox* box, QLayout* settings);
    // A unit's name field: a longer name would not read back whole from the settings file.
    QLineEdit* unitNameField(QWidget* parent);
    // Enter in `from` moves the focus to `to` (whose check of `from` then runs), and is taken.
    void enterMovesTo(QWidget* from, QWidget* to);
    // A unit's number field on leaving it: an empty text is refused (a beep, the message,
    // `stored` shown again) and gives false; a number is rounded half to even into 0..hi.
    bool checkUnitNumber(QLineEdit* edit, const QString& stored, int hi);
    // A unit's field left empty (blanks aside): a beep, the message, `stored` shown again; true.
    bool refuseEmpty(QLineEdit* edit, const QString& stored);
    // A slot's key ("D" + slot + "-" + suffix) a failed generation names: the caption the user
    // finds its value under, the control showing it (the unit list when none) and the unit as
    // `unit` words it (the unit list's row when empty).
    struct UnitKey {
        const char* suffix;
        QString caption;
        const QWidget* control = nullptr;
        std::function<QString(int n)> unit = {};
    };
    void describeUnitKeys(QList<UnitKey> keys);
    // Refuses the first ticked slot whose key an earlier ticked slot has: `message` of that
    // slot is shown and the slot selected. True when no key repeats.
    bool uniqueUnitKeys(const std::function<QString(int n)>& key, const std::function<QString(int n)>& message);
    // OK refuses, over the ticked slots, a unit number that `edit` refuses when left: an empty
    // one. `stored` gives slot n's value, stored under the key "D<n>-" + `key`; a number the
    // field would take into its range 0..hi when left (checkUnitNumber) stays as it is.
    void guardUnitNumber(QLineEdit* edit, const QString& key, const QString& caption, int hi,
                         std::function<QString(int n)> stored);
    // The slots as OK asks them (guardUnits): the ticked ones, named as the unit list shows them.
    UnitValues tickedUnits();

    // The type's address rules over the ticked units; false after its own message.
    virtual bool ValidaDirDispositivos() { return true; }
    // The type's whole-form check, after the unit count.
    virtual bool ValidaDatosTipo() { return true; }
    // A slot became the selected one (by the user, or by loading).
    virtual void unitSelected(int n) { Q_UNUSED(n); }

    void runLoadSteps() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The unit rules, then the type's.
    bool ValidaDatos() final;

private:
    void cboVersion_Click();
    void cmdSelect_Click(bool on);

    AcFrame m_frame;
    ModbusPanel* m_panel = nullptr;
    QWidget* m_typeArea = nullptr;
    QTreeWidget* m_units = nullptr;
    QComboBox* m_version = nullptr;
    QPushButton* m_all = nullptr;
    QPushButton* m_none = nullptr;
    MapTab* m_map = nullptr;
    QHash<QObject*, QWidget*> m_enterTo;
    int m_maxUnits = 0;
    bool m_filling = false;
    bool m_programSelect = false;
};

} // namespace orv::gw
