#include "tools/gwsim/profiles.h"

namespace orv::sim {

const std::vector<TypeProfile>& typeProfiles()
{
    // One line per type, in protocol order. The Modbus-only types list no registers: nothing
    // on their other side changes by itself, so their console stays quiet.
    static const std::vector<TypeProfile> rows = {
        {"Modbus", "01.2", KeyForm::Register, ""},
        {"Fidelio", "01.2", KeyForm::Register, "1,2"}, // the PMS communication error, a room's check-in
        {"CerberusMK7022", "01.2", KeyForm::Register, "1,2,3,4,5,6,7,8"},
        {"MBus", "01.2", KeyForm::Register, "1,10"}, // the general communication error, a meter's measurement
        {"Kilsen", "01.0", KeyForm::Register, "1,257,4353"},
        {"Esser", "01.0", KeyForm::Register, "1"},                   // the communication error's status row at address 1
        {"Algorinet", "01.0", KeyForm::Register, "1,6"},             // the communication error (fixed row 1), the first point
        {"NotifierID3000", "01.0", KeyForm::Register, "1,257,2305"}, // loop 1 detector 1, zone 1
        {"Bacnet", "01.2", KeyForm::Register, "1,10"},               // device 1's communication error, a point
        {"MitsubishiG50", "01.2", KeyForm::Register, "1,2,101,5101,21000,22000"}, // licence 2: errors, groups, alarm codes
        {"KNX", "01.2", KeyForm::Register, "1,100"},          // the communication error, a register of bit points
        {"SIA", "01.0", KeyForm::Register, "1,101,2205"},     // zone 1 status, event 1
        {"ZitonZP3", "01.0", KeyForm::Register, "1,129,640"}, // loop 1 point 1, the first group
        {"FC330A", "01.2", KeyForm::Register, "52,1022"},     // fire zone 1, input 1
        {"LON", "01.2", KeyForm::Register, "1,7,100"},        // a point of device 1 at 1 and 7, the gateway error at 100
        {"AlgorexPrn", "01.2", KeyForm::Register, "1,10"},    // the dialler and a panel element
        {"DEGD", "01.2", KeyForm::Register, "1,10,50,164,416"},
        {"ADAM", "01.2", KeyForm::Register, "1,5,164,416"},
        {"IEC8705102", "01.0", KeyForm::DeviceRegister, "1:2,5:12"},
        {"Samsung", "01.2", KeyForm::Register, "1,2,1938,1803"}, // IU-1 present, MIM 1 present
        {"4Slave", "01.2", KeyForm::Register, ""},
        {"DALI", "01.2", KeyForm::Register, "1,5,6", Dialogue::Dali}, // the fail bits, ballast 0's status and level
        {"Atersa", "01.0", KeyForm::DeviceRegister, "1:1,2:10"},      // the sample map's CICLO and MET registers
        {"MHI", "01.2", KeyForm::Register, "21,22,2995"}, // unit 1's communication status and on/off, the gateway's own
        {"EVSEGE", "01.0", KeyForm::Register, "1,2"},     // the sample map's first charger state and power
        {"EDP", "01.2", KeyForm::Register, "1,2,10,11", Dialogue::None, 256},  // status rows, two points; states as a bitmap
        {"Panasonic", "01.2", KeyForm::Register, "1,21", Dialogue::Panasonic}, // link 1's adaptor error, slot 1's unit present
        {"SamNASA", "01.2", KeyForm::Register, "1,17,26"}, // OU 0's communication, addressing, slot 1's status
        {"LGE", "01.2", KeyForm::Register, "1,3"},         // unit 0's communication error and mode
    };
    return rows;
}

const TypeProfile* findProfile(QByteArrayView name)
{
    for (const TypeProfile& row : typeProfiles()) {
        if (QByteArrayView(row.name).compare(name, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

bool parseRegisters(QByteArrayView text, QList<SimRegister>* out)
{
    QList<SimRegister> result;
    const QByteArray trimmed = text.toByteArray().trimmed();
    if (!trimmed.isEmpty()) {
        for (const QByteArray& item : trimmed.split(',')) {
            const QList<QByteArray> parts = item.trimmed().split(':');
            if (parts.size() > 2)
                return false;
            bool okDevice = true;
            bool okAddress = false;
            SimRegister r;
            if (parts.size() == 2)
                r.device = parts[0].trimmed().toInt(&okDevice);
            r.address = parts.last().trimmed().toInt(&okAddress);
            if (!okDevice || !okAddress || r.device < 0 || r.device > 999 || r.address < 0 || r.address > 99999)
                return false;
            result.append(r);
        }
    }
    *out = std::move(result);
    return true;
}

} // namespace orv::sim
