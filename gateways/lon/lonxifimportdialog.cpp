/*
 * A dialog that reads XIF files, lists their variables, and imports the chosen ones into the
 * form's points for a range of devices. load reads each selected file through CargaXif into
 * m_entries and mirrors those entries in lvwPro row for row. Importar_Puntos depends on that match
 * to turn selected rows back into entries. The device lists hold 1..mNMaquinas as counted when the
 * dialog is built, and their signals keep first <= last. Problems found while reading are gathered
 * into one notice, shown after the wait cursor is gone.
 */
#include "gateways/lon/lonxifimportdialog.h"

#include "core/services.h"
#include "core/text.h"
#include "core/widgets/waitcursor.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/lon/lonform.h"
#include "gateways/lon/lonxifimport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv::gw::lon {

namespace {

// Gives a cell whose text is wider than its column the lines it needs when the view wraps it:
// the view makes each row as tall as its tallest cell.
class WrappingDelegate final : public QStyledItemDelegate {
public:
    // The view is the parent, so the delegate is deleted with it.
    explicit WrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) { }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QStyle* style = m_view->style();
        // The focus-frame margin plus one, taken off each side of the column.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
        // When a column is narrower than its two margins, the hint stays as it is.
        const int width = m_view->header()->sectionSize(index.column()) - 2 * margin;
        if (width > 0) {
            // A very tall bound, so only the width limits the wrapped text.
            const QRect text = option.fontMetrics.boundingRect(QRect(0, 0, width, 1 << 16), Qt::TextWordWrap,
                                                               index.data(Qt::DisplayRole).toString());
            // The padding a line already has stays around the wrapped lines.
            size.setHeight(std::max(size.height(), size.height() - option.fontMetrics.height() + text.height()));
        }
        // With a base height of 20, a line of 16 and text wrapped to 48, the row is 52 tall.
        return size;
    }

private:
    QTreeView* m_view;
};

} // namespace

