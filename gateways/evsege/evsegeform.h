#pragma once

#include "gateways/common/configform.h"
#include "gateways/common/deviceform.h"
#include "gateways/evsege/evsegesettings.h"

class QLineEdit;

namespace orv::gw {
class MapTab;
class ModbusPanel;
} // namespace orv::gw

// The EV charging configuration form: the Modbus side and the port the chargers send to on
// the connection tab; the project's register map, read only, on the second.
namespace orv::gw::evsege {

// The form's frame: "&Grabar", the connection tab's tooltip "Connection configuration" as it
// stands, 5400 x 4510 twips.
inline constexpr DeviceFrame kEvsegeFrame{"DespuesDeGrabarLosCambios", "&Grabar", QSize(5400, 4510), nullptr,
                                          "Connection configuration"};

class EvsegeForm final : public ConfigForm {
    Q_OBJECT
public:
    EvsegeForm(core::Services& services, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }
    MapTab* map() const { return m_map; }
    QLineEdit* txtPortEVSEGE = nullptr;

    // What the controls hold now, as OK saves it and the gateway file takes it (NDevs aside).
    EvsegeSettings values() const;

private:
    void runLoadSteps() override;
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    void ConfigGrid();
    void txtPortEVSEGE_LostFocus();
    // The message of the listening port for a text it refuses, typed or loaded; empty when it takes it.
    static QString portRefusal(const QString& text);

    ModbusPanel* m_panel = nullptr;
    MapTab* m_map = nullptr;
    QString m_lastPort;  // the last valid listening port, restored after a bad entry
    QString m_keepAlive; // [EVSEGE] tmoutKeepAlive_sec, carried from loading to saving
};

} // namespace orv::gw::evsege
