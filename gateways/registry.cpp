#include "gateways/registry.h"

#include "gateways/modbus/modbusform.h"

namespace orv::gw {

shell::GatewayTypeTable gatewayTypes()
{
    std::vector<shell::GatewayType> rows;
    const auto add = [&rows](int number) -> shell::GatewayType& {
        rows.push_back(shell::GatewayType{});
        rows.back().number = number;
        return rows.back();
    };
    // Types whose forms are not built yet keep an empty factory and an empty signal builder.
    for (int number : {5, 13, 16, 22, 23, 30, 33, 35, 38, 39, 47, 53, 54, 59, 60, 63, 76, 79, 80, 81, 82, 83, 88, 89,
                       90, 91, 92, 93, 94})
        add(number);
    for (shell::GatewayType& row : rows) {
        if (row.number == 79)
            row.offeredForNew = false; // ADAM projects are not created from the dialog
        if (row.number == 83) {
            row.modal = false;
            row.replyPrefix = QStringLiteral("RSP_");
        }
        // The two Modbus-only types have no signals: their builders stay empty.
        if (row.number == 5)
            row.createForm = [](const shell::GatewayContext& c) -> QDialog* {
                return modbus::ModbusForm::tcpRtu(c.services, c.parent);
            };
        if (row.number == 82)
            row.createForm = [](const shell::GatewayContext& c) -> QDialog* {
                return modbus::ModbusForm::fourSlave(c.services, c.parent);
            };
        if (row.number == 92)
            row.replyPrefix = QStringLiteral("--");
    }
    return shell::GatewayTypeTable(std::move(rows));
}

} // namespace orv::gw
