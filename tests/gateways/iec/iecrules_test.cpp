/*
 * Tests the two rule functions behind the IEC gateway form. ValidaDatos turns an IecSettings into
 * a list of warnings and at most one error. ActualizaPuertos reports which controls each port
 * enables, and it also clears settings that a port's mode cannot use. Each case starts from the
 * configuration built by valid(), applies a single edit and compares the whole result, so every
 * case exercises one rule. SCOPED_TRACE names the case that fails.
 */
#include "gateways/iec/iecrules.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace orv::gw::iec;

namespace {

// Both ports polling their three meters (slaves 1..6) on RS485, redirections on 10001 and
// 10002, the Modbus TCP server on port 502: a configuration the check lets through.
IecSettings valid()
{
    IecSettings s;
    for (int p = 0; p < kPorts; ++p) {
        IecPort& port = s.ports[static_cast<std::size_t>(p)];
        // The lists follow the order of the settings file: mode, RS485, baud, bits, parity. This
        // sets polling mode, RS485 (index 1), baud index 3 and index 0 for the last two.
        port.lists = {Meters, 1, 3, 0, 0};
        port.redirect = true;
        // PORT B gets 10001 and PORT C gets 10002, so the redirections clash neither with each
        // other nor with the Modbus TCP port 502.
        port.redirectTcpPort = QString::number(10001 + p);
        for (int slot = 0; slot < kSlotsPerPort; ++slot) {
            IecMeter& m = port.meters[static_cast<std::size_t>(slot)];
            // PORT B's slots get slaves 1..3 and PORT C's get 4..6. For example, PORT C slot 2
            // gets 3*1+2+1 = 6, so no two checked meters share a slave.
            m.slave = QString::number(kSlotsPerPort * p + slot + 1);
            m.on = true;
        }
    }
    s.side.port = QStringLiteral("502");
    // Mode 1 switches the Modbus TCP server on. The tcpOff edit below sets it back to 0, which
    // counts as no Modbus access.
    s.side.mode = 1;
    return s;
}

// Index 0 is PORT B and index 1 is PORT C, matching the port names in the expected messages.
IecPort& portB(IecSettings& s)
{
    return s.ports[0];
}
IecPort& portC(IecSettings& s)
{
    return s.ports[1];
}

TEST(IecCheck, WarnsAndRefusesAsTheConfigurationAsks)
{
    // The warnings must match exactly and in order. An empty error means the check must also
    // report ok().
    struct Case {
        const char* name;
        std::function<void(IecSettings&)> edit;
        QStringList warnings;
        QString error;
    };
    const QString bothDisabled = QStringLiteral("Both ports are disabled");
    const QString noMeters = QStringLiteral("ModBus access selected, but no meters selected");
    const QString noAccess = QStringLiteral("Selected meters, but no ModBus access selected");
    // Builds an edit that sets PORT B's mode to b and PORT C's mode to c and leaves everything
    // else valid.
    const auto modes = [](int b, int c) {
        return [b, c](IecSettings& s) {
            portB(s).lists[ModeList] = b;
            portC(s).lists[ModeList] = c;
        };
    };
    // Runs a, then b, on the same settings, so that a case can stack a mode change with tcpOff or
    // a port edit.
    const auto then = [](std::function<void(IecSettings&)> a, std::function<void(IecSettings&)> b) {
        return [a, b](IecSettings& s) {
            a(s);
            b(s);
        };
    };
    const auto tcpOff = [](IecSettings& s) { s.side.mode = 0; };
    // The expectations show the check's order. Warnings are collected and checking goes on after
    // them, but only one error is reported. For example, both ports disabled with Modbus TCP on
    // gives the warning and then the no-meters error.
    const Case cases[] = {
        {"the valid configuration passes", [](IecSettings&) {}, {}, {}},
        {"both ports disabled, Modbus TCP off: a warning only", then(modes(Disabled, Disabled), tcpOff), {bothDisabled}, {}},
        {"both ports disabled, Modbus TCP on: the warning, then no meters", modes(Disabled, Disabled), {bothDisabled}, noMeters},
        {"PORT B polls no checked meter",
         [](IecSettings& s) {
             // Unchecking all three meters of a polling port is an error even though PORT C still
             // polls its own.
             for (IecMeter& m : portB(s).meters)
                 m.on = false;
         },
         {},
         QStringLiteral("At least one Meter must be selected to poll in this Port")},
        {"an unchecked meter's slave 0 is not examined",
         [](IecSettings& s) {
             // Slave ranges are checked only for checked meters, so this 0 passes.
             portB(s).meters[0].on = false;
             portB(s).meters[0].slave = QStringLiteral("0");
         },
         {},
         {}},
        {"a checked meter's slave 0 is out of range",
         [](IecSettings& s) { portB(s).meters[0].slave = QStringLiteral("0"); },
         {},
         QStringLiteral("Modbus Slave 0 out of range (1..255)")},
        {"slave 256 is out of range",
         [](IecSettings& s) { portC(s).meters[2].slave = QStringLiteral("256"); },
         {},
         QStringLiteral("Modbus Slave 256 out of range (1..255)")},
        {"slave 5 on both ports is refused on PORT C",
         [](IecSettings& s) { portB(s).meters[0].slave = QStringLiteral("5"); },
         {},
         QStringLiteral("Modbus Slave duplicated: 5")},
        {"2 and 2.5 reach the gateway as one slave",
         [](IecSettings& s) { portC(s).meters[0].slave = QStringLiteral("2.5"); },
         {},
         QStringLiteral("Modbus Slave duplicated: 2.5")},
        {"2 and 3.5 do not (3.5 is 4, left unchecked)",
         [](IecSettings& s) {
             // PORT C slot 0 (slave 4) is unchecked so that 3.5, which the check treats as 4,
             // meets no checked duplicate. In the case above, 2.5 is treated as 2 and clashes with
             // PORT B's slave 2.
             portC(s).meters[0].on = false;
             portC(s).meters[1].slave = QStringLiteral("3.5");
         },
         {},
         {}},
        {"three meters on RS232 warn and the check goes on",
         then([](IecSettings& s) { portB(s).lists[RS485List] = 0; }, tcpOff),
         {QStringLiteral("Selected 3 Meters, but RS232 is selected.")},
         noAccess},
        {"one meter on RS232 does not warn",
         [](IecSettings& s) {
             // With only one checked meter, RS232 raises no warning. In the case above, the
             // warning text names the count of checked meters, 3.
             portB(s).lists[RS485List] = 0;
             portB(s).meters[1].on = false;
             portB(s).meters[2].on = false;
         },
         {},
         {}},
        {"PORT C redirected with PORT B disabled",
         modes(Disabled, Redirected),
         {},
         QStringLiteral("PORT C Redirected to PORT B (modem use) mode, but, PORT B is in Disabled mode")},
        {"PORT C redirected with PORT B free", then(modes(Free, Redirected), tcpOff), {}, {}},
        {"PORT C redirected with PORT B polling", modes(Meters, Redirected), {}, {}},
        {"PORT C a Modbus slave with PORT B disabled",
         modes(Disabled, RtuSlave),
         {},
         QStringLiteral("PORT C in ModBus RTU slave mode, but, PORT B is not in IEC8705102 Meters mode")},
        {"PORT C a Modbus slave with PORT B free",
         modes(Free, RtuSlave),
         {},
         QStringLiteral("PORT C in ModBus RTU slave mode, but, PORT B is not in IEC8705102 Meters mode")},
        {"PORT C a Modbus slave with PORT B polling", modes(Meters, RtuSlave), {}, {}},
        {"a Modbus slave port is no Modbus access", then(modes(Meters, RtuSlave), tcpOff), {}, noAccess},
        {"PORT B redirected on the Modbus TCP port",
         [](IecSettings& s) { portB(s).redirectTcpPort = QStringLiteral("502"); },
         {},
         QStringLiteral("PORT B and ModBus TCP have the same TCP port, they must be different")},
        {"the same with Modbus TCP off",
         then(modes(Free, Free), then(tcpOff, [](IecSettings& s) { portB(s).redirectTcpPort = QStringLiteral("502"); })),
         {},
         {}},
        {"the same with PORT B's redirection off",
         [](IecSettings& s) {
             portB(s).redirectTcpPort = QStringLiteral("502");
             portB(s).redirect = false;
         },
         {},
         {}},
        {"PORT C on the Modbus TCP port, compared by value",
         [](IecSettings& s) { portC(s).redirectTcpPort = QStringLiteral("502.0"); },
         {},
         QStringLiteral("PORT C and ModBus TCP have the same TCP port, they must be different")},
        {"both redirections on one port",
         [](IecSettings& s) { portC(s).redirectTcpPort = QStringLiteral("10001"); },
         {},
         QStringLiteral("PORT B and Port C have the same redirected TCP port, they must be different")},
        {"the same with PORT C's redirection off",
         [](IecSettings& s) {
             portC(s).redirectTcpPort = QStringLiteral("10001");
             portC(s).redirect = false;
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a fresh copy, so no edit leaks into the next case.
        IecSettings s = valid();
        c.edit(s);
        const IecCheck r = ValidaDatos(s);
        EXPECT_EQ(r.warnings, c.warnings);
        EXPECT_EQ(r.error, c.error);
        // A result that has warnings but no error still counts as ok().
        EXPECT_EQ(r.ok(), c.error.isEmpty());
    }
}

TEST(IecPortRules, EachModeEnablesItsControlsAndClearsWhatItCannotUse)
{
    // metersKept is whether PORT C's meter boxes stay checked after the call. enables holds the
    // six flags expected for PORT C.
    struct Case {
        const char* name;
        int mode;
        bool redirect; // the box as the user left it
        bool metersKept;
        PortEnables enables; // serial, meters, redirect box, port, inactivity, inter-byte
    };
    const Case cases[] = {
        {"disabled", Disabled, true, false, {false, false, false, false, false, false}},
        {"free keeps its redirection", Free, true, false, {true, false, true, true, true, true}},
        {"free without redirection", Free, false, false, {true, false, true, false, false, false}},
        {"polling", Meters, true, true, {true, true, true, true, true, true}},
        {"polling without redirection", Meters, false, true, {true, true, true, false, false, false}},
        {"redirected to PORT B keeps its inactivity", Redirected, true, false, {true, false, false, false, true, false}},
        {"a Modbus slave", RtuSlave, true, false, {true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IecSettings s = valid();
        // Only PORT C is changed, so PORT B stays in polling mode with its redirection on.
        portC(s).lists[ModeList] = c.mode;
        portC(s).redirect = c.redirect;
        // ActualizaPuertos returns the enables and also edits s. It unchecks the meters of a port
        // that does not poll, and it clears the redirect box where that box is disabled.
        const FormEnables e = ActualizaPuertos(s);
        const PortEnables& got = e.ports[1];
        EXPECT_EQ(got.serial, c.enables.serial);
        EXPECT_EQ(got.meters, c.enables.meters);
        EXPECT_EQ(got.redirectBox, c.enables.redirectBox);
        EXPECT_EQ(got.redirectPort, c.enables.redirectPort);
        EXPECT_EQ(got.redirectInactivity, c.enables.redirectInactivity);
        EXPECT_EQ(got.redirectInterByte, c.enables.redirectInterByte);
        for (const IecMeter& m : portC(s).meters)
            EXPECT_EQ(m.on, c.metersKept);
        // The box stays checked only if the user left it checked and the mode enables it. For
        // example, Redirected disables the box, so true becomes false.
        EXPECT_EQ(portC(s).redirect, c.redirect && c.enables.redirectBox);
        // PORT B is left as it was.
        EXPECT_TRUE(e.ports[0].meters && portB(s).meters[0].on && portB(s).redirect);
        // The Modbus TCP fields follow side.mode, which valid() sets to 1.
        EXPECT_TRUE(e.modbusTcpFields);
    }
    // Only PORT C keeps the inactivity of a redirected line; the Modbus TCP box alone enables its fields.
    IecSettings s = valid();
    // PORT B in Redirected mode. Unlike PORT C in the same mode, it keeps no inactivity field.
    portB(s).lists[ModeList] = Redirected;
    s.side.mode = 0;
    const FormEnables e = ActualizaPuertos(s);
    EXPECT_FALSE(e.ports[0].redirectInactivity);
    // With side.mode at 0, the Modbus TCP fields are disabled whatever the ports are set to.
    EXPECT_FALSE(e.modbusTcpFields);
}

} // namespace
