/*
 * Builds a dialog with a CSV file chooser on the left and an ImportPointsPanel list on the right;
 * a subclass supplies the reading (readFile) and the merge (importa). LeeFicheroPuntos reads the
 * chosen file through readFile and fills the list, tagging each row with its position in what
 * readFile returned. Importar_Puntos gathers the panel's boxes and the tags of the selected rows,
 * hands them to importa, shows the counts and marks the form changed when points were added or
 * updated. Because the tags, not the row positions, identify the points, sorting the list by a
 * column does not break the mapping.
 */
#include "gateways/common/pointimportdialog.h"

#include "core/importfile.h"
#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/common/importfilechooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw {

namespace {

// Holds each row's index into readFile's result, stored on column 0 and read back by
// Importar_Puntos.
constexpr int kItemRole = Qt::UserRole;

QStringList titles(const std::vector<PointImportDialog::Column>& columns)
{
    QStringList out;
    for (const PointImportDialog::Column& c : columns)
        out << QString::fromLatin1(c.title);
    return out;
}

} // namespace

PointImportDialog::PointImportDialog(core::Services& services, ConfigForm& form, const QString& title,
                                     const std::vector<Column>& columns, const QList<ImportPointsPanel::Kind>& kinds,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_s(services),
      m_form(form)
{
    setWindowTitle(title);

    auto* files = new QGroupBox(QStringLiteral("Select the CSV files to import:"), this);
    m_chooser = new ImportFileChooser(
        services, {QStringLiteral("*.csv"), QStringLiteral("Import"), QStringLiteral("Path"), services.app.programDir, false},
        files);
    cboTipo = new QComboBox(files);
    cboTipo->addItem(QStringLiteral("csv"));
    cmdCargar = new QPushButton(QStringLiteral("Load"), files);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(m_chooser, 1);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("File Type") + QStringLiteral(":"), files));
    typeRow->addWidget(cboTipo, 1);
    filesLayout->addLayout(typeRow);
    filesLayout->addWidget(cmdCargar);

    m_points = new ImportPointsPanel(services, titles(columns), kinds, this);
    QTreeWidget* lvwPro = m_points->lvwPro;
    lvwPro->header()->setSectionsClickable(true);
    lvwPro->header()->setSortIndicatorShown(true);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Column i of `columns` becomes list column i + 1, because column 0 is the hidden one that
        // holds the row tag.
        const int col = static_cast<int>(i) + 1;
        if (columns[i].width > 0)
            lvwPro->setColumnWidth(col, columns[i].width);
        if (columns[i].centred)
            m_centred.append(col);
    }
    m_points->cmdSelAll[0]->setToolTip(QStringLiteral("Select All"));
    m_points->cmdSelAll[1]->setToolTip(QStringLiteral("Unselect All"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(files, 2);
    layout->addWidget(m_points, 5);
    setFixedSize(880, 480);

    connect(cmdCargar, &QPushButton::clicked, this, &PointImportDialog::LeeFicheroPuntos);
    connect(m_chooser, &ImportFileChooser::loadRequested, this, &PointImportDialog::LeeFicheroPuntos);
    // Every click on a title reverses the order, whichever column it is.
    connect(lvwPro->header(), &QHeaderView::sectionClicked, this, [this, lvwPro](int col) {
        // m_descending starts false, so the first click on any title sorts ascending.
        lvwPro->sortItems(col, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        m_descending = !m_descending;
    });
    connect(m_points->cmdImportar, &QPushButton::clicked, this, &PointImportDialog::Importar_Puntos);
    connect(m_points->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void PointImportDialog::LeeFicheroPuntos()
{
    QTreeWidget* lvwPro = m_points->lvwPro;
    lvwPro->clear();
    // readFile runs with no bytes and no report before anything else, so it has been called even
    // when no file is chosen or the file does not open.
    readFile({}, nullptr);
    const QStringList chosen = m_chooser->selectedFiles();
    if (chosen.isEmpty())
        return;
    QFile file(QDir(m_chooser->folder()).filePath(chosen.front()));
    if (!file.open(QIODevice::ReadOnly))
        return;
    lvwPro->setToolTip(chosen.front());
    core::ImportNotice notice(file.fileName());
    const QByteArray bytes = file.readAll();
    // Whether anything was read is passed to the notice together with the raw bytes.
    const QList<QStringList> cells = readFile(bytes, &notice.report());
    notice.read(bytes, !cells.isEmpty());
    // Nothing readable: only the notice is shown, and the list stays empty.
    if (cells.isEmpty()) {
        notice.show(m_s);
        return;
    }
    QList<QTreeWidgetItem*> rows;
    rows.reserve(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        // The leading empty cell fills the hidden column 0.
        auto* row = new QTreeWidgetItem(QStringList{QString()} + cells[i]);
        for (const int col : m_centred)
            row->setTextAlignment(col, Qt::AlignCenter);
        row->setData(0, kItemRole, i);
        rows.append(row);
    }
    lvwPro->addTopLevelItems(rows);
    if (!rows.isEmpty())
        lvwPro->setCurrentItem(rows.front(), 0, QItemSelectionModel::NoUpdate);
    notice.show(m_s);
}

void PointImportDialog::Importar_Puntos()
{
    QTreeWidget* lvwPro = m_points->lvwPro;
    // An empty list has no current item and returns here; when nothingWithoutSelection is set, a
    // list with no selection returns too.
    if (!lvwPro->currentItem() || (nothingWithoutSelection && lvwPro->selectedItems().isEmpty()))
        return;
    PointImportOptions options;
    options.all = m_points->chkIAll->isChecked();
    for (const QCheckBox* b : m_points->kindBoxes)
        options.kinds.push_back(b->isChecked());
    options.assignAddress = m_points->chkAssignAddress->isChecked();
    options.merge = m_points->mergeOptions();
    QList<int> selected;
    // Rows are visited in their displayed order, and the tags map each one back to its position in
    // readFile's result.
    for (int i = 0; i < lvwPro->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwPro->topLevelItem(i);
        if (row->isSelected())
            selected.append(row->data(0, kItemRole).toInt());
    }
    const core::ImportCounts counts = importa(selected, options);
    m_s.dialogs.notice(core::importText(counts), 2);
    // A merge that adds or updates nothing leaves the form's change flag as it was.
    if (counts.added + counts.updated > 0)
        m_form.mHayCambiosConexion = true;
}

} // namespace orv::gw
