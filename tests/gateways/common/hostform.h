#pragma once

#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTableWidget>
#include <functional>

// A small form over the form base: a Modbus panel on its first tab and two tables on its
// second, each hook logged in the order it runs.
namespace orv::test {

class HostForm final : public gw::ConfigForm {
public:
    HostForm(core::Services& services, const gw::ModbusSideParams& params, std::function<void(HostForm&)> setUp = {})
        : ConfigForm(services, 90, nullptr)
    {
        panel = new gw::ModbusPanel(*this, params, this);
        addTab(panel, QStringLiteral("Conexion"), QStringLiteral("connection tip"));
        auto* page = new QWidget(this);
        grid1 = new QTableWidget(2, 1, page);
        grid2 = new QTableWidget(2, 1, page);
        addTab(page, QStringLiteral("Points"), QStringLiteral("points tip"));
        if (setUp)
            setUp(*this);
        Form_Load(QStringLiteral(" Host"));
    }

    gw::ModbusPanel* panel = nullptr;
    QTableWidget* grid1 = nullptr;
    QTableWidget* grid2 = nullptr;
    QStringList log;
    std::function<void()> loadSteps;   // replaces the default load steps when set
    std::function<void()> onGenerate;
    bool pendingChanges = false;       // what hayCambios() answers when `overrideChanges`
    bool overrideChanges = false;
    QList<int> tabsSeen;

    void PasosDeCarga() override
    {
        if (loadSteps)
            loadSteps();
        else
            ConfigForm::PasosDeCarga();
    }
    void CargaConfig() override
    {
        log << QStringLiteral("CargaConfig");
        panel->load(gw::loadModbusSide(services().settings, panel->params()));
    }
    void AntesDeValidar() override { log << QStringLiteral("AntesDeValidar"); }
    bool ValidaDatos() override
    {
        log << QStringLiteral("ValidaDatos");
        return true;
    }
    bool GrabaConfig() override
    {
        log << QStringLiteral("GrabaConfig");
        return panel->save(services());
    }
    void GeneraFichero() override
    {
        log << QStringLiteral("GeneraFichero");
        if (onGenerate)
            onGenerate();
    }
    bool hayCambios() const override { return overrideChanges ? pendingChanges : ConfigForm::hayCambios(); }
    void onTabChanged(int index) override { tabsSeen << index; }
};

} // namespace orv::test
