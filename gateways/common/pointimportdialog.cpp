#include "gateways/common/pointimportdialog.h"

#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/common/importfilechooser.h"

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

namespace orv::gw {

namespace {

constexpr int kItemRole = Qt::UserRole;

} // namespace

PointImportDialog::PointImportDialog(core::Services& services, ConfigForm& form, const QString& title,
                                     const std::vector<Column>& columns, const QStringList& kinds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_s(services), m_form(form)
{
    setWindowTitle(title);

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

    auto* points = new QGroupBox(QStringLiteral("Select the points to import:"), this);
    lvwPro = new QTreeWidget(points);
    lvwPro->setRootIsDecorated(false);
    lvwPro->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QStringList titles{QString()};
    for (const Column& c : columns)
        titles << QString::fromLatin1(c.title);
    lvwPro->setHeaderLabels(titles);
    lvwPro->header()->setSectionsClickable(true);
    lvwPro->header()->setSortIndicatorShown(true);
    lvwPro->setColumnWidth(0, 0);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        lvwPro->setColumnWidth(static_cast<int>(i) + 1, columns[i].width);
        if (columns[i].centred)
            m_centred.append(static_cast<int>(i) + 1);
    }
    const auto box = [points](const QString& caption, bool checked) {
        auto* b = new QCheckBox(caption, points);
        b->setChecked(checked);
        return b;
    };
    chkIAll = box(QStringLiteral("All"), false);
    for (const QString& kind : kinds)
        kindBoxes.push_back(box(kind, true));
    chkAssignAddress = box(QStringLiteral("Assign Address ModBus"), true);
    chkAll = box(QStringLiteral("Add all the points"), false);
    chkNoExist = box(QStringLiteral("Add only the new points"), true);
    chkUpdate = box(QStringLiteral("Update description of actual points"), true);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("+") : QStringLiteral("-"), points);
        b->setToolTip(i == 0 ? QStringLiteral("Select All") : QStringLiteral("Unselect All"));
        b->setFixedWidth(28);
        cmdSelAll[static_cast<std::size_t>(i)] = b;
    }
    cmdImportar = new QPushButton(QStringLiteral("Import"), points);
    cmdSalir = new QPushButton(m_s.Traduce(QStringLiteral("&Salir")), points);

    auto* kindsLayout = new QVBoxLayout;
    kindsLayout->addWidget(chkIAll);
    for (QCheckBox* b : kindBoxes)
        kindsLayout->addWidget(b);
    auto* modes = new QVBoxLayout;
    for (QCheckBox* b : {chkAssignAddress, chkAll, chkNoExist, chkUpdate})
        modes->addWidget(b);
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(cmdSelAll[0]);
    selectRow->addWidget(cmdSelAll[1]);
    selectRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImportar);
    buttons->addWidget(cmdSalir);
    auto* pointsLayout = new QGridLayout(points);
    pointsLayout->addWidget(lvwPro, 0, 0, 1, 2);
    pointsLayout->addLayout(selectRow, 1, 0, 1, 2);
    pointsLayout->addLayout(kindsLayout, 2, 0);
    pointsLayout->addLayout(modes, 2, 1);
    pointsLayout->addLayout(buttons, 3, 0, 1, 2);
    pointsLayout->setRowStretch(0, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(files, 2);
    layout->addWidget(points, 5);
    setFixedSize(880, 480);

    connect(cmdCargar, &QPushButton::clicked, this, &PointImportDialog::LeeFicheroPuntos);
    connect(m_chooser, &ImportFileChooser::loadRequested, this, &PointImportDialog::LeeFicheroPuntos);
    connect(cmdSelAll[0], &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(cmdSelAll[1], &QPushButton::clicked, this, [this] { selectAll(false); });
    // Every click on a title reverses the order, whichever column it is.
    connect(lvwPro->header(), &QHeaderView::sectionClicked, this, [this](int col) {
        lvwPro->sortItems(col, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        m_descending = !m_descending;
    });
    connect(chkIAll, &QCheckBox::toggled, this, [this](bool all) {
        for (QCheckBox* b : kindBoxes)
            b->setEnabled(!all);
    });
    connect(chkAll, &QCheckBox::toggled, this, [this](bool all) {
        chkNoExist->setEnabled(!all);
        chkUpdate->setEnabled(!all);
    });
    connect(cmdImportar, &QPushButton::clicked, this, &PointImportDialog::Importar_Puntos);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void PointImportDialog::selectAll(bool select)
{
    if (select)
        lvwPro->selectAll();
    else
        lvwPro->clearSelection();
    lvwPro->setFocus();
}

void PointImportDialog::LeeFicheroPuntos()
{
    lvwPro->clear();
    const QStringList chosen = m_chooser->selectedFiles();
    if (chosen.isEmpty()) {
        leeFichero({});
        return;
    }
    QFile file(QDir(m_chooser->folder()).filePath(chosen.front()));
    if (!file.open(QIODevice::ReadOnly)) {
        leeFichero({});
        return;
    }
    lvwPro->setToolTip(chosen.front());
    const QList<QStringList> cells = leeFichero(file.readAll());
    QList<QTreeWidgetItem*> rows;
    rows.reserve(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        auto* row = new QTreeWidgetItem(QStringList{QString()} + cells[i]);
        for (int col = 1; col < lvwPro->columnCount(); ++col) {
            if (m_centred.contains(col))
                row->setTextAlignment(col, Qt::AlignCenter);
        }
        row->setData(0, kItemRole, i);
        rows.append(row);
    }
    lvwPro->addTopLevelItems(rows);
    if (!rows.isEmpty())
        lvwPro->setCurrentItem(rows.front(), 0, QItemSelectionModel::NoUpdate);
}

void PointImportDialog::Importar_Puntos()
{
    if (!lvwPro->currentItem())
        return;
    PointImportOptions options;
    options.all = chkIAll->isChecked();
    for (const QCheckBox* b : kindBoxes)
        options.kinds.push_back(b->isChecked());
    options.assignAddress = chkAssignAddress->isChecked();
    options.merge = {chkAll->isChecked(), chkNoExist->isChecked(), chkUpdate->isChecked()};
    QList<int> selected;
    for (int i = 0; i < lvwPro->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwPro->topLevelItem(i);
        if (row->isSelected())
            selected.append(row->data(0, kItemRole).toInt());
    }
    const core::ImportCounts counts = importa(selected, options);
    m_s.dialogs.MuestraMsgBox(core::textoImportacion(counts), QString(), 2, 1, 1, m_s.Traduce(QStringLiteral("&Aceptar")));
    if (counts.added + counts.updated > 0)
        m_form.mHayCambiosConexion = true;
}

} // namespace orv::gw
