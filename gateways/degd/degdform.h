#pragma once

#include "gateways/common/deviceform.h"
#include "gateways/common/modbusonlyform.h"

namespace orv::gw::degd {

// The form's frame: "&Grabar", the connection tab's tooltip "ConfConexion", 5400 x 4510 twips.
inline constexpr DeviceFrame kDegdFrame{"DespuesDeGrabarLosCambios", "&Grabar", QSize(5400, 4510), "ConfConexion", nullptr};

// fConfDEGDMB: the DE gas detection form, the connection tab alone.
orv::gw::ModbusForm* createDegdForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::degd
