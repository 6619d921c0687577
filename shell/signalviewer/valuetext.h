#pragma once

#include <QString>
#include <optional>

// The texts the signal viewer shows and sends: a value in hexadecimal, the value of a write,
// the read and write commands of a signal, and the number read from the value editor.
namespace orv::shell {

struct RegSenyal;

// A value text in hexadecimal, without the "h": at least four upper-case digits of the value
// rounded half to even, every digit of it (70000 "11170"); -32768..-1 as 16-bit two's complement
// ("-1" "FFFF"); below that the 32-bit two's complement of its leading number, eight digits
// (-40000 "FFFF63C0"). Nothing for a text that is not a number or lies beyond 32 bits.
std::optional<QString> ValorHex(const QString& valor);

// A value cell: the value text, or in hexadecimal ValorHex + "h"; nothing when the hexadecimal
// form fails (the cell keeps what it shows).
std::optional<QString> cellValueText(const QString& val, bool hex);

// The value of a write, "#.00" with a point: 12 "12.00", 0.5 ".50", 0 ".00", -1 "-1.00".
QString writeValueText(double x);

// The command that asks the gateway for a signal's value: its query name + "?", else
// "MVA" + five-digit register + "?".
QString requestText(const RegSenyal& signal);
// The command that writes `v` (a writeValueText): query name "=" v; a bit of a group
// "MVA" ddddd "b" bb "=" v; else "MVA" ddddd "=" v.
QString writeText(const RegSenyal& signal, const QString& v);

// The number typed in the value editor: in hexadecimal its leading hexadecimal digits (up to
// FFFF as a signed 16-bit number, else as a signed 32-bit one; nothing beyond eight digits),
// else its leading decimal number after its first comma became a point (0 when it begins with
// none). Read in double precision, so 32-bit values go back exactly.
std::optional<double> readEditedValue(const QString& reply, bool hex);

} // namespace orv::shell
