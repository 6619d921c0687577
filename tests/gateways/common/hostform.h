#pragma once

#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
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
        points = new QWidget(this);
        grid1 = new QTableWidget(2, 1, points);
        grid2 = new QTableWidget(2, 1, points);
        addTab(points, QStringLiteral("Points"), QStringLiteral("points tip"));
        if (setUp)
            setUp(*this);
        Form_Load(QStringLiteral(" Host"));
    }

    gw::ModbusPanel* panel = nullptr;
    QWidget* points = nullptr; // the second tab's page, inside the pane that scrolls it
    QTableWidget* grid1 = nullptr;
    QTableWidget* grid2 = nullptr;
    QStringList log;
    std::function<void()> loadSteps; // replaces the default load steps when set
    std::function<void()> onGenerate;
    bool pendingChanges = false; // what hasChanges() answers when `overrideChanges`
    bool overrideChanges = false;
    std::function<void()> preparing; // what OK does to the form before its check, as a type's row rule
    QString refusal;                 // the check's message; empty: the check passes
    QList<int> tabsSeen;

    void runLoadSteps() override
    {
        if (loadSteps)
            loadSteps();
        else
            ConfigForm::runLoadSteps();
    }
    void CargaConfig() override
    {
        log << QStringLiteral("CargaConfig");
        panel->load(gw::loadModbusSide(services().settings, panel->params()));
    }
    void beforeValidate() override
    {
        log << QStringLiteral("AntesDeValidar");
        if (preparing)
            preparing();
    }
    bool ValidaDatos() override
    {
        log << QStringLiteral("ValidaDatos");
        if (refusal.isEmpty())
            return true;
        showNotice(refusal, 3);
        return false;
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
    // The help a control shows on focus (a disabled one is enabled for the moment).
    QString helpOf(QWidget* w)
    {
        const bool enabled = w->isEnabled();
        w->setEnabled(true);
        w->setFocus();
        const QString help = lblHelp()->text();
        w->setEnabled(enabled);
        return help;
    }
    // Port, time-out, slave, baud, serial line, parity and IP of the first serial port: '1'
    // enabled, '0' disabled, '-' absent.
    QString enabling() const
    {
        const auto state = [](const QWidget* w) { return !w ? u'-' : w->isEnabled() ? u'1' : u'0'; };
        const gw::ModbusPanel::RtuControls c = panel->rtu.empty() ? gw::ModbusPanel::RtuControls{} : panel->rtu.front();
        QString s;
        for (const QWidget* w : {static_cast<const QWidget*>(panel->txtPortMB), static_cast<const QWidget*>(panel->txtTimeout),
                                 static_cast<const QWidget*>(c.txtSlave), static_cast<const QWidget*>(c.cboBaud),
                                 static_cast<const QWidget*>(c.cboRS485), static_cast<const QWidget*>(c.cboParidad),
                                 static_cast<const QWidget*>(panel->txtIp)})
            s += state(w);
        return s;
    }

    bool hasChanges() const override { return overrideChanges ? pendingChanges : ConfigForm::hasChanges(); }
    void onTabChanged(int index) override { tabsSeen << index; }
};

} // namespace orv::test