// Unlike the picker, this window keeps a close button; m_form is a reference and must outlive the
// dialog.
XifImportDialog::XifImportDialog(core::Services& services, LonForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_s(services),
      m_form(form)
{
    setWindowTitle(QStringLiteral("Import XIF files"));

    auto* files = new QGroupBox(QStringLiteral("Select the XIF file to import:"), this);
    m_chooser = new ImportFileChooser(
        services,
        {QStringLiteral("*.xif"), QStringLiteral("Import"), QStringLiteral("Path"), services.project.PathProyecto, true}, files);
    cmdCargar = new QPushButton(QStringLiteral("Load"), files);
    chkDevStatus = new QCheckBox(QStringLiteral("Load Node Object vars"), files);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(m_chooser, 1);
    filesLayout->addWidget(chkDevStatus);
    filesLayout->addWidget(cmdCargar);

    auto* vars = new QGroupBox(QStringLiteral("Select the variables to import:"), this);
    lvwPro = new QTreeWidget(vars);
    lvwPro->setRootIsDecorated(false);
    // A warning is longer than its column: it wraps onto the lines it needs, so it reads whole
    // beside the variable's name in the Description column.
    lvwPro->setWordWrap(true);
    lvwPro->setItemDelegate(new WrappingDelegate(lvwPro));
    lvwPro->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwPro->setHeaderLabels({QString(), QStringLiteral("SNVT"), QStringLiteral("SNVT Name"), QStringLiteral("Idx"),
                             QStringLiteral("RW"), QStringLiteral("Description")});
    lvwPro->setColumnHidden(0, true); // the list's first column is always empty
    lvwPro->setColumnWidth(1, 60);
    lvwPro->setColumnWidth(2, 190);
    lvwPro->setColumnWidth(3, 40);
    lvwPro->setColumnWidth(4, 40);
    lvwPro->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    lvwPro->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    // Button 0 selects every row and button 1 clears the selection.
    for (int i = 0; i < 2; ++i) {
        auto*& b = cmdSelAll[static_cast<std::size_t>(i)];
        b = new QPushButton(i == 0 ? QStringLiteral("+") : QStringLiteral("-"), vars);
        b->setFixedWidth(28);
        // Auto-default is off, so Enter does not press these buttons.
        b->setAutoDefault(false);
    }
    chkNDevice = new QCheckBox(QStringLiteral("Add prefix of Device to the description"), vars);
    cboDini = new QComboBox(vars);
    cboDfin = new QComboBox(vars);
    // Filled once here, so a later change to the form's device count does not show.
    for (int d = 1; d <= m_form.mNMaquinas(); ++d) {
        cboDini->addItem(QString::number(d));
        cboDfin->addItem(QString::number(d));
    }
    cmdImportar = new QPushButton(QStringLiteral("Import"), vars);
    cmdSalir = new QPushButton(m_s.Traduce(QStringLiteral("&Salir")), vars);
    for (QPushButton* b : {cmdCargar, cmdImportar, cmdSalir})
        b->setAutoDefault(false);

    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(cmdSelAll[0]);
    selectRow->addWidget(cmdSelAll[1]);
    selectRow->addWidget(chkNDevice);
    selectRow->addStretch(1);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Import points of devices:"), vars));
    range->addWidget(cboDini);
    range->addWidget(new QLabel(QStringLiteral("to"), vars));
    range->addWidget(cboDfin);
    range->addStretch(1);
    range->addWidget(cmdImportar);
    range->addWidget(cmdSalir);
    auto* varsLayout = new QVBoxLayout(vars);
    varsLayout->addWidget(lvwPro, 1);
    varsLayout->addLayout(selectRow);
    varsLayout->addLayout(range);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(files, 2);
    layout->addWidget(vars, 5);
    setFixedSize(851, 466); // 12765 x 6990 twips

    connect(cmdCargar, &QPushButton::clicked, this, &XifImportDialog::load);
    // The chooser can ask for a load itself, which runs the same path as the Load button.
    connect(m_chooser, &ImportFileChooser::loadRequested, this, &XifImportDialog::load);
    connect(cmdSelAll[0], &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(cmdSelAll[1], &QPushButton::clicked, this, [this] { selectAll(false); });
    // The range stays first <= last: each list moves the other when it passes it.
    connect(cboDini, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Moving the start past the end pulls the end along: start 5 with end 3 sets the end to 5.
        if (i > cboDfin->currentIndex())
            cboDfin->setCurrentIndex(i);
    });
    connect(cboDfin, &QComboBox::currentIndexChanged, this, [this](int i) {
        // i >= 0 skips the -1 a cleared list reports.
        if (i >= 0 && i < cboDini->currentIndex())
            cboDini->setCurrentIndex(i);
    });
    connect(cmdImportar, &QPushButton::clicked, this, &XifImportDialog::Importar_Puntos);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void XifImportDialog::selectAll(bool select)
{
    if (select)
        lvwPro->selectAll();
    else
        lvwPro->clearSelection();
    lvwPro->setFocus();
}

void XifImportDialog::load()
{
    QStringList notXif;
    QStringList versionZero; // each with the version its first line gives
    {
        WaitCursor wait;
        // The list and the entries are cleared together so their indices stay matched.
        lvwPro->clear();
        m_entries.clear();
        QString carpeta = m_chooser->folder();
        // The folder gets a trailing separator before CargaXif joins it with each file name.
        if (!carpeta.endsWith(QLatin1Char('/')) && !carpeta.endsWith(QLatin1Char('\\')))
            carpeta += QLatin1Char('/');
        for (const QString& fileName : m_chooser->selectedFiles()) {
            double version = 0;
            // Each file appends its entries to m_entries in the order of the selection. Unreadable
            // and Listed files add nothing to the summary.
            switch (CargaXif(carpeta, fileName, m_form.snvt(), chkDevStatus->isChecked(), m_entries, &version)) {
            case XifLoad::NotXif: notXif << fileName; break;
            case XifLoad::VersionZero:
                versionZero << fileName + QStringLiteral(" (XIF Version ") + QString::number(version) + QLatin1Char(')');
                break;
            case XifLoad::Unreadable:
            case XifLoad::Listed: break;
            }
        }
        QList<QTreeWidgetItem*> rows;
        rows.reserve(static_cast<qsizetype>(m_entries.size()));
        for (const XifEntry& e : m_entries) {
            // The empty first cell fills the hidden column 0.
            auto* row = new QTreeWidgetItem(QStringList{QString(), e.snvt, e.itemName, e.idx, e.rw, e.descriptionText});
            row->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            row->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            rows.append(row);
        }
        lvwPro->addTopLevelItems(rows);
    }
    // A file that lists nothing but its name says why, once the list is there: one line for the
    // files that give no XIF version, one for those whose version reads as 0.
    QStringList told;
    // Each key is translated and followed by its files, joined by commas.
    const auto tell = [&](const char* key, const QStringList& files) {
        if (!files.isEmpty())
            told << m_s.Traduce(QString::fromLatin1(key)) + QLatin1Char(' ') + files.join(QStringLiteral(", "));
    };
    tell("NoEsFicheroXif", notXif);
    tell("VersionXifCero", versionZero);
    if (!told.isEmpty())
        m_s.dialogs.notice(told.join(QLatin1Char('\n')), 2);
}

void XifImportDialog::Importar_Puntos()
{
    std::vector<XifEntry> selection;
    // Row i stands for m_entries[i], because load builds both in one pass.
    for (int i = 0; i < lvwPro->topLevelItemCount(); ++i) {
        if (lvwPro->topLevelItem(i)->isSelected())
            selection.push_back(m_entries[static_cast<std::size_t>(i)]);
    }
    // With nothing selected there is no import and no notice.
    if (selection.empty())
        return;
    XifImportOptions o;
    o.prefix = chkNDevice->isChecked();
    // The range is read from the texts of the two lists.
    o.first = core::leadingInt(cboDini->currentText());
    o.last = core::leadingInt(cboDfin->currentText());
    // New rows get this translated text in their active column.
    o.active = m_s.Traduce(QStringLiteral("0-No"));
    int fresh = 0;
    {
        WaitCursor wait;
        fresh = importXif(m_form.points(), m_form.snvt(), selection, o);
    }
    // The count is shown even when it is 0.
    m_s.dialogs.notice(QStringLiteral("New points:") + QString::number(fresh), 2);
    // The form is marked changed only when rows were added.
    if (fresh != 0)
        m_form.mHayCambiosConexion = true;
}

} // namespace orv::gw::lon
