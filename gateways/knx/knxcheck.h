#pragma once

#include <QString>
#include <optional>
#include <vector>

// The check of the KNX point table before it is saved: first the KNX side of every active
// point (addresses, flags, EIS), then its Modbus side and the gateway's capacity. The first
// fault ends the check; the form shows its messages and puts the cursor on its cell.
namespace orv::gw::knx {

class KnxTable;

struct KnxFault {
    struct Message {
        QString text;
        int icon; // 2 exclamation (address refusals), 3 alert
        friend bool operator==(const Message&, const Message&) = default;
    };
    std::vector<Message> messages; // in the order they are shown
    int row = 0;
    int col = 0;
};

// The KNX side of the active rows. The communication-error point (type 0) has no KNX side and
// is passed over wherever it stands. A hidden faulty row is shown again.
std::optional<KnxFault> ValidaGruposEIB(KnxTable& table);

// The whole check: ValidaGruposEIB, then the Modbus side of each active row, which first gets
// its dependent cells brought up to date (the table counts as changed even when a later row
// fails).
std::optional<KnxFault> ValidaDatos(KnxTable& table);

} // namespace orv::gw::knx
