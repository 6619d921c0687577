#pragma once

#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/common/configform.h"
#include "gateways/common/rowclipboard.h"

#include <QList>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;

namespace orv::core {
class GridWidget;
}

// The Cerberus MK7022 configuration forms: the connection tab and the points grid of the W or
// the plain layout, saved together and turned into the layout's gateway file.
namespace orv::gw::cerberus {

class CerberusConnectionTab;

class CerberusForm final : public ConfigForm {
    Q_OBJECT
public:
    CerberusForm(core::Services& services, Variant variant, QWidget* parent = nullptr);

    Variant variant() const { return m_variant; }
    CerberusConnectionTab* connection() const { return m_connection; }
    core::GridWidget* grid() const { return m_grid; }
    CerberusPoints& points() { return m_points; }

    // The character set the descriptions are shown in (W; the plain form keeps 0).
    int mCharSet() const;
    QComboBox* cboCharSet = nullptr; // W only
    QLabel* lblTime = nullptr;       // W only

    // The grid's popup menus. Their captions are also what the commands and the importer write
    // into cells, whether or not a menu is ever shown.
    QMenu* popmnuEdicion = nullptr;
    QMenu* popmnuType = nullptr;
    QList<QAction*> mnuType;          // the top-level items; a group's item opens its submenu
    QList<QList<QAction*>> mnuGroups; // per top-level item, its group's items (empty for a leaf)
    QMenu* popmnuES = nullptr;
    std::array<QAction*, 3> mnuES{};
    QMenu* popmnuSiNo = nullptr;
    std::array<QAction*, 2> mnuSiNo{};
    QMenu* popmnuMFA = nullptr;
    QAction* mnuMFA = nullptr;
    int mTagMFA = 3; // the column the numbering menu was opened for, 3 or 6

    // Cell texts of the value menus (the captions of mnuES, mnuAD and mnuSiNo).
    const QString& textES(int i) const { return m_es[static_cast<std::size_t>(i)]; }
    const QString& textAD(int i) const { return m_ad[static_cast<std::size_t>(i)]; }
    const QString& textYesNo(int i) const { return m_siNo[static_cast<std::size_t>(i)]; }

    // The grid's current menu, the one a right click showed last (nullptr: none).
    QMenu* lastPopup() const { return m_lastPopup; }

    // W: chooses a character set of the list as a click on it does.
    void cboCharSet_Click(int index);

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    void beforeValidate() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;
    // The gateway file as OK checks it and the generation writes it.
    CerberusImage gatewayImage();

    void buildMenus();
    void buildTypeMenu();
    bool grid_KeyPress(int& key);
    int editor_KeyPress(int key);
    bool grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    void EditaCelda(int keyAscii);
    void chosenType(const QString& caption, bool element);
    void chosenFixedType(const QString& caption);
    void mnuMFA_Click();
    void cmdInsertar_Click();
    void moveRow(bool arriba);
    void cmdImportar_Click();
    void cmdInforme_Click();
    void selectCharSet(int number);

    Variant m_variant;
    CerberusPoints m_points;
    CerberusConnectionTab* m_connection = nullptr;
    core::GridWidget* m_grid = nullptr;
    RowClipboard m_clipboard; // mFilaCopiada
    QMenu* m_lastPopup = nullptr;
    std::array<QString, 3> m_es;
    std::array<QString, 2> m_ad;
    std::array<QString, 2> m_siNo;
};

} // namespace orv::gw::cerberus
