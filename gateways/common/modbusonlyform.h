#pragma once

#include "core/framebytes.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QSize>

namespace orv::core {
class Settings;
}

namespace orv::gw {
class ModbusPanel;
}

// The configuration form of the types whose configuration is their Modbus side alone (Modbus
// TCP-RTU, 4Slave, and the fixed-map types that define their own kind): one connection tab,
// the settings file and the gateway file, no points.
namespace orv::gw {

class ModbusForm final : public ConfigForm {
    Q_OBJECT
public:
    // What tells one such type's form from another's; a type keeps its kind for the program's
    // lifetime (a static), since the form refers to it.
    struct Kind {
        int protocol;
        const ModbusSideParams& (*params)();
        const char* caption; // after the translated "Configuracion"
        QSize minimumTwips;  // the outer size the form is not made smaller than
        ModbusSide (*load)(const core::Settings&);
        bool (*save)(const core::Settings&, const ModbusSide&);
        core::FrameBytes (*file)(const ModbusSide&, const QDateTime&);
    };
    ModbusForm(core::Services& services, const Kind& kind, QWidget* parent = nullptr);

    ModbusPanel* panel() const { return m_panel; }

private:
    void CargaConfig() override;
    bool GrabaConfig() override;
    void GeneraFichero() override;
    core::FrameBytes gatewayContent() override;

    const Kind& m_kind;
    ModbusPanel* m_panel = nullptr;
};

} // namespace orv::gw
