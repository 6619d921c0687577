#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace orv::core {
class Language;
}

// KNX group addresses (main/middle/sub, main/sub or a plain number) and physical addresses
// (area.line.device) as the user types them: checks that say what is wrong, and the 16-bit
// values the gateway file carries. Nothing here shows a box: the caller shows the messages,
// each with the exclamation icon, in the order given.
namespace orv::gw::knx {

// One message: a language key, or a text shown as it stands.
struct KnxMessage {
    QString text;
    bool isKey = true;

    QString shown(const core::Language& language) const;
    friend bool operator==(const KnxMessage&, const KnxMessage&) = default;
};
using KnxMessages = std::vector<KnxMessage>;

inline constexpr int kIconAddress = 2; // exclamation

// An address text's value, or the messages that refuse it.
struct KnxAddress {
    int value = 0;
    KnxMessages refusal; // empty when accepted

    bool accepted() const { return refusal.empty(); }
};

// Checks a group address. An empty text and "0000" are the value 0 (no address); any other
// text of value 0 is refused. `extendedGroups` (firmware V.41.2.x) widens the main group to
// 0..31 and the value to 0..65535.
KnxAddress TextoAGrupoEIB(QStringView texto, bool extendedGroups);

// The value of a group address that passed TextoAGrupoEIB; a part that is not a number counts
// as its leading number.
int GrupoEIBAValor(QStringView texto);

// The value of the first entry of a listening list, which is taken off the list. An empty
// list gives 0 and stays empty.
int ExtraeGrupoLista(QString& lista);

// Checks a listening list ("1/1/1, 1/1/2,") against itself and the row's own group value.
struct KnxListCheck {
    enum Code { Accepted = 0, EntryRefused = 1, EntryRepeated = 2, HoldsOwnGroup = 3, EntryEmpty = 4 };
    int code = Accepted;
    KnxMessages messages; // a refused entry's own messages come before "EIB16"
};
KnxListCheck ValidaListaGrupos(QStringView lista, int grupo, bool extendedGroups);

// Checks the gateway's physical address: area.line.device (0..15, 0..15, 0..255) or a plain
// number, 1..65535.
KnxAddress ValidaDirFisicaEIB(QStringView texto);

// The value of a physical address that passed ValidaDirFisicaEIB.
int DirFisicaEIBAValor(QStringView texto);

// The signed 16-bit word with the bits of a value 0..65535.
std::int16_t ValorConSigno16(int valor);

} // namespace orv::gw::knx
