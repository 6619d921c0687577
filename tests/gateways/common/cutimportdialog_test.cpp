/*
 * Checks how four import dialogs handle the end of an export file. Each case writes a file into
 * the "exports" folder of a fresh test environment. load() writes the matching form data file into
 * the project folder, builds the form and its import dialog, picks the file through the dialog's
 * chooser and presses the load button, then collects column 1 of the dialog's list. The test
 * compares that list and the boxes the environment recorded: none for a clean end, or exactly one
 * that names the file, gives the first line not read and, for unreadable files, says the file
 * holds no point.
 */
#include "core/services.h"
#include "gateways/algorexprn/algorexprnform.h"
#include "gateways/algorexprn/algorexprnimportdialog.h"
#include "gateways/cerberus/cerberuscc11importdialog.h"
#include "gateways/cerberus/cerberusform.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importpointspanel.h"
#include "gateways/edp/edpform.h"
#include "gateways/edp/edpimportdialog.h"
#include "gateways/esser/esserform.h"
#include "gateways/esser/esserimportdialog.h"
#include "reportedlines.h"
#include "testenv.h"

#include <QDir>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A CC11 line of 14 fields, each in double quotes.
QByteArray cc11(const char* adf)
{
    // Field 4 holds 1601, which is the value every CC11 case expects in the list; the last field
    // closes with `"Hall"`, which the cut cases chop into.
    return QByteArray("\"u\";\"u\";\"u\";\"1601\";\"u\";\"u\";\"ZONE\";\"Z\";\"Floor\";\"B\";\"") + adf
           + "\";\"u\";\"u\";\"Hall\"";
}

// The order of the enumerators indexes dataFiles in load(), so a new importer needs a row at the
// same position there.
enum class Importer { Cc11, Esser, Edp, Algorex };

// Loads `file` of the folder "exports" in the type's import dialog over its form, as the user
// does; the first column of what the list then shows.
QStringList load(test::TestEnv& env, Importer importer, const QString& file)
{
    core::Services& s = env.services();
    const QString folder = env.path(QStringLiteral("exports"));
    QStringList listed;
    // Generic so that one body drives all four dialog types. The folder must be set before the
    // file is selected, and the list is read only after the load click has filled it.
    const auto run = [&](auto& dialog, QTreeWidget* list) {
        EXPECT_TRUE(dialog.chooser()->setFolder(folder));
        dialog.chooser()->selectFiles({file});
        // Pressing the button runs the dialog's own load path, the same one the user triggers.
        dialog.cmdCargar->click();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            listed << list->topLevelItem(i)->text(1);
    };
    // The form's data file, with its title row alone.
    static const char* const dataFiles[][2] = {
        {"CerberusMK7022.dat", "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\ntitles\t\r\n"},
        {"Esser.dat", "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"},
        {"EDP.dat", "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"},
        {"AlgorexPrn.dat", "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"},
    };
    // Picks the data file row by the enumerator's position: for example, Edp is 2, which gives
    // EDP.dat with its CAMPOS=11 header.
    const auto& data = dataFiles[static_cast<int>(importer)];
    test::writeAll(QDir(s.project.PathProyecto).filePath(QString::fromLatin1(data[0])), data[1]);
    // The identifier side table is written for every importer, holding only its title row.
    test::writeAll(QDir(s.project.PathProyecto).filePath(QStringLiteral("AlgorexPrn.ids")), "title\r\n");
    switch (importer) {
    case Importer::Cc11: {
        // The W variant goes with the RUZ.2.0 version line of the CerberusMK7022.dat row written
        // above.
        gw::cerberus::CerberusForm form(s, gw::cerberus::Variant::W);
        gw::cerberus::Cc11ImportDialog dialog(s, form);
        run(dialog, dialog.points()->lvwPro);
        break;
    }
    case Importer::Esser: {
        gw::esser::EsserForm form(s);
        gw::esser::EsserImportDialog dialog(s, form);
        run(dialog, dialog.points()->lvwPro);
        break;
    }
    case Importer::Edp: {
        gw::edp::EdpForm form(s);
        gw::edp::EdpImportDialog dialog(s, form);
        run(dialog, dialog.points()->lvwPro);
        break;
    }
    case Importer::Algorex: {
        gw::algorexprn::AlgorexPrnForm form(s);
        gw::algorexprn::AlgorexImportDialog dialog(s, form);
        // This dialog exposes its list directly rather than through points().
        run(dialog, dialog.lvwPro);
        break;
    }
    }
    return listed;
}

