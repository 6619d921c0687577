#include "core/datafile.h"
#include "core/framebytes.h"
#include "core/inifile.h"
#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/registry.h"
#include "formfixture.h"
#include "okrefusal.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>

// Every key a type's settings load or its gateway-file writer reads, shown by a field or not, set
// in turn to a negative time, to a number beyond a byte and to one beyond 16 bits (a port also
// beyond 65535), and OK pressed on a valid project. Each case gives one box with the folder as it
// was, or passes OK with a content whose fields hold what the gateway may take: nothing read
// through a sign, nothing cut to its field, and the key's own field the value itself or the bound
// its writer brings it to. The keys are those the code asks for, as it asks for them.
namespace {

using orv::test::DataRows;
using orv::test::SettingsKey;
using orv::test::TestEnv;

struct SweepProject {
    const char* name;
    int type;
    std::vector<SettingsKey> keys; // what makes the template project one with something to write
    DataRows data = {};
};

// The keys of a project dealt over `shards` suites, so that a type with hundreds of keys (one
// set per unit or zone) sweeps side by side: this suite takes every `shards`-th key from `shard`.
struct Sweep {
    const SweepProject* project;
    int shard;
    int shards;
};

// Values the gateway takes with their sign, as the type writes them: a number the key holds that
// goes into the file negative is refused everywhere else.
struct SignedByType {
    int type;
    const char* keys; // a pattern of the keys
    const char* why;
};
const SignedByType kSigned[] = {
    {92, "^(OCS|OHS|UCS|UHS)$", "set points: signed temperatures"},
    {63, "^C\\d+S\\d$", "a category's status value: a signed Modbus value, -1 ignores the pair"},
    {39, "^D\\d+-Port$", "an idle controller's port is kept as it stands; a polled one's is refused"},
};

bool signedByType(int type, const QString& key)
{
    for (const SignedByType& s : kSigned) {
        if (s.type == type && QRegularExpression(QString::fromLatin1(s.keys)).match(key).hasMatch())
            return true;
    }
    return false;
}

struct Key {
    QString section;
    QString key;
};

// What OK did with a case: refused it in one box, or took it (the content it would write).
struct Outcome {
    bool refused = false;
    QString box;
    std::optional<orv::core::FrameBytes> content;
};

std::int64_t valueOf(const QByteArray& bytes, const orv::core::WrittenField& f)
{
    std::uint64_t u = 0;
    for (int i = f.width - 1; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(bytes[f.at + i]);
    if (f.isSigned && f.width < 8 && (u >> (8 * f.width - 1)) != 0)
        return static_cast<std::int64_t>(u) - (std::int64_t{1} << (8 * f.width));
    return static_cast<std::int64_t>(u);
}

// The numbers a field holds, each with how often.
std::map<std::int64_t, int> fieldValues(const orv::core::FrameBytes& content)
{
    std::map<std::int64_t, int> values;
    for (const orv::core::WrittenField& f : content.written())
        ++values[valueOf(content.bytes(), f)];
    return values;
}

// The factors by which a writer turns a stored number into its field's (minutes to seconds,
// seconds to milliseconds, tenths).
constexpr std::int64_t kScales[] = {1, 10, 60, 1000};

// `t` as a field of `f`'s width takes it when cut to its bytes, where that is another number.
std::optional<std::int64_t> cut(std::int64_t t, const orv::core::WrittenField& f)
{
    const int bits = 8 * f.width;
    const std::int64_t lo = f.isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t hi = f.isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
    if (t >= lo && t <= hi)
        return std::nullopt;
    std::int64_t c = t & ((std::int64_t{1} << bits) - 1);
    if (f.isSigned && c > hi)
        c -= std::int64_t{1} << bits;
    return c;
}

void PrintTo(const Sweep& s, std::ostream* os)
{
    *os << s.project->name << " keys " << s.shard << " of every " << s.shards;
}

// Puts the project's files back as they were.
void restore(const QString& folder, const QMap<QString, QByteArray>& files)
{
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        QFile::remove(f.filePath());
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        orv::test::writeAll(QDir(folder).filePath(it.key()), it.value());
}

class KeySweep : public ::testing::TestWithParam<Sweep> {
protected:
    TestEnv env;
    QString folder;
    QMap<QString, QByteArray> start; // the valid project's files
    QString okQuestion;

    void makeProject(const SweepProject& p)
    {
        folder = env.path(QStringLiteral("p"));
        QDir().mkpath(folder);
        ASSERT_TRUE(orv::test::newProject(env, p.type, folder));
        ASSERT_TRUE(orv::test::writeSettings(env, p.keys));
        if (!p.data.rows.isEmpty()) {
            const QString dat = QDir(folder).filePath(env.services().protocols.NombreProtocolo(p.type) + QStringLiteral(".dat"));
            orv::test::writeAll(dat, orv::test::readAll(dat) + p.data.rows);
        }
        start = orv::test::folderFiles(folder);
    }

    std::unique_ptr<orv::gw::ConfigForm> open(int type)
    {
        const auto table = orv::gw::gatewayTypes();
        const auto& row = *table.find(type);
        const bool alt =
            !row.altDataVersion.isEmpty() && orv::core::VersionDatosProtocolo(env.services(), type) == row.altDataVersion;
        std::unique_ptr<orv::gw::ConfigForm> form(dynamic_cast<orv::gw::ConfigForm*>(
            (alt ? row.createAltForm : row.createForm)(orv::shell::GatewayContext(env.services()))));
        // Never shown: the sweep opens some thousands, and OK judges the fields the same unshown.
        return form;
    }

    // OK with the save question answered No: one box that is not the question is a refusal; the
    // question alone means OK took every value, and the content is what it would write.
    Outcome pressOk(int type)
    {
        const QMap<QString, QByteArray> before = orv::test::folderFiles(folder);
        std::unique_ptr<orv::gw::ConfigForm> form = open(type);
        okQuestion = form->Traduce(form->okQuestionKey);
        env.dialogs.shown.clear();
        env.dialogs.answer(2);
        // OK holds the focus, as a click leaves it.
        form->cmdAceptar()->setFocus();
        form->cmdAceptar()->click();
        Outcome o;
        const QStringList boxes = env.dialogs.texts();
        EXPECT_EQ(boxes.size(), 1) << boxes.join(QStringLiteral(" | ")).toStdString();
        if (boxes.size() == 1 && boxes[0] != okQuestion) {
            o.refused = true;
            o.box = boxes[0];
        } else if (boxes.size() == 1) {
            o.content = form->okContent();
        }
        EXPECT_EQ(orv::test::folderFiles(folder), before) << "OK answered No, or refusing, changed the project";
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid.clear();
        return o;
    }

    // The keys the form's load, OK and the writer ask for, in the order first asked.
    QList<Key> keysRead(int type, orv::core::FrameBytes& baseline)
    {
        QList<Key> keys;
        QSet<QString> seen;
        const QString ini = QDir(folder).filePath(env.services().protocols.NombreProtocolo(type) + QStringLiteral(".ini"));
        env.services().settings.setProjectReadLog([&](const QString& section, const QString& key, const QString& def) {
            const QString folded = section.toLower() + QLatin1Char('\x01') + key.toLower();
            if (seen.contains(folded))
                return;
            seen.insert(folded);
            // A numeric key: its stored value, or the one taken without it, begins with a number.
            const QString value = orv::core::IniFile(ini).read(section, key, def);
            if (orv::core::numberTextFault(value) == orv::core::FieldFault::OutOfRange)
                keys.append({section, key});
        });
        const Outcome base = pressOk(type);
        env.services().settings.setProjectReadLog({});
        EXPECT_FALSE(base.refused) << base.box.toStdString();
        EXPECT_TRUE(base.content && !base.content->failed());
        if (base.content)
            baseline = *base.content;
        return keys;
    }
};

TEST_P(KeySweep, EveryKeyIsRefusedOrWrittenAsTheGatewayTakesIt)
{
    const SweepProject& p = *GetParam().project;
    makeProject(p);
    orv::core::FrameBytes baseline;
    const QList<Key> keys = keysRead(p.type, baseline);
    ASSERT_FALSE(keys.isEmpty());
    const std::map<std::int64_t, int> baseValues = fieldValues(baseline);

    for (qsizetype i = GetParam().shard; i < keys.size(); i += GetParam().shards) {
        const Key& k = keys[i];
        SCOPED_TRACE(QStringLiteral("[%1] %2").arg(k.section, k.key).toStdString());
        const bool isSigned = signedByType(p.type, k.key);
        std::vector<std::int64_t> values{300, 99999, -5};
        if (k.key.contains(QStringLiteral("port"), Qt::CaseInsensitive))
            values.push_back(70000);
        // The fields that hold 300 as the key's own (300 times a writer's factor): where the other
        // values are looked for.
        std::vector<std::pair<orv::core::WrittenField, std::int64_t>> own;
        bool refused300 = false;
        for (const std::int64_t v : values) {
            SCOPED_TRACE(v);
            restore(folder, start);
            ASSERT_TRUE(env.services().settings.EscribeIniProyecto(k.section, k.key, QString::number(v)));
            const Outcome o = pressOk(p.type);
            if (o.refused) {
                if (v == 300)
                    refused300 = true;
                continue;
            }
            if (!o.content)
                continue; // reported by pressOk
            const orv::core::FrameBytes& c = *o.content;
            ASSERT_FALSE(c.failed()) << "OK took what the writer refuses: " << c.failedFields().join(u',').toStdString();
            // A larger number than one refused cannot fit where it did not.
            EXPECT_FALSE(v > 300 && refused300) << "300 is refused, " << v << " taken: read as another number";
            // Nothing read through a sign, nothing cut to its field, wherever it lands. A key that
            // changes what the file holds (a unit, a device, a meter in use) brings records of its
            // own: there the value itself is looked for.
            const bool sameShape = c.size() == baseline.size();
            const std::map<std::int64_t, int> now = fieldValues(c);
            for (const orv::core::WrittenField& f : c.written()) {
                const std::int64_t n = valueOf(c.bytes(), f);
                if (sameShape ? n == valueOf(baseline.bytes(), f) : now.at(n) <= (baseValues.count(n) ? baseValues.at(n) : 0))
                    continue;
                const bool fromValue =
                    std::any_of(std::begin(kScales), std::end(kScales), [&](std::int64_t s) { return n == v * s; });
                if (n < 0 && (sameShape || fromValue)) {
                    EXPECT_TRUE(v < 0 && isSigned && fromValue) << "the field at " << f.at << " holds " << n << " with its sign";
                }
                for (const std::int64_t s : kScales) {
                    const std::optional<std::int64_t> wrapped = cut(v * s, f);
                    if (sameShape && wrapped && *wrapped == n)
                        ADD_FAILURE() << v * s << " cut to " << f.width << " bytes at " << f.at << ": " << n;
                }
            }
            if (!sameShape)
                continue;
            if (v == 300) {
                for (const orv::core::WrittenField& f : c.written()) {
                    const std::int64_t n = valueOf(c.bytes(), f);
                    for (const std::int64_t s : kScales) {
                        if (n == 300 * s && valueOf(baseline.bytes(), f) != n)
                            own.emplace_back(f, s);
                    }
                }
                continue;
            }
            // The key's own field holds the value itself or the bound its writer brings it to.
            for (const auto& [f, s] : own) {
                const std::int64_t n = valueOf(c.bytes(), f);
                if (v < 0)
                    EXPECT_TRUE((n >= 0 && n <= 300 * s) || (isSigned && n == v * s)) << "its field holds " << n;
                else
                    EXPECT_TRUE(n >= 300 * s && n <= v * s) << "its field holds " << n;
            }
        }
    }
}

const DataRows kMbusRow{"1\t0\t0-Error\t0\tError\t1-1 bit\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"};
const DataRows kCerberusRow{"3\t1502\tA\t1\t0002\tCall\t8\t0-Ent\t1-Dig\t1-Si\t\r\n"};
const DataRows kEdpRow{"3\t0-Data\t1\t12\t5\t5-D\t\tSmoke\t10\t2\t1\t\r\n"};
const DataRows kEsserRow{"7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n"};
const DataRows kFidelioRow{"2\t1-CheckIn1Out0\tRoom 101\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n"};
const DataRows kAlgorinetRow{"7\t21-Zone/Device\t1\t12\t-\tZone 12\t7\t2-E/S\t0-Ana\t1-Si\t\r\n"};
const DataRows kAlgorexRow{"2\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t1-Si\t\r\n"};
const DataRows kKnxPoint{"2\t1-Data\tLight\t1 - Switching (1 bit)\t1/1/1\t\t\tW\tT\t\t1-16 bits unsigned\t1\t\t1-RW\t1-Si\t\r\n"};
const DataRows kLonPoints{"1\t\t-2\t[Error hard]\t\t\t\t\t\t\t\t\tError hard\t1-16 bits unsigned\t100\t0-R\t1-Si\t\r\n"
                          "2\t1\t-1\t[Error]\t\t\t\t\t\t\t\t\tError\t1-16 bits unsigned\t101\t0-R\t1-Si\t\r\n"
                          "3\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n"};

const SweepProject kProjects[] = {
    {"Modbus", 5, {}},
    {"FourSlave", 82, {}},
    {"Knx", 47, {}, kKnxPoint},
    {"Lon", 60, {{"LON", "NDevs", "1"}, {"LON", "D1-On", "1"}, {"LON", "D1-NId", "0001A2B3C4D5"}}, kLonPoints},
    {"MBus", 22, {}, kMbusRow},
    {"CerberusW", 16, {}, {kCerberusRow.rows, true, nullptr}},
    {"CerberusPlain", 16, {}, {kCerberusRow.rows, false, "RUZ.1.0"}},
    {"Edp", 91, {}, kEdpRow},
    {"Esser", 30, {}, kEsserRow},
    {"Fidelio", 13, {}, kFidelioRow},
    {"Algorinet", 33, {}, kAlgorinetRow},
    {"AlgorexPrn", 63, {}, kAlgorexRow},
    {"Fc330a", 59, {}},
    {"Notifier", 35, {}},
    {"Ziton", 54, {}},
    {"Kilsen", 23, {}},
    {"Sia", 53, {}},
    {"G50", 39, {{"MitsubishiG50", "D1-Active", "1"}}},
    {"Mhi", 89, {{"MHI", "D1-Active", "1"}}},
    {"Samsung", 81, {{"Samsung", "D1-Active", "1"}}},
    {"SamNasa", 93, {{"SamNASA", "D1-Active", "1"}}},
    {"Lge", 94, {{"LGE", "D1-Active", "1"}}},
    {"Panasonic", 92, {{"Panasonic", "D1-Active", "1"}}},
    {"Iec", 80, {}},
    {"Atersa", 88, {{"Atersa", "D1-Active", "1"}}},
    {"Evse", 90, {}},
    {"Degd", 76, {}},
    {"Adam", 79, {}},
    {"Bacnet", 38, {{"Bacnet", "M1-Activada", "1"}}, {"1\t1\t0-Analog Input\t85-Present Value\tA\t-\t1\t7\t0-R\t1-Si\t\r\n"}},
};

// Every type with a gateway file has its project.
TEST(KeySweepProjects, CoverEveryTypeWithAGatewayFile)
{
    const auto table = orv::gw::gatewayTypes();
    for (const auto& row : table.rows()) {
        const bool swept =
            std::any_of(std::begin(kProjects), std::end(kProjects), [&](const SweepProject& p) { return p.type == row.number; });
        EXPECT_EQ(swept, !row.frames.empty()) << row.number;
    }
}

const SweepProject* project(const char* name)
{
    for (const SweepProject& p : kProjects) {
        if (QByteArray(p.name) == name)
            return &p;
    }
    return nullptr;
}

std::string sweepName(const ::testing::TestParamInfo<Sweep>& row)
{
    return row.param.project->name;
}

// One suite a type, or a share of a type's keys, so that they sweep side by side.
#define SWEEP(NAME, SHARD, SHARDS)                                                                                               \
    INSTANTIATE_TEST_SUITE_P(NAME##SHARD, KeySweep, ::testing::Values(Sweep{project(#NAME), SHARD, SHARDS}), sweepName)
SWEEP(Modbus, 0, 1);
SWEEP(FourSlave, 0, 1);
SWEEP(Knx, 0, 1);
SWEEP(Lon, 0, 1);
SWEEP(MBus, 0, 1);
SWEEP(CerberusW, 0, 1);
SWEEP(CerberusPlain, 0, 1);
SWEEP(Edp, 0, 1);
SWEEP(Esser, 0, 1);
SWEEP(Fidelio, 0, 1);
SWEEP(Algorinet, 0, 1);
SWEEP(AlgorexPrn, 0, 1);
SWEEP(Fc330a, 0, 1);
SWEEP(Notifier, 0, 1);
SWEEP(Ziton, 0, 1);
SWEEP(Kilsen, 0, 1);
SWEEP(Sia, 0, 3);
SWEEP(Sia, 1, 3);
SWEEP(Sia, 2, 3);
SWEEP(G50, 0, 1);
SWEEP(Mhi, 0, 2);
SWEEP(Mhi, 1, 2);
SWEEP(Samsung, 0, 3);
SWEEP(Samsung, 1, 3);
SWEEP(Samsung, 2, 3);
SWEEP(SamNasa, 0, 2);
SWEEP(SamNasa, 1, 2);
SWEEP(Lge, 0, 2);
SWEEP(Lge, 1, 2);
SWEEP(Panasonic, 0, 4);
SWEEP(Panasonic, 1, 4);
SWEEP(Panasonic, 2, 4);
SWEEP(Panasonic, 3, 4);
SWEEP(Iec, 0, 1);
SWEEP(Atersa, 0, 2);
SWEEP(Atersa, 1, 2);
SWEEP(Evse, 0, 1);
SWEEP(Degd, 0, 1);
SWEEP(Adam, 0, 1);
SWEEP(Bacnet, 0, 1);

} // namespace
