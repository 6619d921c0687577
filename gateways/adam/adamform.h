#pragma once

#include "gateways/common/deviceform.h"
#include "gateways/common/modbusonlyform.h"

namespace orv::gw::adam {

// The form's frame: "&Grabar", the connection tab's tooltip "ConfConexion", 5400 x 4510 twips.
inline constexpr DeviceFrame kAdamFrame{"DespuesDeGrabarLosCambios", "&Grabar", QSize(5400, 4510), "ConfConexion", nullptr};

// fConfADAMMB: the ADAM form, the connection tab alone.
orv::gw::ModbusForm* createAdamForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::adam
