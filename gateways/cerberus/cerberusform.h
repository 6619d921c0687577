#pragma once

#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/common/configform.h"

class QLabel;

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

private:
    void PasosDeCarga() override;
    void CargaConfig() override;
    void AntesDeValidar() override;
    bool ValidaDatos() override;
    bool GrabaConfig() override;
    bool GrabaDat() override;
    void GeneraFichero() override;

    Variant m_variant;
    CerberusPoints m_points;
    CerberusConnectionTab* m_connection = nullptr;
    core::GridWidget* m_grid = nullptr;
};

} // namespace orv::gw::cerberus
