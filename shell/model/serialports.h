#pragma once

#include <QString>

namespace orv::core {
class Settings;
}

// Names the serial device behind a port number: COMn is [Ports] COMn of the program
// settings file, else /dev/ttyS(n-1).
namespace orv::shell {

QString serialDevicePath(const core::Settings& settings, int comPort);

} // namespace orv::shell
