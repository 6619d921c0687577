#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The "DALI Devices" tab of the DALI form: the devices the last bus scan found, the gateway's
// ballast database, the fields a command takes its address and name from, and the commands.
namespace orv::gw::dali {

class DaliForm;
struct DaliLists;

class DaliDevicesTab final : public QWidget {
    Q_OBJECT
public:
    explicit DaliDevicesTab(DaliForm& form, QWidget* parent = nullptr);

    QTreeWidget* lwScan = nullptr;     // Short, Random
    QTreeWidget* lwDev = nullptr;      // Short, Random, Status, Name
    std::array<QLabel*, 2> lblCount{}; // 0 the database, 1 the scan
    QLineEdit* txtScanShort = nullptr;
    QLineEdit* txtScanName = nullptr;
    QLineEdit* txtDevShort = nullptr;
    QLineEdit* txtDevName = nullptr;
    QLabel* lblMsgDev = nullptr;

    QPushButton* cmdScan = nullptr;
    QPushButton* cmdWonk = nullptr;
    QPushButton* cmdAdd2DB = nullptr;
    QPushButton* cmdAddAll = nullptr;
    QPushButton* cmdDevChangeShort = nullptr;
    QPushButton* cmdDevChangeName = nullptr;
    QPushButton* cmdDevDelete = nullptr;
    QPushButton* cmdDevDeleteAll = nullptr;
    QPushButton* cmdDevWink = nullptr;
    QPushButton* cmdDevRefresh = nullptr;

    // Draws both lists as they stand, with their selections.
    void draw(const DaliLists& lists);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DaliForm& m_form;
    bool m_drawing = false;
};

} // namespace orv::gw::dali
