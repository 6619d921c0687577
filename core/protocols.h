#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <optional>

// Names every gateway type by its protocol number and finds the number of a name.
namespace orv::core {

class ProtocolRegistry {
public:
    static constexpr int kMaxProtocol = 94;

    // Fills entries 1..94 and the name index; entry 0 stays empty until the caller names it.
    void CargaProtocolos();

    // The name of a number 0..94; empty for numbers outside the range.
    QString NombreProtocolo(int n) const;
    void setNombreProtocolo0(const QString& name) { m_names[0] = name; }

    // The number of a type name, matched without regard to case; nothing for unknown names.
    std::optional<int> NumeroProtocolo(const QString& name) const;

    int count() const { return static_cast<int>(m_numbers.size()); }

private:
    std::array<QString, kMaxProtocol + 1> m_names;
    QHash<QString, int> m_numbers; // keyed by the upper-case name
};

} // namespace orv::core
