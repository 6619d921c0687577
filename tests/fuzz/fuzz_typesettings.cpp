// Reads settings files made of arbitrary bytes as every gateway type reads its Modbus side:
// no read may fail, the gateway-file block keeps its width whatever was stored, a value that
// does not fit its field fails that field by name, and what a type writes reads back the same.
// Each input tries one part, picked by its first byte, and one input in four also reads back what
// the part writes. A type adds its row to kTypes below.
#include "core/frame.h"
#include "core/settings.h"
#include "core/text.h"
#include "fuzzsignals.h"
#include "fuzzsupport.h"
#include "core/gridmodel.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gateways/algorexprn/algorexprnsettings.h"
#include "gateways/algorinet/algorinetfile.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "gateways/algorinet/algorinetsettings.h"
#include "gateways/esser/esserfile.h"
#include "gateways/esser/essersettings.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/atersa/atersafile.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/evsege/evsegefile.h"
#include "gateways/evsege/evsegesettings.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/common/firepanelsettings.h"
#include "gateways/knx/knxfile.h"
#include "gateways/lon/lonfile.h"
#include "gateways/bacnet/bacnetfile.h"
#include "gateways/mbus/mbusfile.h"
#include "gateways/kilsen/kilsen.h"
#include "gateways/notifier/notifier.h"
#include "gateways/sia/sia.h"
#include "gateways/ziton/ziton.h"
#include "gateways/common/modbusside.h"
#include "gateways/fc330a/fc330a.h"
#include "gateways/fidelio/fideliofile.h"
#include "gateways/fidelio/fideliosettings.h"
#include "gateways/iec/iecfile.h"
#include "gateways/iec/iecsettings.h"
#include "gateways/mbus/mbussettings.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "gateways/lon/lonsettings.h"
#include "gateways/knx/knxcatalog.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/adam/adamfile.h"
#include "gateways/dali/dalisettings.h"
#include "gateways/degd/degdfile.h"
#include "gateways/edp/edpfile.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/g50/g50file.h"
#include "gateways/mhi/mhifile.h"
#include "gateways/fourslave/fourslave.h"
#include "gateways/modbus/modbus.h"
#include "gateways/lge/lge.h"
#include "gateways/lge/lgemap.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicmap.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/samnasa/samnasamap.h"
#include "gateways/samsung/samsung.h"
#include "gateways/samsung/samsungmap.h"
#include "shell/model/signaltable.h"

#include <algorithm>
#include <functional>
#include <limits>

using namespace orv;
using gw::ModbusSideParams;

