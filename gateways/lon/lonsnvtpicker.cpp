/*
 * A dialog that lists the SNVT names of a shared SnvtTable and hands the chosen row's 1-based
 * table index to a SnvtLink. The owner calls SNVTLink_Muestra first to set the target and
 * preselect a name. OK, or a double click on a selected row, runs acceptChoice, which passes the
 * stored index and then accepts. The list is filled only while it is empty, so it keeps the rows
 * of its first filling.
 */
#include "gateways/lon/lonsnvtpicker.h"

#include "core/text.h"
#include "core/twips.h"
#include "gateways/lon/lonsnvttable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::lon {

// A tool window with only a title bar; m_table is a reference, so the table must outlive the
// picker.
SnvtPicker::SnvtPicker(const SnvtTable& table, const QString& aceptar, const QString& cancelar, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_table(table)
{
    setWindowTitle(QStringLiteral("  SNVTs"));
    lvwPro = new QTreeWidget(this);
    lvwPro->setRootIsDecorated(false);
    lvwPro->setHeaderLabels({QStringLiteral("SNVT name"), QStringLiteral("Index")});
    lvwPro->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwPro->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    cmdAceptar = new QPushButton(aceptar, this);
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(cancelar, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwPro);
    layout->addLayout(buttons);
    resize(core::twipsToPixels(5325), core::twipsToPixels(6885));

    connect(cmdAceptar, &QPushButton::clicked, this, &SnvtPicker::acceptChoice);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click accepts only when the clicked row is the selected one.
    connect(lvwPro, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && item->isSelected())
            acceptChoice();
    });
}

void SnvtPicker::SNVTLink_Muestra(SnvtLink* destino, QString& strSNVT)
{
    mFormDestino = destino;
    setWindowTitle(QStringLiteral(" SNVTs"));
    if (lvwPro->topLevelItemCount() == 0) {
        QSet<QString> names;
        QList<QTreeWidgetItem*> items;
        for (int i = 1; i <= m_table.NumSNVT(); ++i) {
            const RegSNVT& r = m_table.TablaSNVT(i);
            // A repeated name is skipped, so each name shows once and stands for its first table
            // row.
            if (names.contains(r.Nombre))
                continue;
            names.insert(r.Nombre);
            auto* item = new QTreeWidgetItem({r.Nombre, QString::number(r.Indice)});
            // The table index is stored on the item because, once repeats are dropped, list
            // positions no longer match table rows.
            item->setData(0, Qt::UserRole, i);
            items << item;
        }
        lvwPro->addTopLevelItems(items);
    }
    // Trimmed in place: the caller's string changes too.
    strSNVT = core::trimBlanks(strSNVT);
    for (int i = 0; i < lvwPro->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwPro->topLevelItem(i);
        // Exact, case-sensitive match; no match leaves the current item as it was.
        if (item->text(0) == strSNVT) {
            lvwPro->setCurrentItem(item);
            lvwPro->scrollToItem(item);
            break;
        }
    }
    lvwPro->setFocus();
}

void SnvtPicker::acceptChoice()
{
    const QList<QTreeWidgetItem*> selected = lvwPro->selectedItems();
    // With no selection or no target, the dialog still accepts but passes nothing.
    if (!selected.isEmpty() && mFormDestino)
        mFormDestino->SNVTLink_Pasa(selected.first()->data(0, Qt::UserRole).toInt());
    accept();
}

} // namespace orv::gw::lon
