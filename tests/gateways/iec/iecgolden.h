#pragma once

#include "../common/gatewayfilefixture.h"

#include <QByteArray>
#include <cstdint>
#include <initializer_list>

// The IEC gateway file's parts as its layout gives them, worked out by hand; shared by the
// file's own tests and the form's, which must write the same bytes for the same values.
namespace orv::test::iecgolden {

// The file's parts as its layout gives them, for the test clock 2026/03/04 05:06:07. Content
// offsets: header 0, filler 64, addresses 128, the rest of the Modbus block 176, own part 201.
inline QByteArray headerAndFiller()
{
    const QByteArray line("QUENDERLIN-RUZ-IEC8705102-V.1.0 2026/03/04 05:06:07");
    return line + QByteArray(62 - line.size(), ' ') + "\r\n" + QByteArray(64, '\0');
}

inline const char* const kAddresses = "31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20"  // 192.168.0.1
                                      "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20"  // 255.255.255.0
                                      "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"; // no router

// Port 502, Nagle 0, keep-alive 30, mode 2, PORT C on RS485 at 9600, 8 bits, none-1stop,
// polling delay 3, six NULs.
inline const char* const kBlock = "F6 01 00 00  00  1E 00 00 00  02  01  80 25 00 00  00  00  03 00  00 00 00 00 00 00";

inline const char* const kPolling = "01 03 03"; // constant, response time-out 3, replies 3

// Port records: index, mode code, line, baud, bits, parity, meter count, six NULs.
inline const char* const kPortB3 = "00 02 01 80 25 00 00 00 00 03 00 00 00 00 00 00";
inline const char* const kPortC3 = "01 02 01 80 25 00 00 00 00 03 00 00 00 00 00 00";
// Meter records: index, 1, meter number, link address, point address, password, slave, five NULs.
inline const char* const kMeterB1 = "00 01 01 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00";
inline const char* const kMeterB2 = "01 01 02 02 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 00 00";
inline const char* const kMeterB3 = "02 01 03 03 00 00 00 01 00 00 00 01 00 00 00 03 00 00 00 00 00";
inline const char* const kMeterC1 = "00 01 04 01 00 00 00 01 00 00 00 01 00 00 00 04 00 00 00 00 00";
inline const char* const kMeterC2 = "01 01 05 02 00 00 00 01 00 00 00 01 00 00 00 05 00 00 00 00 00";
inline const char* const kMeterC3 = "02 01 06 03 00 00 00 01 00 00 00 01 00 00 00 06 00 00 00 00 00";
// Redirect records: index, type, serial redirection, target, inactivity 30, TCP port, inter-byte 10, four NULs.
inline const char* const kRedirectB = "00 04 00 00 1E 00 11 27 00 00 0A 00 00 00 00 00"; // 10001
inline const char* const kRedirectC = "01 04 00 01 1E 00 12 27 00 00 0A 00 00 00 00 00"; // 10002

inline QByteArray hex(std::initializer_list<const char*> parts)
{
    QByteArray out;
    for (const char* p : parts)
        out += QByteArray::fromHex(p);
    return out;
}

inline QByteArray defaultOwnPart()
{
    return hex({kPolling, kPortB3, kMeterB1, kMeterB2, kMeterB3, kPortC3, kMeterC1, kMeterC2, kMeterC3, kRedirectB, kRedirectC});
}

} // namespace orv::test::iecgolden
