/*
 * Simulates the DALI side of a gateway. answer() takes a command line and splits off its command
 * word. It then applies the scripted silence, working lines, refusals and payloads, or else passes
 * the word and its arguments to execute(). execute() reads or changes the ballast database, the
 * scan list, the settings text and the winks log. The database is keyed by short address, and scan
 * holds devices that have no database entry. BUSSCAN fills scan from bus, MOVE2DB moves a scan
 * entry into the database, and DELDB and DELALLDB move ballasts back to scan.
 */
#include "tools/gwsim/dalisim.h"

#include <algorithm>
#include <optional>

namespace orv::sim {

namespace {

// The command words isDaliWord accepts; execute has a branch for each of them, and any other word
// that reaches execute gets "RSP_NO unknown command".
constexpr const char* kWords[] = {"GETLENDB",   "GETDB",      "GETLENSCAN", "GETSCAN", "GETBUSCFG", "SETCFG",
                                  "GETQNDRCFG", "SETQNDRCFG", "BUSSCAN",    "WINK",    "WONK",      "MOVE2DB",
                                  "CHGSA",      "CHGNAME",    "DELDB",      "DELALLDB"};

// A reply that the form reads: "RSP_OK" alone, or with a blank and the payload.
QByteArray ok(const QByteArray& payload = {})
{
    return payload.isEmpty() ? QByteArray("RSP_OK") : "RSP_OK " + payload;
}

// The reason always follows a blank, even when it is empty.
QByteArray no(const QByteArray& why)
{
    return "RSP_NO " + why;
}

// A plain decimal number of at most `width` digits.
std::optional<int> number(const QByteArray& text, int width = 3)
{
    // Only unsigned digits pass, so "-1", "+5", " 7" and "1000" (four digits at the default width)
    // give nullopt; leading zeros are allowed, and "007" gives 7.
    if (text.isEmpty() || text.size() > width
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return text.toInt();
}

QByteArray twoDigits(int value)
{
    // Pads to at least two digits without cutting: 7 gives "07", 255 gives "255".
    return QByteArray::number(value).rightJustified(2, '0');
}

// The ballast text SETCFG carries (fades of two digits) in the layout GETBUSCFG sends (three).
std::optional<QByteArray> receivedLayout(const QByteArray& sent)
{
    QList<QByteArray> fields;
    qsizetype from = 0;
    // Exactly 24 comma-terminated fields must come before the name; fewer commas fail, and any
    // commas after the 24th stay in the name.
    for (int i = 0; i < 24; ++i) {
        const qsizetype comma = sent.indexOf(',', from);
        if (comma < 0)
            return std::nullopt;
        fields.append(sent.mid(from, comma - from));
        from = comma + 1;
    }
    const QByteArray name = sent.mid(from);
    for (int i = 0; i < 24; ++i) {
        // Fields 0 to 20 take three digits, 21 and 22 take two, and 23 takes five, each exactly
        // that long and all digits; the two-digit ones are padded, so "...,07,00,00001,Office"
        // becomes "...,007,000,00001,Office", the layout freshConfig builds.
        const int width = i < 21 ? 3 : i < 23 ? 2 : 5;
        if (fields[i].size() != width || !number(fields[i], width))
            return std::nullopt;
        if (width == 2)
            fields[i] = fields[i].rightJustified(3, '0');
    }
    return fields.join(',') + ',' + name;
}

} // namespace

void DaliSim::addBallast(int shortAddress, const QByteArray& random, const QByteArray& name, int missing)
{
    // QMap::insert replaces any ballast already stored at that address.
    database.insert(shortAddress, DaliBallast{random, missing, name, freshConfig(name)});
}

QByteArray DaliSim::freshConfig(const QByteArray& name)
{
    // 21 three-digit fields, then two more three-digit fields and a five-digit one: the 24 fields
    // receivedLayout produces, followed by the name.
    QByteArray text = "085,085,254,254,254,";
    for (int k = 0; k < 16; ++k)
        text += "255,";
    return text + "007,000,00001," + name;
}

QByteArray DaliSim::word(const QByteArray& command)
{
    const qsizetype blank = command.indexOf(' ');
    return blank < 0 ? command : command.left(blank);
}

bool DaliSim::isDaliWord(const QByteArray& w)
{
    return std::any_of(std::begin(kWords), std::end(kWords), [&](const char* k) { return w == k; });
}

QList<QByteArray> DaliSim::answer(const QByteArray& command)
{
    const QByteArray w = word(command);
    // Silence overrides every other script: no working lines and no reply at all.
    if (silent.contains(w))
        return {};
    QList<QByteArray> lines;
    for (const QByteArray& text : working.value(w))
        lines.append("RSP_WT " + text);
    // A refusal takes precedence over a scripted payload, and either one skips execute, so the
    // database and scan stay unchanged.
    if (refuse.contains(w))
        lines.append(no(refuse.value(w)));
    else if (payload.contains(w))
        lines.append(ok(payload.value(w)));
    else
        lines.append(execute(w, command.mid(w.size() + 1)));
    return lines;
}

QByteArray DaliSim::execute(const QByteArray& w, const QByteArray& args)
{
    const QByteArray bad = no("bad arguments");
    if (w == "GETLENDB" || w == "GETLENSCAN")
        return args.isEmpty() ? ok(QByteArray::number(w == "GETLENDB" ? database.size() : scan.size())) : bad;
    if (w == "GETDB") {
        const std::optional<int> index = number(args);
        if (!index || *index >= database.size())
            return bad;
        // The index counts ballasts in ascending short address and is not the address itself: with
        // ballasts at 0, 7 and 63, "GETDB 1" answers the one at 7 as
        // "07,<random>,<missing>,<name>".
        const auto it = std::next(database.cbegin(), *index);
        return ok(twoDigits(it.key()) + ',' + it->random + ',' + QByteArray::number(it->missing) + ',' + it->name);
    }
    if (w == "GETSCAN") {
        const std::optional<int> index = number(args);
        if (!index || *index >= scan.size())
            return bad;
        const DaliDevice& d = scan.at(*index);
        return ok(twoDigits(d.shortAddress) + ',' + d.random);
    }
    if (w == "GETBUSCFG") {
        const std::optional<int> a = number(args);
        // An unreadable address is answered as not in database, not as bad arguments.
        if (!a || !database.contains(*a))
            return no("not in database");
        return ok(database.value(*a).config);
    }
    if (w == "SETCFG") {
        const qsizetype comma = args.indexOf(',');
        // Without a comma, left(-1) returns the whole text, so the comma test is what rejects the
        // command.
        const std::optional<int> a = number(args.left(comma));
        if (comma < 0 || !a)
            return bad;
        if (!database.contains(*a))
            return no("not in database");
        const std::optional<QByteArray> config = receivedLayout(args.mid(comma + 1));
        if (!config)
            return bad;
        // A malformed configuration returns before this line, which leaves the stored
        // configuration untouched.
        database[*a].config = *config;
        return ok();
    }
    if (w == "GETQNDRCFG")
        return args == "13" ? ok(settings) : bad;
    if (w == "SETQNDRCFG") {
        if (args.isEmpty())
            return bad;
        settings = args;
        return ok();
    }
    if (w == "BUSSCAN") {
        if (!args.isEmpty())
            return bad;
        // The bus's devices that are not in the database yet.
        scan.clear();
        // scan is rebuilt on each scan. Devices are matched to ballasts by random address alone,
        // and a bus device's short address plays no part.
        for (const DaliDevice& d : std::as_const(bus)) {
            const bool known =
                std::any_of(database.cbegin(), database.cend(), [&](const DaliBallast& b) { return b.random == d.random; });
            if (!known)
                scan.append(d);
        }
        return ok();
    }
    const QList<QByteArray> parts = args.split(',');
    if (w == "WINK") {
        const std::optional<int> a = number(args);
        if (!a || !database.contains(*a))
            return no("not in database");
        // The argument text is logged as sent, so "WINK 5" and "WINK 05" are recorded differently.
        winks.append("WINK " + args);
        return ok();
    }
    if (w == "WONK" || w == "MOVE2DB") {
        const std::optional<int> pos = number(parts.value(0));
        const std::optional<int> a = number(parts.value(1));
        // The first field is a position in scan and the second is a short address of at most 63;
        // MOVE2DB also needs a third field, the name.
        if (!pos || !a || parts.size() < (w == "WONK" ? 2 : 3) || *a > 63)
            return bad;
        if (*pos >= scan.size())
            return no("no such device");
        if (w == "WONK") {
            // WONK only logs the request; it neither checks whether the address is taken nor
            // changes scan.
            winks.append("WONK " + args);
            return ok();
        }
        if (database.contains(*a))
            return no("address taken");
        // The name is everything after the second comma and may itself contain commas: for
        // "0,12,Hall" it starts at offset 1 + 2 + 2 = 5.
        const QByteArray name = args.mid(parts[0].size() + parts[1].size() + 2);
        database.insert(*a, DaliBallast{scan.at(*pos).random, 0, name, freshConfig(name)});
        // Later scan positions shift down by one, so a position read earlier with GETSCAN may then
        // name a different device.
        scan.removeAt(*pos);
        return ok();
    }
    if (w == "CHGSA") {
        const std::optional<int> from = number(parts.value(0));
        const std::optional<int> to = number(parts.value(1));
        if (!from || !to || parts.size() != 2 || *to > 63)
            return bad;
        if (!database.contains(*from))
            return no("not in database");
        if (database.contains(*to))
            return no("address taken");
        // take moves the whole ballast, with its name and configuration, to the new address.
        database.insert(*to, database.take(*from));
        return ok();
    }
    if (w == "CHGNAME") {
        const std::optional<int> a = number(parts.value(0));
        if (!a || parts.size() < 2)
            return bad;
        if (!database.contains(*a))
            return no("not in database");
        // The name is the text after the first comma, including any further commas.
        database[*a].name = args.mid(parts[0].size() + 1);
        return ok();
    }
    if (w == "DELDB" || w == "DELALLDB") {
        QList<int> gone;
        if (w == "DELALLDB") {
            if (!args.isEmpty())
                return bad;
            gone = database.keys();
        } else {
            const std::optional<int> a = number(args);
            if (!a || !database.contains(*a))
                return no("not in database");
            gone = {*a};
        }
        // Their devices lose the address and are there to be taken again.
        for (int a : gone)
            scan.append({255, database.take(a).random});
        return ok();
    }
    return no("unknown command");
}

} // namespace orv::sim
