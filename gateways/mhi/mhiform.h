#pragma once

#include "gateways/common/acform.h"
#include "gateways/mhi/mhisettings.h"

class QLineEdit;
class QMenu;

// The MHI configuration form (fConfMhiMB): the 128 indoor units ticked and named, the gateway
// version that limits how many may be ticked and the three timings beside the Modbus tab; the
// fixed register map, read only, on the second tab.
namespace orv::gw::mhi {

class MhiForm final : public AcForm {
    Q_OBJECT
public:
    explicit MhiForm(core::Services& services, QWidget* parent = nullptr);

    // The unit list's columns: the name (with the tick), then the IU address.
    static constexpr int kColName = 0;
    static constexpr int kColAddress = 1;

    QLineEdit* txtTimeout = nullptr;
    QLineEdit* txtTimeoutInterframe = nullptr;
    QLineEdit* txtTimeoutMonitoring = nullptr;
    // The unit menu ("Edit name") and the map's numbering menu.
    QMenu* popmnuType = nullptr;
    QMenu* popmnuEnum = nullptr;

    // What the form holds now, as OK saves it and the gateway file takes it.
    MhiSettings values() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    void lwMaq_MouseDown(const QPoint& pos);
    void mnuEditName_Click();

    MhiSettings m_values; // what no control shows: the air-conditioning line's lists
};

} // namespace orv::gw::mhi
