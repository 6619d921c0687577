/*
 * Holds the fixed table of protocol numbers and names. CargaProtocolos copies it into an array
 * indexed by number and builds an upper-case name index. Lookups made before CargaProtocolos run
 * find nothing. Numbers absent from the table, such as 24 to 28, keep empty names and never enter
 * the index.
 */
#include "core/protocols.h"

namespace orv::core {

namespace {

struct Entry {
    int number;
    const char* name;
};

// The numbers have gaps and are used unchecked as array indexes, so each must lie in
// 1..kMaxProtocol.
constexpr Entry kProtocols[] = {
    {1, "Tester"},
    {2, "ClimaVeneta"},
    {3, "ElectraMolins"},
    {4, "NotifierAFP400"},
    {5, "Modbus"},
    {6, "AdemcoVista"},
    {7, "CircutorCVM"},
    {8, "NotifierAM6000"},
    {9, "Mitsubishi"},
    {10, "NotifierAFP4000"},
    {11, "CircutorCVM96"},
    {12, "AdemcoPMT"},
    {13, "Fidelio"},
    {14, "SintonySI400"},
    {15, "Zettler"},
    {16, "CerberusMK7022"},
    {17, "NotifierAM2020"},
    {18, "VipEnergy"},
    {19, "Securiton"},
    {20, "Energy400"},
    {21, "Daikin"},
    {22, "MBus"},
    {23, "Kilsen"},
    {29, "OPC_Client"},
    {30, "Esser"},
    {31, "Aguilera_Europa"},
    {32, "Networx"},
    {33, "Algorinet"},
    {34, "HoneyEST3"},
    {35, "NotifierID3000"},
    {37, "CaterpillarM5X"},
    {38, "Bacnet"},
    {39, "MitsubishiG50"},
    {40, "ModBus_TCP_SVR"},
    {41, "Cylon"},
    {42, "Floria"},
    {43, "DGCTLI"},
    {44, "Panasonic_IFU"},
    {46, "Gent4000"},
    {47, "KNX"},
    {53, "SIA"},
    {54, "ZitonZP3"},
    {59, "FC330A"},
    {60, "LON"},
    {63, "AlgorexPrn"},
    {76, "DEGD"},
    {79, "ADAM"},
    {80, "IEC8705102"},
    {81, "Samsung"},
    {82, "4Slave"},
    {83, "DALI"},
    {88, "Atersa"},
    {89, "MHI"},
    {90, "EVSEGE"},
    {91, "EDP"},
    {92, "Panasonic"},
    {93, "SamNASA"},
    {94, "LGE"},
};

} // namespace

void ProtocolRegistry::CargaProtocolos()
{
    // Only listed numbers are assigned, so a name set with setNombreProtocolo0 survives a reload.
    for (const Entry& e : kProtocols)
        m_names[static_cast<std::size_t>(e.number)] = QString::fromLatin1(e.name);
    m_numbers.clear();
    // The index starts at 1, so entry 0 is never indexed, and NumeroProtocolo never answers 0.
    for (int n = 1; n <= kMaxProtocol; ++n) {
        const QString& name = m_names[static_cast<std::size_t>(n)];
        if (name.isEmpty())
            continue;
        // A name already present is skipped: the first number keeps it.
        if (!m_numbers.contains(name.toUpper()))
            m_numbers.insert(name.toUpper(), n);
    }
}

QString ProtocolRegistry::NombreProtocolo(int n) const
{
    // Entry 0 is inside the range and answers whatever the caller named it, empty by default.
    if (n < 0 || n > kMaxProtocol)
        return {};
    return m_names[static_cast<std::size_t>(n)];
}

std::optional<int> ProtocolRegistry::NumeroProtocolo(const QString& name) const
{
    // Both sides are upper-cased, so "modbus" and "MODBUS" both find 5.
    const auto it = m_numbers.constFind(name.toUpper());
    if (name.isEmpty() || it == m_numbers.constEnd())
        return std::nullopt;
    return it.value();
}

} // namespace orv::core
