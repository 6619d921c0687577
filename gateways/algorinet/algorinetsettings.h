#pragma once

#include "gateways/common/modbusside.h"

#include <QString>

namespace orv::core {
class Settings;
}

// The Algorinet fire-panel gateway's settings: the Modbus side, the panel link's answer
// time-out and poll rate, and the two tuning keys only the gateway file reads.
namespace orv::gw::algorinet {

inline constexpr int kAlgorinet = 33;

// The Modbus side of the Algorinet connection tab.
const ModbusSideParams& algorinetModbusParams();

struct AlgorinetSettings {
    ModbusSide side;
    // [Algorinet], the fields' texts (milliseconds).
    QString timeoutResponse = QStringLiteral("0");
    QString pollRate = QStringLiteral("0");
    // [Algorinet] debounceCmd and maxRetries: no control shows them and no save writes them, so
    // what was put into the file by hand is what the gateway gets. Read only when the gateway
    // file is written (readHiddenKeys); the defaults until then.
    int debounceCmd = 1;
    int maxRetries = 5;

    // The keys the form shows; missing keys give the defaults, whole numbers are read by their
    // leading digits ("7.5" 7).
    static AlgorinetSettings load(const core::Settings& settings);
    // Reads the two keys only the gateway file takes, as the file holds them now.
    void readHiddenKeys(const core::Settings& settings);
    // [Algorinet] TimeoutResponse_ms and PollRate_ms (each the number its text reads as), then
    // the [MODBUS] keys, in one replacement of the file; false when it failed (reported, the
    // file as it was). tmoutInactivity_sec, debounceCmd and maxRetries are never written.
    bool save(const core::Settings& settings) const;
};

} // namespace orv::gw::algorinet
