#include "bench/linear.h"
#include "bench/lonpoints.h"
#include "bench/widgetmain.h"
#include "core/services.h"
#include "gateways/lon/lonform.h"
#include "gateways/lon/lonsnvttable.h"
#include "gateways/mbus/mbusform.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// OK's checks, as a press on OK runs them before the save question (the loaded values' check, the
// type's validation, the gateway file's content the writer judges), the question answered No: on
// M-Bus projects of the extended version with 50, 200 and 500 meters in use, one measurement row
// each, and on LON projects with 32, 64 and 128 devices in use, one point each. Items are devices:
// what one more device costs stays the same from the smaller sizes to the larger, however many
// values the checks ask of the settings file. The instructions of one press are counted with
// callgrind's --toggle-collect='orv::gw::ConfigForm::cmdAceptar_Click*' (see README.md).
namespace {

using namespace orv;

// The device's 12-digit Neuron ID.
QByteArray neuronId(int n)
{
    return QByteArray::number(0x0001A2B30000LL + n, 16).toUpper().rightJustified(12, '0');
}

// A project in a temporary folder, under a program folder that holds the shipped language file:
// OK's boxes are worded as the user reads them, and no lookup stops to say a text is missing.
struct Project {
    QTemporaryDir program;
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    core::FixedClock clock{QDateTime::currentDateTime()};
    core::Services services{programInfo(program), dialogs, clock};

    explicit Project(const QString& type)
    {
        QFile::copy(QStringLiteral(ORVANTA_RESOURCES_DIR "/Orvanta.LNG"),
                    QDir(program.path()).filePath(QStringLiteral("Orvanta.LNG")));
        services.language.CargaIdioma(services.settings);
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        services.project.FicheroConfProyecto = type;
    }

    static core::AppInfo programInfo(const QTemporaryDir& folder)
    {
        core::AppInfo info;
        info.programDir = folder.path();
        return info;
    }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(QDir(dir.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};

struct MBusProject : Project {
    explicit MBusProject(int meters) : Project(QStringLiteral("MBus"))
    {
        QByteArray ini = "[MBus]\r\nUseSecondAdd=1\r\nMaquinas=" + QByteArray::number(meters) + "\r\n";
        QByteArray dat = "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\n"
                         "No.\tDev.\tCod\tReg\tSignal\tFormat\tAddMB\tI/O\tA/D\tActive\t\r\n"
                         "1\t0\t0-Error\t0\tError\t1-1 bit\t1\t0-Ent\t0-Ana\t1-Si\t\r\n";
        for (int n = 1; n <= meters; ++n) {
            const QByteArray m = "M" + QByteArray::number(n);
            ini += m + "-Activada=1\r\n" + m + "-Nombre=Heat meter of flat " + QByteArray::number(n) + "\r\n" + m
                   + "-Pri=" + QByteArray::number(n % 250 + 1) + "\r\n" + m + "-Add=" + QByteArray::number(10000000 + n)
                   + "-LSE-15-13\r\n" + m + "-NextTele=0\r\n";
            dat += QByteArray::number(n + 1) + '\t' + QByteArray::number(n) + "\t6-Medida\t1\tEnergy\t1-1 bit\t"
                   + QByteArray::number(n + 1) + "\t0-Ent\t0-Ana\t1-Si\t\r\n";
        }
        ini += "[MODBUS]\r\nGatewayVersion=B-Extended\r\n";
        write(QStringLiteral("MBus.ini"), ini);
        write(QStringLiteral("MBus.dat"), dat);
    }
};

struct LonProject : Project {
    explicit LonProject(int devices) : Project(QStringLiteral("LON"))
    {
        // The form reads the shipped SNVT table from the templates folder.
        services.project.PathTemplates = program.path();
        QFile::copy(QStringLiteral(ORVANTA_RESOURCES_DIR "/TemplatesMB/LON.snvt"),
                    QDir(program.path()).filePath(QStringLiteral("LON.snvt")));
        QByteArray ini = "[LON]\r\nNDevs=" + QByteArray::number(devices) + "\r\n";
        for (int n = 1; n <= devices; ++n) {
            const QByteArray d = "D" + QByteArray::number(n);
            ini += d + "-On=1\r\n" + d + "-NId=" + neuronId(n) + "\r\n" + d + "-Nm=Room unit " + QByteArray::number(n) + "\r\n";
        }
        ini += "[MODBUS]\r\nGatewayVersion=B-Extended\r\n";
        write(QStringLiteral("LON.ini"), ini);
        // The error rows of the devices, then a temperature of each.
        writeLonPoints(services, devices, 2 * devices + 1);
    }
};

// OK pressed on `form` again and again, its question answered No: the run fails where a check
// refuses the project (the question never comes) or where OK saved.
void pressOk(benchmark::State& state, gw::ConfigForm& form, core::ScriptedDialogs& dialogs, const QString& question)
{
    form.show();
    if (!dialogs.shown.empty()) {
        state.SkipWithError(("the form opened with a box: " + dialogs.shown.front().text).toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        dialogs.shown.clear();
        form.cmdAceptar()->click(); // nothing answered: the question's default, No
        if (dialogs.shown.size() != 1 || dialogs.shown.front().text != question) {
            state.SkipWithError(
                ("OK did not reach its question: " + dialogs.texts().join(QStringLiteral(" | "))).toStdString().c_str());
            return;
        }
    }
    bench::finish(state);
}

void BM_OkChecksMBus(benchmark::State& state)
{
    MBusProject p(static_cast<int>(state.range(0)));
    gw::mbus::MBusForm form(p.services);
    pressOk(state, form, p.dialogs, p.services.Traduce(form.okQuestionKey));
}
BENCHMARK(BM_OkChecksMBus)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_OkChecksLon(benchmark::State& state)
{
    LonProject p(static_cast<int>(state.range(0)));
    gw::lon::LonForm form(p.services, std::make_shared<gw::lon::SnvtTable>());
    pressOk(state, form, p.dialogs, p.services.Traduce(form.okQuestionKey));
}
BENCHMARK(BM_OkChecksLon)->Arg(32)->Arg(64)->Arg(128)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
