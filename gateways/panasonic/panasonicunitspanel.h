#pragma once

#include "gateways/panasonic/panasonicdiscovery.h"

#include <QGroupBox>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTimer;
class QTreeView;

namespace orv::shell {
class GatewayLink;
}

// The "Indoor Units" box of the Panasonic form: the 128 slots' list with the shown slot's
// outdoor and indoor addresses and name, "Hide unselected" with the list of the ticked slots
// alone, and the auto discovery that asks the gateway which units its adaptor found.
namespace orv::gw::panasonic {

class PanasonicForm;
struct PanasonicSettings;

class PanasonicUnitsPanel final : public QGroupBox {
    Q_OBJECT
public:
    // `link`: the gateway link the auto discovery asks through; none, no discovery.
    PanasonicUnitsPanel(PanasonicForm& form, shell::GatewayLink* link, QWidget* parent);

    // The shown slot's fields, by UnitField.
    enum UnitField : std::size_t { kOu, kIu, kName };
    std::array<QLineEdit*, 3> txtMaquina{};
    QCheckBox* chkShowSel = nullptr;
    // The ticked slots alone, over the same rows as the form's unit list; it lies where that
    // list lies.
    QTreeView* lwMaqSel = nullptr;
    // "Auto discover", enabled when the link was online as the form opened; else the hint.
    QPushButton* cmdGetConfig = nullptr;
    QLabel* lblToolTip = nullptr;
    QTimer* tmrGetConfig = nullptr; // the answer's 5 seconds

    // The slot the unit fields show.
    int mUnidadActual() const { return m_actual; }
    const PanasonicDiscovery& discovery() const { return m_discovery; }

    // A slot became the selected one (by the user, or by loading): the fields show it.
    void unitSelected(int n);
    // Shows the whole list, or with "Hide unselected" the ticked slots, and its first row.
    void showVisibleList();

    // One answer line of the auto discovery, "--" removed.
    void PANA_Rec(const QString& trm);
    // The answer's time is up.
    void tmrGetConfig_Timer();
    // The form closes: a running discovery ends, and later answer lines change nothing.
    void stopDiscovery();

    void load(const PanasonicSettings& s);
    void store(PanasonicSettings& s) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkUnitField(UnitField field);
    void chkShowSel_Click();
    void selectSelRow(int row);
    void showUnitRow(int n);
    void cmdGetConfig_Click();
    void endDiscovery(PanasonicDiscovery::End end);

    PanasonicForm& m_form;
    shell::GatewayLink* m_link = nullptr;
    QSortFilterProxyModel* m_ticked = nullptr;
    PanasonicDiscovery m_discovery;
    int m_actual = 1;
    bool m_programSel = false;
};

} // namespace orv::gw::panasonic