// How an export ends. A last line without its line end that holds a whole point is listed as if
// a line end closed it. One cut inside a field, or one that is no point, is told in one box once
// the list is shown, and lists nothing; the lines before it are listed as ever. An export that
// ends cleanly, whatever blanks, tabs or end-of-file byte follow its last line end, tells
// nothing; one of which no line could be read tells them all in one box.
TEST(ImportEndings, AWholeLastLineIsListedAndACutOneIsToldOnce)
{
    // told defaults to 1 because a cut or stray line is one line. Only the garbage rows raise it,
    // to 5, or to 4 when lone CRs also end lines.
    struct Case {
        const char* name;
        Importer importer;
        QByteArray bytes;
        QStringList listed;   // the list's first column
        int cutLine;          // the first line told; 0: no box
        int told = 1;         // the lines told
        bool noPoint = false; // the box says the file holds no point
    };
    // Lines 1, 2, 4, 5 and 7 hold bytes of no export, 3 and 6 nothing; where CR alone ends lines,
    // lines 4 and 5 are one.
    const QByteArray garbage("\x7f"
                             "ELF\x02\x01\x01\0\0\r\n\x03\x04\x05\r\n\r\n\xff\xfe\n\x01\r\n  \r\n\x10\x11",
                             30);
    const Case cases[] = {
        {"a CC11 file cut inside its last field",
         Importer::Cc11,
         cc11("0001") + "\r\n" + cc11("0002").chopped(3),
         {QStringLiteral("1601")},
         2},
        {"a CC11 file whose whole last line has no line end",
         Importer::Cc11,
         cc11("0001") + "\r\n\r\n" + cc11("0002"),
         {QStringLiteral("1601"), QStringLiteral("1601")},
         0},
        {"a CC11 last line cut in a field after the 14th",
         Importer::Cc11,
         cc11("0001") + "\r\n" + cc11("0002") + ";\"Lo",
         {QStringLiteral("1601"), QStringLiteral("1601")},
         0},
        {"a CC11 last line cut right after field 13",
         Importer::Cc11,
         cc11("0001") + "\r\n" + cc11("0002").chopped(6),
         {QStringLiteral("1601")},
         2},
        {"a CC11 last line cut inside field 13",
         Importer::Cc11,
         cc11("0001") + "\r\n" + cc11("0002").chopped(8),
         {QStringLiteral("1601")},
         2},
        {"a whole CC11 file",
         Importer::Cc11,
         cc11("0001") + "\r\n" + cc11("0002") + "\r\n",
         {QStringLiteral("1601"), QStringLiteral("1601")},
         0},
        {"an Esser export whose last line is cut: no detector 0",
         Importer::Esser,
         "Zn;Hall;G/4\r\nDet;Smoke;M/4/",
         {QStringLiteral("1-Z")},
         2},
        {"an Esser export whose last zone is cut before its number: no zone 0",
         Importer::Esser,
         "Det;Smoke;M/4/5\r\nZn;Hall;G/ ",
         {QStringLiteral("0-D")},
         2},
        {"an Esser export whose whole last line has no line end",
         Importer::Esser,
         "Zn;Hall;G/4\r\nDet;Smoke;M/4/5",
         {QStringLiteral("1-Z"), QStringLiteral("0-D")},
         0},
        {"an Esser last line cut after its address",
         Importer::Esser,
         "Zn;Hall;G/4\r\nCtl;Siren;S/2;Lo",
         {QStringLiteral("1-Z"), QStringLiteral("2-C")},
         0},
        {"an EDP export cut after empty lines", Importer::Edp, "Comp;Panel;Z/1\n\n\nDet;Smoke;M/12/", {QStringLiteral("1-P")}, 4},
        {"an EDP export whose whole last line has no line end, after empty lines",
         Importer::Edp,
         "Comp;Panel;Z/1\n\n\nDet;Smoke;M/12/3",
         {QStringLiteral("1-P"), QStringLiteral("5-D")},
         0},
        {"an EDP export whose last panel line is cut before its number",
         Importer::Edp,
         "Comp;Panel;Z/1\r\nComp;Panel;Z/",
         {QStringLiteral("1-P")},
         2},
        {"an EDP export whose last line a CR ends",
         Importer::Edp,
         "Comp;Panel;Z/1\r\nDet;Smoke;M/12/3\r",
         {QStringLiteral("1-P"), QStringLiteral("5-D")},
         0},
        {"an EP7 export cut inside its last point",
         Importer::Algorex,
         "001.002.003\tHall\tx\r\n001.002.003.004\ty\r\n001.002.003.00",
         {QStringLiteral("<<e.txt>>\""), QStringLiteral("Hall")},
         3},
        {"an EP7 export whose whole last point has no line end",
         Importer::Algorex,
         "001.002.003\tHall\tx\r\n001.002.003.004\ty\r\n001.002.003.005\t",
         {QStringLiteral("<<e.txt>>\""), QStringLiteral("Hall"), QStringLiteral("Hall")},
         0},
        {"an EP7 export whose last line, a description, has no line end: no point",
         Importer::Algorex,
         "001.002.003\tHall\tx\r\n001.002.003.004\ty\r\n001.002.004\tStore",
         {QStringLiteral("<<e.txt>>\""), QStringLiteral("Hall")},
         3},
        {"a CC11 file with the end-of-file byte after its last CR LF",
         Importer::Cc11,
         cc11("0001") + "\r\n" + cc11("0002") + "\r\n\x1A",
         {QStringLiteral("1601"), QStringLiteral("1601")},
         0},
        {"an Esser export with a tab after its last line end",
         Importer::Esser,
         "Zn;Hall;G/4\r\nDet;Smoke;M/4/5\r\n\t",
         {QStringLiteral("1-Z"), QStringLiteral("0-D")},
         0},
        {"an EDP export with blanks, a tab and 0x1A after its last line end",
         Importer::Edp,
         "Comp;Panel;Z/1\r\nDet;Smoke;M/12/3\r\n \t \x1A",
         {QStringLiteral("1-P"), QStringLiteral("5-D")},
         0},
        {"an EP7 export with a lone LF, which ends no line",
         Importer::Algorex,
         "001.002.003\tHall\tx\r\n001.002.003.004\ty\n001.002.003.005\ty\r\n\x1A",
         {QStringLiteral("<<e.txt>>\""), QStringLiteral("Hall")},
         0},
        {"a garbage CC11 file: every line told in one box", Importer::Cc11, garbage, {}, 1, 5, true},
        {"a garbage Esser file", Importer::Esser, garbage, {}, 1, 5, true},
        {"a garbage EDP file", Importer::Edp, garbage, {}, 1, 5, true},
        {"a garbage EP7 file, its lines ended at CR alone",
         Importer::Algorex,
         garbage,
         {QStringLiteral("<<e.txt>>\"")},
         1,
         4,
         true},
    };
    // Each case gets its own TestEnv, so neither files nor recorded boxes carry over from one case
    // to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        QDir(env.dir()).mkpath(QStringLiteral("proj"));
        QDir(env.dir()).mkpath(QStringLiteral("exports"));
        // The project path must be set before load(), which writes the form's data files into it.
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        // CC11 and EP7 exports are named e.txt and the others e.csv; the AlgorexPrn cases expect
        // the list to show this name in its first row.
        const QString name =
            c.importer == Importer::Algorex || c.importer == Importer::Cc11 ? QStringLiteral("e.txt") : QStringLiteral("e.csv");
        test::writeAll(env.path(QStringLiteral("exports/") + name), c.bytes);
        QStringList expected = c.listed;
        // The CC11 list opens with a heading row whose column 1 is a single blank.
        if (c.importer == Importer::Cc11)
            expected.prepend(QStringLiteral(" ")); // the file's heading
        EXPECT_EQ(load(env, c.importer, name), expected);
        // A cutLine of 0 means the export ends cleanly, so no box of any kind may appear.
        if (c.cutLine == 0) {
            EXPECT_EQ(env.dialogs.texts(), QStringList());
            continue;
        }
        // ASSERT rather than EXPECT, because shown[0] is read below; on failure the message joins
        // all box texts with '|'.
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
        // Expects exactly one damaged-file box, whose count matches told: for example, 5 for the
        // garbage CC11 file.
        EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown), std::vector<int>{c.told});
        const QString& text = env.dialogs.shown[0].text;
        // The box shows the path with native separators, so the expected path is converted the
        // same way before the search.
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(env.path(QStringLiteral("exports/") + name)))) << text.toStdString();
        // The line number follows the translated label directly and is closed by ": ", as in label
        // + "2: " for the cut CC11 cases.
        EXPECT_TRUE(text.contains(env.services().Traduce(QStringLiteral("PrimeraLineaNoLeida")) + QString::number(c.cutLine)
                                  + QStringLiteral(": ")))
            << text.toStdString();
        // Only the garbage cases set noPoint, so only their box ends with a CR and the translated
        // no-points text.
        EXPECT_EQ(text.endsWith(u'\r' + env.services().Traduce(QStringLiteral("FicheroSinPuntos"))), c.noPoint)
            << text.toStdString();
    }
}

} // namespace
