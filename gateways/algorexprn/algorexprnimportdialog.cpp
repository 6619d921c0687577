/*
 * Lets the user pick EP5 or EP7 exports, lists their points and imports the selected ones into the
 * form's points table. load rebuilds the list and m_entries together: one header row for each
 * readable file, then that file's points. Each list item is stamped with its index into m_entries,
 * and Importar_Puntos maps the selected items back through that index. The character set is taken
 * from the form at load time and used for both decoding and alignment.
 */
#include "gateways/algorexprn/algorexprnimportdialog.h"

#include "core/charset.h"
#include "core/importfile.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/algorexprn/algorexprnform.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importmergepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::algorexprn {

AlgorexImportDialog::AlgorexImportDialog(core::Services& services, AlgorexPrnForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_s(services),
      m_form(form)
{
    setWindowTitle(QStringLiteral("Import Algorex EP5 & EP7 files"));

    auto* files = new QGroupBox(QStringLiteral("Select the EP files to import:"), this);
    m_chooser = new ImportFileChooser(
        services, {QStringLiteral("*.txt"), QStringLiteral("Import"), QStringLiteral("Path"), services.app.programDir, true},
        files);
    cboTipo = new QComboBox(files);
    cboTipo->addItems({QStringLiteral("EP5"), QStringLiteral("EP7")});
    // Index 1 is EP7, the layout load uses unless index 0, EP5, is chosen.
    cboTipo->setCurrentIndex(1);
    cmdCargar = new QPushButton(QStringLiteral("Load"), files);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(m_chooser, 1);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("EP Type") + QStringLiteral(":"), files));
    typeRow->addWidget(cboTipo, 1);
    filesLayout->addLayout(typeRow);
    filesLayout->addWidget(cmdCargar);

    auto* points = new QGroupBox(QStringLiteral("Select the points to import:"), this);
    lvwPro = new QTreeWidget(points);
    lvwPro->setRootIsDecorated(false);
    lvwPro->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwPro->setHeaderLabels({QString(), QStringLiteral("Description"), QStringLiteral("Area"), QStringLiteral("Section"),
                             QStringLiteral("Zone"), QStringLiteral("Elem")});
    // Column 0 is hidden at zero width; its item data holds the row's index into m_entries.
    lvwPro->setColumnWidth(0, 0);
    lvwPro->setColumnWidth(1, 260);
    for (const int col : {2, 3, 4, 5})
        lvwPro->setColumnWidth(col, 55);
    m_merge = new ImportMergePanel(services, lvwPro, this, points);

    auto* pointsLayout = new QVBoxLayout(points);
    pointsLayout->addWidget(lvwPro, 1);
    pointsLayout->addLayout(m_merge->selectRow);
    pointsLayout->addLayout(m_merge->boxes);
    pointsLayout->addLayout(m_merge->buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(files, 2);
    layout->addWidget(points, 5);
    resize(880, 480);

    // The Load button and the chooser's own load request both run load, which starts the list over
    // each time.
    connect(cmdCargar, &QPushButton::clicked, this, &AlgorexImportDialog::load);
    connect(m_chooser, &ImportFileChooser::loadRequested, this, &AlgorexImportDialog::load);
    connect(m_merge->cmdImportar, &QPushButton::clicked, this, &AlgorexImportDialog::Importar_Puntos);
}

void AlgorexImportDialog::load()
{
    lvwPro->clear();
    m_entries.clear();
    // Read on each load, so a change of the form's character set shows only on the next load, not
    // on rows already listed.
    const int charSet = m_form.mCharSet;
    const EpLayout layout = cboTipo->currentIndex() == 0 ? EpLayout::EP5 : EpLayout::EP7;
    const Qt::Alignment align =
        core::charSet(charSet).rightToLeft ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    QList<QTreeWidgetItem*> rows;
    QList<core::ImportNotice> notices; // told once the list is shown
    for (const QString& name : m_chooser->selectedFiles()) {
        QFile file(QDir(m_chooser->folder()).filePath(name));
        // An unreadable file adds neither a header row nor an entry, which keeps items and
        // m_entries in step.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ImportEntry fileRow;
        fileRow.isFileRow = true;
        fileRow.descriptionText = name;
        m_entries.append(fileRow);
        rows.append(
            new QTreeWidgetItem(QStringList{QString(), QStringLiteral("<<") + name + QStringLiteral(">>\""), QStringLiteral(" "),
                                            QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}));
        core::ImportNotice notice(file.fileName());
        const QByteArray bytes = file.readAll();
        // The notice's report collects what readPoints notes about a cut-short last line; read
        // then gets the bytes and whether any point was found.
        const QList<ImportEntry> points = readPoints(bytes, layout, charSet, &notice.report());
        notice.read(bytes, !points.isEmpty(), core::LineEnds::CrOnly);
        notices.append(notice);
        for (const ImportEntry& p : points) {
            m_entries.append(p);
            // m_entries keeps the export's bytes as a cell stores them; only the shown text is
            // decoded with the character set.
            auto* row = new QTreeWidgetItem(QStringList{QString(), core::decodeCell(charSet, p.descriptionText)});
            for (int i = 0; i < 4; ++i)
                row->setText(2 + i, QString::number(p.addr[static_cast<std::size_t>(i)]));
            row->setTextAlignment(1, align);
            rows.append(row);
        }
    }
    // Item i and m_entries[i] were appended together, so i is stored on each item before the items
    // go into the tree.
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->setData(0, Qt::UserRole, i);
    lvwPro->addTopLevelItems(rows);
    // Notices appear only after every file has been listed.
    for (const core::ImportNotice& notice : notices)
        notice.show(m_s);
}

void AlgorexImportDialog::Importar_Puntos()
{
    QList<ImportEntry> selected;
    // Items are walked in list order, so imported points keep file order; selected header rows
    // come along as file rows.
    for (int i = 0; i < lvwPro->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwPro->topLevelItem(i);
        if (row->isSelected())
            selected.append(m_entries[row->data(0, Qt::UserRole).toInt()]);
    }
    // With nothing selected, nothing is imported and no notice appears.
    if (selected.isEmpty())
        return;
    AlgorexImportOptions options;
    options.assignAddress = m_merge->chkAssignAddress->isChecked();
    options.merge = m_merge->options();
    const AlgorexPoints& p = m_form.points();
    // New rows get "1-Element", the first E/S caption, "0-Ana" and the yes caption, in the table's
    // own texts.
    const AlgorexImportTexts texts{typeText(1), p.es(0), QStringLiteral("0-Ana"), p.siNo(1)};
    const core::ImportCounts counts = importPoints(m_form.grid(0).grid(), selected, options, texts);
    m_s.dialogs.notice(core::importText(counts), 2);
    // Only an import that added or updated rows marks the connection as changed.
    if (counts.added + counts.updated > 0)
        m_form.mHayCambiosConexion = true;
}

} // namespace orv::gw::algorexprn