namespace {

struct TypeRow {
    const core::FrameVariant& (*frame)(); // the type's frame whose block the values go into
    std::function<ModbusSideParams()> params;
};

// The first frame of a type with several.
const core::FrameVariant& firstKnxFrame()
{
    return gw::knx::knxFileFrames().front();
}
const core::FrameVariant& firstBacnetFrame()
{
    return gw::bacnet::bacnetFileFrames().front();
}
const core::FrameVariant& firstCerberusFrame()
{
    return gw::cerberus::cerberusFileFrames().front();
}

const std::vector<TypeRow>& types()
{
    static const std::vector<TypeRow> rows = {
        {&gw::kilsen::kilsenFileFrame, [] { return gw::kilsen::kilsenParams(); }},
        {&gw::sia::siaFileFrame, [] { return gw::sia::siaParams(); }},
        {&gw::notifier::notifierFileFrame, [] { return gw::notifier::notifierId3000Params(); }},
        {&gw::ziton::zitonFileFrame, [] { return gw::ziton::zitonZp3Params(); }},
        {&gw::esser::esserFileFrame, [] { return gw::esser::esserParams(); }},
        {&gw::algorinet::algorinetFileFrame, [] { return gw::algorinet::algorinetModbusParams(); }},
        {&gw::edp::edpFileFrame, [] { return gw::edp::edpModbusParams(); }},
        {&gw::g50::g50FileFrame, [] { return gw::g50::g50ModbusParams(); }},
        {&gw::mhi::mhiFileFrame, [] { return gw::mhi::mhiModbusParams(); }},
        {&gw::samsung::samsungFileFrame, [] { return gw::samsung::samsungParams(); }},
        {&gw::samnasa::samnasaFileFrame, [] { return gw::samnasa::samNasaParams(); }},
        {&gw::lge::lgeFileFrame, [] { return gw::lge::lgeParams(); }},
        {&gw::panasonic::panasonicFileFrame, [] { return gw::panasonic::panasonicParams(); }},
        {&gw::degd::degdFileFrame, [] { return gw::degd::degdModbusParams(); }},
        {&gw::adam::adamFileFrame, [] { return gw::adam::adamModbusParams(); }},
        {&gw::evsege::evsegeFileFrame, [] { return gw::evsege::evsegeModbusParams(); }},
        {&gw::atersa::atersaFileFrame, [] { return gw::atersa::atersaModbusParams(); }},
        {&gw::fidelio::fidelioFileFrame, [] { return gw::fidelio::fidelioModbusParams(); }},
        {&gw::iec::iecFileFrame, [] { return gw::iec::iecParams(); }},
        {firstKnxFrame, [] { return gw::knx::knxParams(); }},
        {&gw::mbus::mbusFileFrame, [] { return gw::mbus::mbusParams(); }},
        {firstBacnetFrame, [] { return gw::bacnet::bacnetParams(); }},
        {&gw::lon::lonFileFrame, [] { return gw::lon::lonParams(); }},
        {firstCerberusFrame, [] { return gw::cerberus::cerberusModbusParams(gw::cerberus::Variant::Plain); }},
        {firstCerberusFrame, [] { return gw::cerberus::cerberusModbusParams(gw::cerberus::Variant::W); }},
        {&gw::evsege::evsegeFileFrame, [] { return gw::dali::daliParams(); }},
        {&gw::modbus::modbusTcpRtuFileFrame, [] { return gw::modbus::modbusTcpRtuParams(); }},
        {&gw::fourslave::fourslaveFileFrame, [] { return gw::fourslave::fourSlaveParams(); }},
        {&gw::fc330a::fc330aFileFrame, [] { return gw::fc330a::fc330aParams(); }},
        {&gw::algorexprn::algorexprnFileFrame, [] { return gw::algorexprn::algorexPrnModbusParams(); }},
    };
    return rows;
}

// The types' own keys that a part of its own tries, numbered as the parts below.
constexpr std::size_t kOwnParts = 28;

// Runs `check` with the project's settings file a fresh Copy.ini, then puts Fuzz.ini back.
template <class Env, class Check> void inFreshCopy(Env& env, Check check)
{
    QFile::remove(orv::fuzz::scratchPath(QStringLiteral("Copy.ini")));
    env.services.project.FicheroConfProyecto = QStringLiteral("Copy");
    check();
    env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
}

bool fits(std::int64_t v, std::int64_t lo, std::int64_t hi)
{
    return v >= lo && v <= hi;
}

void checkBlock(const gw::ModbusSide& side, const ModbusSideParams& p, const core::FrameVariant& variant)
{
    const core::ModbusBlockValues v = gw::blockValues(side, p);
    core::FrameBytes out;
    core::FrameValues values;
    values.modbus = v;
    core::writeFrame(out, variant, QStringLiteral("Fuzz"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), values,
                     [](core::FrameBytes& b) { b.fill(16, '\0'); });
    // Whatever failed, every later offset stays where the frame puts it.
    FUZZ_CHECK(out.size() == variant.frameLength());
    if (variant.block.layout == core::BlockLayout::Own)
        return;
    const QStringList& failed = out.failedFields();
    constexpr std::int64_t i32lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t i32hi = std::numeric_limits<std::int32_t>::max();
    FUZZ_CHECK(failed.contains(QStringLiteral("Port")) == !fits(v.port, i32lo, i32hi));
    FUZZ_CHECK(failed.contains(QStringLiteral("RS485")) == !fits(v.serialLine, 0, 255));
    // A rate below 0 is no choice of the list.
    FUZZ_CHECK(failed.contains(QStringLiteral("Baudios")) == (v.baud < 0 || !fits(v.baud, i32lo, i32hi)));
    if (!p.rtuPrefixes.isEmpty()) {
        // A list without a choice never reaches the file as a number.
        FUZZ_CHECK(!side.rtu.empty());
        FUZZ_CHECK(side.rtu.front().rs485 >= 0 || failed.contains(QStringLiteral("RS485")));
        FUZZ_CHECK(side.rtu.front().baudios >= 0 || failed.contains(QStringLiteral("Baudios")));
    }
    if (variant.block.last == core::LastByte::Slave)
        FUZZ_CHECK(failed.contains(QStringLiteral("Slave")) == !fits(v.slave, 0, 255));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program env;
    // The first byte picks what one input tries: the Modbus side of one type row, or one
    // type's own keys; the rest is the settings file. One part per input keeps the run fast,
    // since every key read opens the file.
    if (size == 0)
        return 0;
    const std::size_t part = data[0] % (types().size() + kOwnParts);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    // What a part writes is read back on one input in four.
    const bool readBack = orv::fuzz::sampled(data, size, 4);
    orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("Fuzz.ini")), bytes);
    env.dialogs.shown.clear();
    core::Settings& settings = env.services.settings;

    if (part < types().size()) {
        const TypeRow& row = types()[part];
        const ModbusSideParams p = row.params();
        env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
        const gw::ModbusSide side = gw::loadModbusSide(settings, p);
        FUZZ_CHECK(side.rtu.size() == static_cast<std::size_t>(p.rtuPrefixes.size()));
        checkBlock(side, p, row.frame());
        // Written into an empty file, the keys read back as they were written.
        if (readBack) {
            const QString copy = orv::fuzz::scratchPath(QStringLiteral("Copy.ini"));
            QFile::remove(copy);
            env.services.project.FicheroConfProyecto = QStringLiteral("Copy");
            FUZZ_CHECK(gw::saveModbusSide(settings, p, side));
            FUZZ_CHECK(gw::modbusSideEntries(p, gw::loadModbusSide(settings, p)) == gw::modbusSideEntries(p, side));
        }
        FUZZ_CHECK(env.dialogs.shown.empty());
        return 0;
    }
    const std::size_t own = part - types().size();

    // The landed writers take whatever was stored and keep their file lengths.
    env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    if (own == 0) {
        FUZZ_CHECK(gw::modbus::modbusTcpRtuFile(gw::modbus::ModbusTcpRtuSettings::load(settings), when).size() == 153);
        FUZZ_CHECK(gw::fourslave::fourSlaveFile(gw::fourslave::FourSlaveSettings::load(settings), when).size() == 185);
    }
    if (own == 1) {
        {
            // Kilsen's own part: each value fails its field exactly when it does not fit.
            const gw::kilsen::KilsenSettings k = gw::kilsen::KilsenSettings::load(settings);
            const core::FrameBytes file = gw::kilsen::kilsenFile(k, when);
            FUZZ_CHECK(file.size() == 174);
            const QStringList& failed = file.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("NPerifer")) == !gw::kByteNumber.holds(k.nPerifer));
            FUZZ_CHECK(failed.contains(QStringLiteral("NCentral")) == !gw::kByteNumber.holds(k.nCentral));
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutErrCom_ms"))
                       == !gw::carriedTime(core::TimeField::Int16).holds(k.timeout));
        }
    }
    if (own == 2) {
        {
            // Esser: the panel lists stay within their lists; the file of one active zone keeps its
            // width whatever was stored, each time-out failing its field exactly when it does not
            // fit; and every key reads back as written.
            namespace esser = gw::esser;
            const esser::EsserSettings e = esser::EsserSettings::load(settings);
            FUZZ_CHECK(e.baudios >= 0 && e.baudios < esser::esserBauds().size() && e.bits >= 0 && e.bits < 2 && e.parityIndex >= 0
                       && e.parityIndex < 4 && e.rs485 >= 0 && e.rs485 < 2);
            core::GridModel grid(8, esser::kEsserColumns);
            const char* cells[] = {"7", "0-Data", "1", "", "1-Z", "Zone", "1", "2-E/S", "0-Ana", "1"};
            for (int c = 0; c < esser::kEsserColumns; ++c)
                grid.setText(7, c, QString::fromLatin1(cells[c]));
            const esser::EsserImage image = esser::esserFile(e, grid, when);
            FUZZ_CHECK(!image.noPoints && image.signalList == 1 && image.content.size() == 275 + 6 + 4);
            const QStringList& failed = image.content.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutError")) == !fits(gw::fieldNumber(e.timeoutError), 0, 32767));
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutStatus")) == !fits(gw::fieldNumber(e.timeoutStatus), 0, 32767));
            if (readBack) {
                QFile::remove(orv::fuzz::scratchPath(QStringLiteral("Copy.ini")));
                env.services.project.FicheroConfProyecto = QStringLiteral("Copy");
                FUZZ_CHECK(e.save(settings));
                FUZZ_CHECK(esser::EsserSettings::load(settings).entries() == e.entries());
                env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
            }
        }
    }
    if (own == 3) {
        {
            // The G50 file keeps its 235 bytes; the hidden connect time fails its field exactly when
            // it does not fit 16 bits.
            const gw::g50::G50Settings g50 = gw::g50::G50Settings::load(settings);
            FUZZ_CHECK(g50.devices >= 1 && g50.devices <= 4);
            const core::FrameBytes file = gw::g50::g50File(g50, when);
            FUZZ_CHECK(file.size() == 235);
            const std::int64_t connect = std::max<std::int64_t>(5, core::roundHalfEven(core::leadingNumber(g50.tmConnect)));
            FUZZ_CHECK(file.failedFields().contains(QStringLiteral("TmConnectG50_s")) == !fits(connect, -32768, 32767));
        }
    }
    if (own == 4) {
        {
            // Notifier ID3000's panel part keeps its length whatever was stored; each value fails
            // its field exactly when it does not fit, and the interframe time whenever it gives the
            // cadence no divisor.
            const gw::notifier::NotifierSettings n = gw::notifier::NotifierSettings::load(settings);
            const core::FrameBytes file = gw::notifier::notifierFile(n, {}, when);
            FUZZ_CHECK(file.size() == 196);
            const QStringList& failed = file.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("Panel")) == !fits(gw::fieldNumber(n.panel), 0, 255));
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutPolling")) == !fits(gw::fieldNumber(n.timeoutPolling), 0, 32767));
            FUZZ_CHECK(failed.contains(QStringLiteral("Zone3Digits")) == !fits(n.zone3Digits, 0, 255));
            FUZZ_CHECK(failed.contains(QStringLiteral("ResetBitAlarmWhenEventEndAlarm")) == !fits(n.resetBitAlarm, 0, 255));
            const std::int64_t interframe = gw::fieldNumber(n.timeoutInterframe);
            if (interframe == 0 || !fits(interframe, 0, 32767))
                FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutInterframe")));
            // The cadence is judged on the count of periods written: never a negative one.
            if (!failed.contains(QStringLiteral("TimeoutInterframe"))) {
                const std::int64_t cadence = core::roundHalfEven(core::leadingNumber(n.timeoutPollCadence) * 1000.0);
                FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutPollCadence")) == !fits(cadence / interframe, 0, 32767));
            }
        }
    }
    if (own == 5) {
        {
            // Ziton ZP3's part: one byte per stored state; an id that is no three digits, a state
            // count or code beyond a byte, fails its field.
            const gw::ziton::ZitonSettings z = gw::ziton::ZitonSettings::load(settings);
            const core::FrameBytes file = gw::ziton::zitonFile(z, {}, when);
            FUZZ_CHECK(file.size() == 186 + static_cast<qsizetype>(z.states.size()));
            const QStringList& failed = file.failedFields();
            const auto id = [](const QString& text) { return fits(gw::fieldNumber(text), 0, 999); };
            FUZZ_CHECK(failed.contains(QStringLiteral("PanelNumber")) == !id(z.nPanel));
            FUZZ_CHECK(failed.contains(QStringLiteral("NCentral")) == !id(z.nCentral));
            FUZZ_CHECK(failed.contains(QStringLiteral("DeviceStatus")) == (z.states.size() > 255));
            for (std::size_t i = 0; i < z.states.size(); ++i)
                FUZZ_CHECK(failed.contains(QStringLiteral("T%1").arg(i + 1)) == !fits(z.states[i].code, 0, 255));
        }
    }
    if (own == 6) {
        {
            // SIA's part is 554 bytes whatever was stored; each value fails its field exactly when it
            // does not fit.
            const gw::sia::SiaSettings z = gw::sia::SiaSettings::load(settings);
            const core::FrameBytes file = gw::sia::siaFile(z, when);
            FUZZ_CHECK(file.size() == 755);
            const QStringList& failed = file.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("TmError")) == !fits(gw::fieldNumber(z.tmError), 0, 255));
            FUZZ_CHECK(failed.contains(QStringLiteral("TmInterFrame")) == !fits(gw::fieldNumber(z.tmInterFrame), 0, 255));
            FUZZ_CHECK(failed.contains(QStringLiteral("Reps")) == !fits(z.reps, 0, 255));
            FUZZ_CHECK(failed.contains(QStringLiteral("AuthTime")) == !fits(gw::fieldNumber(z.authTime), 0, 32767));
        }
    }
    if (own == 7) {
        const gw::fc330a::Fc330aSettings fc330a = gw::fc330a::Fc330aSettings::load(settings);
        const core::FrameBytes fc330aFile = gw::fc330a::fc330aFile(fc330a, when);
        FUZZ_CHECK(fc330aFile.size() == 194);
        FUZZ_CHECK(fc330aFile.failedFields().contains(QStringLiteral("FrZoneAddress")) == !fits(fc330a.frZoneAddress, 0, 255));
        FUZZ_CHECK(fc330aFile.failedFields().contains(QStringLiteral("TimeoutPollRate_ms"))
                   == !fits(gw::fieldNumber(fc330a.pollRate), std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max()));
    }

    if (own == 8) {
        // The IEC type's own keys: its file has 268 bytes and 21 per polled meter whatever was stored,
        // and its keys read back as written.
        const gw::iec::IecSettings iec = gw::iec::IecSettings::load(settings);
        qsizetype polled = 0;
        for (const gw::iec::IecPort& port : iec.ports) {
            for (const gw::iec::IecMeter& meter : port.meters)
                polled += port.mode() == gw::iec::Meters && meter.on ? 1 : 0;
        }
        FUZZ_CHECK(gw::iec::iecFile(iec, when).size() == 268 + 21 * polled);
        if (readBack) {
            inFreshCopy(env, [&] {
                FUZZ_CHECK(iec.save(settings));
                const gw::iec::IecSettings again = gw::iec::IecSettings::load(settings);
                FUZZ_CHECK(again.entries() == iec.entries());
                FUZZ_CHECK(gw::modbusSideEntries(gw::iec::iecParams(), again.side)
                           == gw::modbusSideEntries(gw::iec::iecParams(), iec.side));
            });
        }
    }
    if (own == 9) {
        // DALI's own keys: failsafe on exactly when a time-out was read, and every key reads back
        // as it was written.
        {
            const gw::dali::DaliSettings dali = gw::dali::DaliSettings::load(settings);
            FUZZ_CHECK(dali.failsafe != dali.tmoutFailsafe.isEmpty());
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(dali.save(settings));
                    FUZZ_CHECK(gw::dali::DaliSettings::load(settings).entries() == dali.entries());
                });
            }
        }
    }
    if (own == 10) {
        // The M-Bus keys: a device count that sizes no table loads no device, and every key, the
        // device list's included, reads back as written.
        const gw::mbus::MBusSettings mbus = gw::mbus::MBusSettings::load(settings);
        FUZZ_CHECK(mbus.devices.size() <= 32767);
        FUZZ_CHECK(mbus.newMachineCount == static_cast<int>(mbus.devices.size()));
        if (readBack) {
            inFreshCopy(env, [&] {
                FUZZ_CHECK(mbus.save(settings));
                FUZZ_CHECK(gw::mbus::MBusSettings::load(settings).entries() == mbus.entries());
            });
        }
    }
    if (own == 11) {
        // KNX's own keys: list choices stay within their lists or have none, and what is saved reads
        // back the same.
        const gw::knx::KnxSettings knx = gw::knx::KnxSettings::load(settings);
        FUZZ_CHECK(knx.ByteOrder32 >= -1 && knx.ByteOrder32 < gw::byteOrderItems().size());
        FUZZ_CHECK(knx.GatewayVersion >= 0 && knx.GatewayVersion < 3 && knx.FwVersion >= 0 && knx.FwVersion < 3);
        if (readBack) {
            inFreshCopy(env, [&] {
                FUZZ_CHECK(knx.save(settings));
                const gw::knx::KnxSettings again = gw::knx::KnxSettings::load(settings);
                FUZZ_CHECK(again.PhyAdd == knx.PhyAdd && again.UpdateOnResetoErrEIB == knx.UpdateOnResetoErrEIB);
                FUZZ_CHECK(again.ByteOrder32 == knx.ByteOrder32 && again.DetecChangeWriteMB == knx.DetecChangeWriteMB
                           && again.BitAccessMB == knx.BitAccessMB);
                FUZZ_CHECK(again.GatewayVersion == knx.GatewayVersion && again.FwVersion == knx.FwVersion);
                FUZZ_CHECK(gw::modbusSideEntries(gw::knx::knxParams(), again.side)
                           == gw::modbusSideEntries(gw::knx::knxParams(), knx.side));
            });
        }
    }
    if (own == 12) {
        {
            // The EDP settings take whatever was stored; the keys the form shows read back as
            // written, and those it keeps from the file are never written.
            const gw::edp::EdpSettings edp = gw::edp::EdpSettings::load(settings);
            FUZZ_CHECK(edp.rs485 >= -1 && edp.rs485 <= 1);
            FUZZ_CHECK(edp.baudios >= -1 && edp.baudios <= 4);
            FUZZ_CHECK(edp.enetReqTime <= 32);
            {
                // The EDP file of one active detector keeps its width whatever was stored, and
                // MaxRepsEDP fails its field exactly when it does not fit a byte.
                core::GridModel grid;
                grid.setCols(gw::edp::kColumnCount);
                grid.setRows(4);
                const char* cells[] = {"3", "0-Data", "1", "12", "5", "5-D", "", "Smoke", "10", "2", "1"};
                for (int c = 0; c < gw::edp::kColumnCount; ++c)
                    grid.setText(3, c, QString::fromLatin1(cells[c]));
                const gw::edp::EdpImage image = gw::edp::edpFile(edp, grid, when);
                FUZZ_CHECK(image.pointCount == 1 && image.panels == 1 && image.content.size() == 266);
                FUZZ_CHECK(image.content.failedFields().contains(QStringLiteral("MaxRepsEDP")) == !fits(edp.maxRepsEdp, 0, 255));
            }
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(edp.save(settings));
                    const gw::edp::EdpSettings again = gw::edp::EdpSettings::load(settings);
                    FUZZ_CHECK(again.timeoutError == edp.timeoutError && again.txDelay == edp.txDelay
                               && again.resynchTime == edp.resynchTime && again.rs485 == edp.rs485 && again.baudios == edp.baudios
                               && again.bitmap == edp.bitmap && again.gatewayVersion == edp.gatewayVersion);
                    FUZZ_CHECK(gw::modbusSideEntries(gw::edp::edpModbusParams(), again.side)
                               == gw::modbusSideEntries(gw::edp::edpModbusParams(), edp.side));
                    FUZZ_CHECK(again.maxRepsEdp == 5 && again.priorities == gw::edp::defaultPriorities());
                });
            }
        }
    }
    if (own == 13) {
        // The Algorinet keys: the time-out and poll rate read as whole numbers, and what a save
        // writes reads back the same; the two tuning keys are never written.
        {
            using gw::algorinet::AlgorinetSettings;
            AlgorinetSettings algorinet = AlgorinetSettings::load(settings);
            algorinet.readHiddenKeys(settings);
            {
                // The file of one active point keeps its width whatever was stored; each value fails
                // its field exactly when it does not fit.
                namespace a = gw::algorinet;
                core::GridModel pointRows(7, a::kColumnCount);
                const char* cells[] = {"6", "9-Panel general fault", "1", "-", "-", "Fault", "6", "0", "1", "1"};
                for (int c = 0; c < a::kColumnCount; ++c)
                    pointRows.setText(6, c, QString::fromLatin1(cells[c]));
                const core::GridModel empty(1, a::kTableColumnCount);
                const a::AlgorinetImage image = a::algorinetFile(algorinet, pointRows, empty, empty, when);
                FUZZ_CHECK(image.pointCount == 1 && image.content.size() == 730);
                const QStringList& failed = image.content.failedFields();
                FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutResponse_ms"))
                           == !fits(gw::fieldNumber(algorinet.timeoutResponse), 0, 32767));
                FUZZ_CHECK(failed.contains(QStringLiteral("PollRate_ms"))
                           == !fits(gw::fieldNumber(algorinet.pollRate), 0, 32767));
                FUZZ_CHECK(failed.contains(QStringLiteral("debounceCmd")) == !fits(algorinet.debounceCmd, 0, 255));
                FUZZ_CHECK(failed.contains(QStringLiteral("maxRetries")) == !fits(algorinet.maxRetries, 0, 255));
            }
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(algorinet.save(settings));
                    AlgorinetSettings again = AlgorinetSettings::load(settings);
                    again.readHiddenKeys(settings);
                    FUZZ_CHECK(again.timeoutResponse == algorinet.timeoutResponse && again.pollRate == algorinet.pollRate);
                    FUZZ_CHECK(again.debounceCmd == 1 && again.maxRetries == 5);
                    FUZZ_CHECK(gw::modbusSideEntries(gw::algorinet::algorinetModbusParams(), again.side)
                               == gw::modbusSideEntries(gw::algorinet::algorinetModbusParams(), algorinet.side));
                });
            }
        }
    }
    if (own == 14) {
        // Atersa's own keys: 218 bytes and one per ticked device whatever was stored, a time-out
        // failing its field exactly when it does not fit, and its keys read back as written.
        {
            const gw::atersa::AtersaSettings atersa = gw::atersa::AtersaSettings::load(settings);
            const core::FrameBytes file = gw::atersa::atersaFile(atersa, when);
            FUZZ_CHECK(file.size() == 218 + static_cast<qsizetype>(atersa.activeDevices().size()));
            const auto number = [](const QString& text) { return core::roundHalfEven(core::leadingNumber(text)); };
            const QStringList& failed = file.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutPolling")) == !fits(number(atersa.timeout), 0, 32767));
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutInterframe")) == !fits(number(atersa.timeoutInterframe), 0, 32767));
            FUZZ_CHECK(!failed.contains(QStringLiteral("Baudios")) && !failed.contains(QStringLiteral("NDevs")));
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(atersa.save(settings));
                    FUZZ_CHECK(gw::atersa::AtersaSettings::load(settings).entries() == atersa.entries());
                });
            }
        }
    }
    if (own == 15) {
        // Fidelio's own keys: 257 bytes with one room whatever was stored, the check interval and
        // the PMS port failing their fields exactly when they do not fit, the hidden time-outs
        // always within their bounds, and the keys a save writes reading back as written.
        {
            const gw::fidelio::FidelioSettings fidelio = gw::fidelio::FidelioSettings::load(settings);
            const gw::fidelio::FidelioTimeouts t = gw::fidelio::fidelioTimeouts(settings);
            FUZZ_CHECK(fits(t.waitInit, 1, 120) && fits(t.connectTcp, 5, 300) && fits(t.response, 1, 10));
            core::GridModel room(2, 8);
            room.setText(1, 1, QStringLiteral("1-CheckIn1Out0"));
            room.setText(1, 3, QStringLiteral("101"));
            room.setText(1, 5, QStringLiteral("1"));
            room.setText(1, 7, QStringLiteral("1"));
            const gw::fidelio::FidelioImage file = gw::fidelio::fidelioFile(fidelio, t, 1501, room, when);
            FUZZ_CHECK(file.outcome == gw::fidelio::FidelioImage::Ready && file.content.size() == 257);
            const QStringList& failed = file.content.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("TmoutCheckActive_sec"))
                       == !fits(gw::fieldNumber(fidelio.checkInterval), 0, 32767));
            FUZZ_CHECK(failed.contains(QStringLiteral("PMS Port"))
                       == !fits(gw::fieldNumber(fidelio.pmsPort), std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max()));
            FUZZ_CHECK(fidelio.version == 0 || fidelio.version == 1);
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(fidelio.save(settings));
                    const gw::fidelio::FidelioSettings again = gw::fidelio::FidelioSettings::load(settings);
                    FUZZ_CHECK(again.checkInterval == fidelio.checkInterval && again.pmsIp == fidelio.pmsIp
                               && again.pmsPort == fidelio.pmsPort && again.version == fidelio.version);
                });
            }
        }
    }
    if (own == 16) {
        // MHI's own keys: 222 bytes and one per ticked unit whatever was stored, a time-out or a
        // list without a choice failing its field exactly when it does not fit, and the keys read
        // back as written.
        {
            const gw::mhi::MhiSettings mhi = gw::mhi::MhiSettings::load(settings);
            const core::FrameBytes file = gw::mhi::mhiFile(mhi, when);
            FUZZ_CHECK(file.size() == 222 + static_cast<qsizetype>(mhi.activeUnits().size()));
            const QStringList& failed = file.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutPolling"))
                       == !gw::carriedTime(core::TimeField::Int16).holds(mhi.timeoutPolling));
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutInterframe"))
                       == !gw::carriedTime(core::TimeField::Int16).holds(mhi.timeoutInterframe));
            // The shared head of the file has its own RS485 and Baudios fields, which can fail too.
            FUZZ_CHECK(mhi.rs485 >= 0 || failed.contains(QStringLiteral("RS485")));
            FUZZ_CHECK(mhi.baudios >= 0 || failed.contains(QStringLiteral("Baudios")));
            FUZZ_CHECK(!failed.contains(QStringLiteral("NDevs")));
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(mhi.save(settings));
                    const gw::mhi::MhiSettings again = gw::mhi::MhiSettings::load(settings);
                    FUZZ_CHECK(again.rs485 == mhi.rs485 && again.baudios == mhi.baudios && again.bits == mhi.bits
                               && again.parityIndex == mhi.parityIndex && again.gatewayVersion == mhi.gatewayVersion
                               && again.activeUnits() == mhi.activeUnits());
                });
            }
        }
    }
    if (own == 17) {
        // EVSE's own keys: 226 bytes whatever was stored, the listening port failing its field
        // exactly when it does not fit, and the keys a save writes reading back as written.
        {
            const gw::evsege::EvsegeSettings evse = gw::evsege::EvsegeSettings::load(settings);
            const core::FrameBytes file = gw::evsege::evsegeFile(evse, when);
            FUZZ_CHECK(file.size() == 226);
            FUZZ_CHECK(file.failedFields().contains(gw::storedField(QStringLiteral("EVSEGE"), QStringLiteral("Port")))
                       == !fits(gw::fieldNumber(evse.port), std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max()));
            FUZZ_CHECK(!file.failedFields().contains(QStringLiteral("NDevs")));
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(evse.save(settings));
                    FUZZ_CHECK(gw::evsege::EvsegeSettings::load(settings).entries() == evse.entries());
                });
            }
        }
    }
    if (own == 18) {
        // Cerberus MK7022 in both layouts: one station point gives a file of one length whatever
        // was stored, the hidden pause fails its byte exactly when it does not fit, and the keys
        // read back as written.
        {
            core::GridModel grid(2, gw::cerberus::kColumnCount);
            const char* const cells[] = {"1", "1501", "A", "1", "0001", "", "8", "1-Sal", "1-Dig", "1-Si"};
            for (int c = 0; c < gw::cerberus::kColumnCount; ++c)
                grid.setText(1, c, QString::fromLatin1(cells[c]));
            const auto lines = [](const gw::cerberus::CerberusSettings& c) {
                QStringList out;
                for (const core::IniEntry& e : c.entries())
                    out << e.section + u'|' + e.key + u'=' + e.value;
                return out;
            };
            for (const auto variant : {gw::cerberus::Variant::W, gw::cerberus::Variant::Plain}) {
                const bool w = variant == gw::cerberus::Variant::W;
                const auto c = gw::cerberus::CerberusSettings::load(settings, variant);
                const int pause = settings.LeeIniProyectoEntero(QStringLiteral("CerberusMK7022"),
                                                                QStringLiteral("TimeoutBetweenBytesTx_ms"), 0);
                const gw::cerberus::CerberusImage f = gw::cerberus::cerberusFile(c, grid, pause, when);
                FUZZ_CHECK(f.outcome == gw::cerberus::CerberusImage::Ready);
                FUZZ_CHECK(f.content.size() == (w ? 334 : 250));
                FUZZ_CHECK(f.content.failedFields().contains(QStringLiteral("TimeoutBetweenBytesTx_ms")) == !fits(pause, 0, 255));
                if (!readBack)
                    continue;
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(c.save(settings));
                    FUZZ_CHECK(lines(gw::cerberus::CerberusSettings::load(settings, variant)) == lines(c));
                });
            }
        }
    }
    if (own == 19) {
        // The Algorex printer port: one element gives a file of one length whatever was stored, a
        // value that does not fit its field fails it by name, and the keys read back as written.
        {
            const auto algorex = gw::algorexprn::AlgorexPrnSettings::load(settings);
            FUZZ_CHECK(algorex.baudios >= 0 && algorex.baudios < gw::algorexprn::printerBauds().size());
            core::GridModel points(2, gw::algorexprn::kColumnCount);
            const char* const cells[] = {"1", "1-Element", "5", "0", "1", "2", "Hall", "10", "0", "0", "1"};
            for (int c = 0; c < gw::algorexprn::kColumnCount; ++c)
                points.setText(1, c, QString::fromLatin1(cells[c]));
            const core::GridModel ids(1, gw::algorexprn::kIdColumnCount);
            const gw::algorexprn::AlgorexImage image = gw::algorexprn::algorexPrnFile(algorex, points, ids, when);
            FUZZ_CHECK(image.content.size() == 318);
            const QStringList& failed = image.content.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("TimeoutErrCom_ms")) == !fits(algorex.timeoutErrCom, 0, 32767));
            for (int row = 0; row < gw::algorexprn::kCatStsRows; ++row)
                FUZZ_CHECK(failed.contains(gw::algorexprn::catStsKey(row))
                           == !fits(algorex.values[static_cast<std::size_t>(row)], -32768, 32767));
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(algorex.save(settings));
                    FUZZ_CHECK(gw::algorexprn::AlgorexPrnSettings::load(settings).entries() == algorex.entries());
                });
            }
        }
    }
    // The fixed-map types write the frame alone: its whole length always, and a slave number
    // that does not fit its byte fails that field.
    const auto frameOnly = [&](const gw::ModbusSide& side, const ModbusSideParams& p, const core::FrameBytes& file,
                               qsizetype length) {
        FUZZ_CHECK(file.size() == length);
        const std::int64_t slave = gw::fieldNumber(side.rtu.front().slave, p);
        FUZZ_CHECK(file.failedFields().contains(QStringLiteral("Slave")) == !fits(slave, 0, 255));
    };
    if (own == 20) {
        const gw::ModbusSide degd = gw::loadModbusSide(settings, gw::degd::degdModbusParams());
        frameOnly(degd, gw::degd::degdModbusParams(), gw::degd::degdFile(degd, when), 169);
    }
    if (own == 21) {
        const gw::ModbusSide adam = gw::loadModbusSide(settings, gw::adam::adamModbusParams());
        frameOnly(adam, gw::adam::adamModbusParams(), gw::adam::adamFile(adam, when), 201);
    }
    if (own == 22) {
        {
            // Samsung: 234 bytes and 3 per unit in use whatever was stored; a timer, MIM or AC
            // that does not fit fails its field by name; the signal list builds from the same keys.
            const gw::samsung::SamsungSettings sam = gw::samsung::SamsungSettings::load(settings);
            const core::FrameBytes file = gw::samsung::samsungFile(sam, when);
            FUZZ_CHECK(file.size() == 234 + 3 * sam.activeUnits());
            const QStringList& failed = file.failedFields();
            const auto number = [](const QString& text) { return core::roundHalfEven(core::leadingNumber(text)); };
            FUZZ_CHECK(failed.contains(QStringLiteral("InitialTimeTracking_s"))
                       == !fits(number(sam.initialTimeTracking), 0, 32767));
            FUZZ_CHECK(failed.contains(QStringLiteral("PollingCyclesPerTracking"))
                       == !fits(number(sam.pollingCyclesPerTracking), 0, 255));
            for (int n = 1; n <= gw::samsung::kSamsungUnits; ++n) {
                const gw::samsung::SamsungUnit& u = sam.units[static_cast<std::size_t>(n - 1)];
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-MIM").arg(n)) == (u.active && !fits(number(u.mim), 0, 255)));
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-AC").arg(n)) == (u.active && !fits(number(u.ac), 0, 255)));
            }
            orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("Samsung.ini")), bytes);
            shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
            gw::samsung::Carga_Senyales(env.services, table);
            FUZZ_CHECK(table.NumSenyales() >= 1026 && table.NumSenyales() <= 3218);
            env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
        }
    }
    if (own == 23) {
        {
            // Samsung NASA: 246 bytes and 4 per unit in use whatever was stored; the missing-response
            // limit, a unit's OU or IU beyond its byte of the address word (the OU too when the word
            // does not fit) or its type that does not fit fails its field by name; the signal list
            // builds from the same keys.
            const gw::samnasa::SamNasaSettings nasa = gw::samnasa::SamNasaSettings::load(settings);
            const core::FrameBytes file = gw::samnasa::samNasaFile(nasa, when);
            FUZZ_CHECK(file.size() == 246 + 4 * nasa.activeUnits());
            const QStringList& failed = file.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("MaxMissingResponsesPerUnit"))
                       == !fits(nasa.maxMissingResponsesPerUnit, 0, 255));
            const auto number = [](const QString& text) {
                return std::clamp<std::int64_t>(core::roundHalfEven(core::leadingNumber(text)),
                                                std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
            };
            for (int n = 1; n <= gw::samnasa::kSamNasaUnits; ++n) {
                const gw::samnasa::SamNasaUnit& u = nasa.units[static_cast<std::size_t>(n - 1)];
                const std::int64_t ou = number(u.ou);
                const std::int64_t iu = number(u.iu);
                const bool bothBytes = fits(ou, 0, 255) && fits(iu, 0, 255);
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-OU").arg(n))
                           == (u.active && (!fits(ou, 0, 255) || (bothBytes && !fits(ou * 256 + iu, -32768, 32767)))));
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-IU").arg(n)) == (u.active && !fits(iu, 0, 255)));
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-Type").arg(n))
                           == (u.active && !fits(gw::samnasa::samNasaTypeNumber(u.type), 0, 255)));
            }
            orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("SamNASA.ini")), bytes);
            shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
            gw::samnasa::Carga_Senyales(env.services, table);
            FUZZ_CHECK(table.NumSenyales() >= 17 && table.NumSenyales() <= 17 + 16 * 64);
            env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
        }
    }
    if (own == 24) {
        {
            // LG: 257 bytes and 3 per unit in use whatever was stored; PollReqParaPdi or an address
            // that is no hexadecimal byte fails its field by name; the signal list builds from the
            // same keys, from entry 0 on.
            const gw::lge::LgeSettings lge = gw::lge::LgeSettings::load(settings);
            const core::FrameBytes file = gw::lge::lgeFile(lge, when);
            FUZZ_CHECK(file.size() == 257 + 3 * lge.activeUnits());
            const QStringList& failed = file.failedFields();
            FUZZ_CHECK(failed.contains(QStringLiteral("PollReqParaPdi")) == !fits(lge.pollReqParaPdi, 0, 255));
            for (int n = 1; n <= gw::lge::kLgeUnits; ++n) {
                const gw::lge::LgeUnit& u = lge.units[static_cast<std::size_t>(n - 1)];
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-IU").arg(n)) == (u.active && gw::lge::lgeAddressFault(u.address)));
            }
            orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("LGE.ini")), bytes);
            shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
            gw::lge::Carga_Senyales(env.services, table);
            FUZZ_CHECK(table.NumSenyales() >= 0 && table.NumSenyales() <= 18 * 64);
            env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
        }
    }
    if (own == 25) {
        {
            // Panasonic: 323 bytes and 3 per unit in use whatever was stored; a hidden key, a
            // wattmeter outside 1..3, a unit on no link 1 or 2 or with an outdoor or indoor unit
            // outside its range fails its field by name; the signal list builds from the same keys.
            const gw::panasonic::PanasonicSettings pana = gw::panasonic::PanasonicSettings::load(settings);
            const core::FrameBytes file = gw::panasonic::panasonicFile(pana, when);
            const QStringList& failed = file.failedFields();
            int onLinks = 0;
            for (int n = 1; n <= gw::panasonic::kPanasonicUnits; ++n) {
                const gw::panasonic::PanasonicUnit& u = pana.units[static_cast<std::size_t>(n - 1)];
                const std::int64_t link = gw::fieldNumber(u.link);
                const std::int64_t ou = gw::fieldNumber(u.ou);
                const std::int64_t iu = gw::fieldNumber(u.iu);
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-LK").arg(n)) == (u.active && link != 1 && link != 2));
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-OU").arg(n)) == (u.active && !fits(ou, 1, 31)));
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-IU").arg(n)) == (u.active && !fits(iu, 1, 64)));
                onLinks += u.active && (link == 1 || link == 2) && fits(ou, 1, 31) && fits(iu, 1, 64) ? 1 : 0;
                FUZZ_CHECK(failed.contains(QStringLiteral("D%1-Watt").arg(n)) == !fits(gw::fieldNumber(u.watt), 1, 3));
            }
            FUZZ_CHECK(file.size() == 323 + 3 * onLinks);
            FUZZ_CHECK(failed.contains(QStringLiteral("SkipScan")) == !fits(pana.skipScan, 0, 255));
            FUZZ_CHECK(failed.contains(QStringLiteral("PollingsXTracking")) == !fits(pana.pollingsXTracking, 0, 255));
            FUZZ_CHECK(failed.contains(QStringLiteral("TmInitialTrackingms")) == !fits(pana.tmInitialTrackingms, 0, 32767));
            orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("Panasonic.ini")), bytes);
            shell::SignalTable& table = orv::fuzz::rebuiltSignalTable();
            gw::panasonic::Carga_Senyales(env.services, table);
            FUZZ_CHECK(table.NumSenyales() >= 15 && table.NumSenyales() <= 15 + 15 * 128);
            env.services.project.FicheroConfProyecto = QStringLiteral("Fuzz");
        }
    }

    if (own == 26) {
        // The LON type's own keys: one to 128 devices whatever was stored, and what one save writes
        // reads back the same.
        {
            const gw::lon::LonSettings lon = gw::lon::LonSettings::load(settings);
            FUZZ_CHECK(lon.devices.count() >= 1 && lon.devices.count() <= 128);
            const auto texts = [](const QList<core::IniEntry>& entries) {
                QStringList out;
                for (const core::IniEntry& e : entries)
                    out << e.section + QLatin1Char('|') + e.key + QLatin1Char('=') + e.value;
                return out;
            };
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(lon.save(settings));
                    FUZZ_CHECK(texts(gw::lon::LonSettings::load(settings).entries()) == texts(lon.entries()));
                });
            }
        }
    }

    if (own == 27) {
        // The BACnet type's own keys: one to 16 devices whatever was stored, every read mode and
        // list choice an entry of its list, and what one save writes reads back the same.
        {
            const gw::bacnet::BacnetSettings bac = gw::bacnet::BacnetSettings::load(settings);
            FUZZ_CHECK(bac.devices.count() >= 1 && bac.devices.count() <= 16);
            for (int n = 1; n <= bac.devices.count(); ++n) {
                const int mode = core::leadingInt(bac.devices.field(n, gw::bacnet::kReadMode));
                FUZZ_CHECK(mode >= 0 && mode <= 2);
            }
            FUZZ_CHECK(bac.firmwareIndex() >= 0 && bac.priority >= 0 && bac.priority <= 16);
            FUZZ_CHECK(gw::bacnet::lifeTimes().contains(bac.lifeTime));
            const auto texts = [](const QList<core::IniEntry>& entries) {
                QStringList out;
                for (const core::IniEntry& e : entries)
                    out << e.section + QLatin1Char('|') + e.key + QLatin1Char('=') + e.value;
                return out;
            };
            if (readBack) {
                inFreshCopy(env, [&] {
                    FUZZ_CHECK(bac.save(settings));
                    FUZZ_CHECK(texts(gw::bacnet::BacnetSettings::load(settings).entries()) == texts(bac.entries()));
                });
            }
        }
    }
    FUZZ_CHECK(env.dialogs.shown.empty());
    return 0;
}
