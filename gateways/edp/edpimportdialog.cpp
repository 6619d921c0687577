#include "gateways/edp/edpimportdialog.h"

#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importpointspanel.h"
#include "gateways/edp/edpform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::edp {

namespace {

constexpr int kItemRole = Qt::UserRole;

} // namespace

EdpImportDialog::EdpImportDialog(core::Services& services, EdpForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_s(services), m_form(form)
{
    setWindowTitle(QStringLiteral("Import EDP configuration files"));

    auto* files = new QGroupBox(QStringLiteral("Select the CSV files to import:"), this);
    m_chooser = new ImportFileChooser(services,
                                      {QStringLiteral("*.csv"), QStringLiteral("Import"), QStringLiteral("Path"),
                                       services.app.programDir, false},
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

    auto* points = new ImportPointsPanel(services,
                                         {QStringLiteral("Type"), QStringLiteral("P"), QStringLiteral("Z/C/L"),
                                          QStringLiteral("D"), QStringLiteral("Description"), QStringLiteral("Component")},
                                         {{"Panels", true}, {"Loops", true}, {"Zones", true}, {"Detectors", true},
                                          {"Controls", true}},
                                         this);
    m_points = points;
    QTreeWidget* lvwPro = points->lvwPro;
    lvwPro->header()->setSectionsClickable(true);
    lvwPro->header()->setSortIndicatorShown(true);
    for (const int col : {1, 2, 3, 4})
        lvwPro->setColumnWidth(col, 50);
    lvwPro->setColumnWidth(5, 200);
    chkIPanels = points->kindBoxes[0];
    chkILoops = points->kindBoxes[1];
    chkIZones = points->kindBoxes[2];
    chkIDetectors = points->kindBoxes[3];
    chkIOutputs = points->kindBoxes[4];
    points->cmdSelAll[0]->setToolTip(QStringLiteral("Select All"));
    points->cmdSelAll[1]->setToolTip(QStringLiteral("Unselect All"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(files, 2);
    layout->addWidget(points, 5);
    setFixedSize(880, 480);

    connect(cmdCargar, &QPushButton::clicked, this, &EdpImportDialog::LeeFicheroPuntos);
    connect(m_chooser, &ImportFileChooser::loadRequested, this, &EdpImportDialog::LeeFicheroPuntos);
    // Every click on a title reverses the order, whichever column it is.
    connect(lvwPro->header(), &QHeaderView::sectionClicked, this, [this, lvwPro](int col) {
        lvwPro->sortItems(col, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        m_descending = !m_descending;
    });
    connect(points->cmdImportar, &QPushButton::clicked, this, &EdpImportDialog::Importar_Puntos);
    connect(points->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void EdpImportDialog::LeeFicheroPuntos()
{
    m_points->lvwPro->clear();
    m_items.clear();
    const QStringList chosen = m_chooser->selectedFiles();
    if (chosen.isEmpty())
        return;
    QFile file(QDir(m_chooser->folder()).filePath(chosen.front()));
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_points->lvwPro->setToolTip(chosen.front());
    m_items = leePuntos(file.readAll());
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i) {
        const EdpItem& p = m_items[i];
        auto* row = new QTreeWidgetItem(
            QStringList{QString(), p.type, p.panel, p.zona, p.detector, p.description, p.component});
        for (const int col : {1, 2, 3, 4})
            row->setTextAlignment(col, Qt::AlignCenter);
        row->setData(0, kItemRole, i);
        rows.append(row);
    }
    m_points->lvwPro->addTopLevelItems(rows);
    if (!rows.isEmpty())
        m_points->lvwPro->setCurrentItem(rows.front(), 0, QItemSelectionModel::NoUpdate);
}

void EdpImportDialog::Importar_Puntos()
{
    if (!m_points->lvwPro->currentItem())
        return;
    EdpImportOptions options;
    options.all = m_points->chkIAll->isChecked();
    options.kinds = {chkIPanels->isChecked(), chkILoops->isChecked(), chkIOutputs->isChecked(),
                     chkIZones->isChecked(), chkIDetectors->isChecked()};
    options.assignAddress = m_points->chkAssignAddress->isChecked();
    options.merge = m_points->mergeOptions();
    QList<EdpItem> selected;
    for (int i = 0; i < m_points->lvwPro->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_points->lvwPro->topLevelItem(i);
        if (row->isSelected())
            selected.append(m_items[row->data(0, kItemRole).toInt()]);
    }
    const core::ImportCounts counts = importaPuntos(m_form.grid().grid(), selected, options, m_form.points().captions());
    m_s.dialogs.MuestraMsgBox(core::textoImportacion(counts), QString(), 2, 1, 1, m_s.Traduce(QStringLiteral("&Aceptar")));
    if (counts.added + counts.updated > 0)
        m_form.mHayCambiosConexion = true;
}

} // namespace orv::gw::edp
