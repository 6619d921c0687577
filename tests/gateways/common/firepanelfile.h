#pragma once

#include <QByteArray>

// What the gateway files of the fire panels share, worked out byte by byte from the layout.
namespace orv::test {

// BloqueModbus of a new fire-panel project: 192.168.0.1, 255.255.255.0, no router, port 502,
// Nagle off, inactivity 30 s, Modbus TCP only, RS232 at 1200 baud, none-1stop, slave 1.
inline QByteArray firePanelDefaultBlock()
{
    return QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 192.168.0.1
                               "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 255.255.255.0
                               "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // no router
                               "F6 01 00 00"                                     // port 502
                               "00"                                              // Nagle off
                               "1E 00 00 00"                                     // inactivity 30 s
                               "01"                                              // Modbus TCP only
                               "00"                                              // RS232
                               "B0 04 00 00"                                     // 1200 baud
                               "00"                                              // data bits
                               "00"                                              // none-1stop
                               "01");                                            // slave 1
}

} // namespace orv::test
