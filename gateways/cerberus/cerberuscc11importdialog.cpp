/*
 * Runs the CC11 import dialog in two steps. The constructor lays out the file chooser, the
 * ParameterSet box with its wrapping caption, Load, the shared points panel and the DMS field.
 * cmdCargar_Click reads the chosen files into m_entries and shows one tree row per entry, storing
 * the entry's index on the row. Importar_Puntos collects the selected rows' entries through those
 * indexes and merges them into the form's grid with importPoints. Import does nothing until a load
 * has listed at least one row and given the list a current item.
 */
#include "gateways/cerberus/cerberuscc11importdialog.h"

#include "core/charset.h"
#include "core/importfile.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "core/widgets/waitcursor.h"
#include "gateways/cerberus/cerberusform.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importpointspanel.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace orv::gw::cerberus {

namespace {

// The data role on column 0 that holds a row's index in m_entries.
constexpr int kEntryRole = Qt::UserRole;
// Columns 1 to 3 show CSX, sector and ADF; column 0 stays empty.
constexpr int kColDescriptionList = 4;

} // namespace

Cc11ImportDialog::Cc11ImportDialog(core::Services& services, CerberusForm& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_s(services),
      m_form(form)
{
    setWindowTitle(QStringLiteral("Import CC11 configuration files"));

    auto* files = new QGroupBox(QStringLiteral("Select the CC11 files to import:"), this);
    m_chooser = new ImportFileChooser(
        services, {QStringLiteral("*.txt"), QStringLiteral("Import"), QStringLiteral("Path"), services.app.programDir, true},
        files);
    chkParSet = new QCheckBox(QStringLiteral("Add an extra point (CSX 15010) for every CSX 1501 point found, this will "
                                             "enable the use of ParameterSet registers (for old files)"),
                              files);
    // The caption is a whole sentence: it wraps inside the frame.
    auto* parSetText = new QLabel(chkParSet->text(), files);
    // The sentence moves to a wrapping label, and the box loses its own text so it does not show
    // it twice; its accessible name keeps the sentence.
    parSetText->setWordWrap(true);
    parSetText->setBuddy(chkParSet);
    chkParSet->setText(QString());
    chkParSet->setAccessibleName(parSetText->text());
    m_parSetText = parSetText;
    parSetText->installEventFilter(this); // a click on the sentence ticks the box, as on a box's own caption
    cmdCargar = new QPushButton(QStringLiteral("Load"), files);
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->addWidget(m_chooser, 1);
    auto* parSetRow = new QHBoxLayout;
    parSetRow->addWidget(chkParSet, 0, Qt::AlignTop);
    parSetRow->addWidget(parSetText, 1);
    filesLayout->addLayout(parSetRow);
    filesLayout->addWidget(cmdCargar);

    auto* points = new ImportPointsPanel(
        services, {QStringLiteral("CSX"), QStringLiteral("Sector"), QStringLiteral("ADF"), QStringLiteral("Description")},
        {{"Areas", true}, {"Sectors", true}, {"Zones", true}, {"Elements", true}, {"Others", false}}, this);
    m_points = points;
    QTreeWidget* lvwPro = points->lvwPro;
    // The CSX, sector and ADF columns share one width and are centred.
    for (const int col : {1, 2, 3}) {
        lvwPro->setColumnWidth(col, core::twipsToPixels(1235));
        lvwPro->headerItem()->setTextAlignment(col, Qt::AlignCenter);
    }
    lvwPro->setColumnWidth(kColDescriptionList, core::twipsToPixels(8114));
    // The panel's kind boxes come in the order given to it above, Areas to Others, matching the
    // Cc11Tipo order importPoints indexes.
    chkIAreas = points->kindBoxes[0];
    chkISectors = points->kindBoxes[1];
    chkiZones = points->kindBoxes[2];
    chkIElems = points->kindBoxes[3];
    chkIOthers = points->kindBoxes[4];

    txtDMS = new QLineEdit(points);
    txtDMS->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Three characters limit a typed station to at most 999.
    txtDMS->setMaxLength(3);
    txtDMS->setFixedWidth(50);
    txtDMS->installEventFilter(this);
    auto* dmsRow = new QHBoxLayout;
    dmsRow->addWidget(new QLabel(QStringLiteral("DMS"), points));
    dmsRow->addWidget(txtDMS);
    dmsRow->addStretch(1);
    points->modesLayout()->addLayout(dmsRow);
    // Load does not become the default button when it takes focus.
    cmdCargar->setAutoDefault(false);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(files, 2);
    layout->addWidget(points, 5);
    // Sizes are given in twips and converted to pixels.
    setFixedSize(core::twipsToPixels(12765), core::twipsToPixels(6990));

    // The descriptions are the panel's bytes, shown in the form's character set.
    const core::CharSet& set = core::charSet(m_form.mCharSet());
    lvwPro->headerItem()->setTextAlignment(kColDescriptionList, set.rightToLeft ? Qt::AlignRight : Qt::AlignLeft);

    connect(cmdCargar, &QPushButton::clicked, this, &Cc11ImportDialog::cmdCargar_Click);
    // The chooser can request a load itself, which runs the same handler as the Load button.
    connect(m_chooser, &ImportFileChooser::loadRequested, this, &Cc11ImportDialog::cmdCargar_Click);
    connect(points->cmdImportar, &QPushButton::clicked, this, &Cc11ImportDialog::Importar_Puntos);
    connect(points->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

bool Cc11ImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The station is kept as the number the field begins with.
    if (watched == m_parSetText && event->type() == QEvent::MouseButtonRelease) {
        // click() toggles the box and emits its signals, and returning true consumes the release.
        chkParSet->click();
        return true;
    }
    if (watched == txtDMS && event->type() == QEvent::FocusOut)
        txtDMS->setText(QString::number(core::leadingNumber(txtDMS->text())));
    return QDialog::eventFilter(watched, event);
}

void Cc11ImportDialog::cmdCargar_Click()
{
    core::WaitCursor wait;
    // Both the list and the entries are cleared, so a second load replaces the first instead of
    // adding to it.
    m_points->lvwPro->clear();
    m_entries.clear();
    const QDir folder(m_chooser->folder());
    QList<core::ImportNotice> notices; // told once the list is shown
    for (const QString& name : m_chooser->selectedFiles()) {
        QFile file(folder.filePath(name));
        // A file that cannot be read is passed over, heading and all.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The position before this file lets the notice check whether the file gave any points,
        // not just its heading.
        const qsizetype before = m_entries.size();
        core::ImportNotice notice(file.fileName());
        const QByteArray bytes = file.readAll();
        // The ParameterSet box is read at load time, so changing it has no effect until the next
        // load.
        leeFicheroPuntos(name, bytes, chkParSet->isChecked(), m_entries, &notice.report());
        notice.read(bytes,
                    std::any_of(m_entries.cbegin() + before, m_entries.cend(), [](const Cc11Entry& e) { return !e.header; }));
        notices.append(notice);
    }
    const int charSet = m_form.mCharSet();
    const Qt::Alignment descriptionText = core::charSet(charSet).rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Cc11Point& p = m_entries[i].pointEntry;
        // Cells are decoded in the form's character set, since the entries keep the panel's bytes.
        auto* row =
            new QTreeWidgetItem(QStringList{QString(), core::decodeCell(charSet, p.csx), core::decodeCell(charSet, p.sector),
                                            core::decodeCell(charSet, p.adf), core::decodeCell(charSet, p.descriptionText)});
        for (const int col : {1, 2, 3})
            row->setTextAlignment(col, Qt::AlignCenter);
        row->setTextAlignment(kColDescriptionList, descriptionText | Qt::AlignVCenter);
        // The stored index ties the row to its entry, even after the list is sorted or rows are
        // selected out of order.
        row->setData(0, kEntryRole, static_cast<int>(i));
        rows.append(row);
    }
    m_points->lvwPro->addTopLevelItems(rows);
    if (!rows.isEmpty())
        m_points->lvwPro->setCurrentItem(rows.front(), 0, QItemSelectionModel::NoUpdate);
    for (const core::ImportNotice& notice : notices)
        notice.show(m_s);
}

void Cc11ImportDialog::Importar_Puntos()
{
    if (!m_points->lvwPro->currentItem())
        return;
    // The value is rounded half to even, so "2.5" becomes 2, and 0 or a negative value is refused.
    const std::int64_t dms = core::roundHalfEven(core::leadingNumber(txtDMS->text()));
    if (dms <= 0) {
        m_s.dialogs.notice(QStringLiteral("DMS not valid."), 2);
        return;
    }
    Cc11Options options;
    // Clamps a station beyond int's range to its largest value.
    options.dms = static_cast<int>(std::min<std::int64_t>(dms, std::numeric_limits<int>::max()));
    options.allTypes = m_points->chkIAll->isChecked();
    options.types = {chkIAreas->isChecked(), chkISectors->isChecked(), chkiZones->isChecked(), chkIElems->isChecked(),
                     chkIOthers->isChecked()};
    options.assignAddress = m_points->chkAssignAddress->isChecked();
    options.mezcla = m_points->mergeOptions();
    QList<Cc11Entry> selected;
    for (int i = 0; i < m_points->lvwPro->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_points->lvwPro->topLevelItem(i);
        if (row->isSelected())
            selected.append(m_entries[row->data(0, kEntryRole).toInt()]);
    }
    // New rows take the form's first E/S and A/D texts and its "yes" text.
    const Cc11Texts texts{m_form.textES(0), m_form.textAD(0), m_form.textYesNo(1)};
    const core::ImportCounts counts = importPoints(m_form.grid()->grid(), selected, options, texts);
    m_s.dialogs.notice(core::importText(counts), 2);
    // The form is marked changed only when the grid actually received rows or descriptions.
    if (counts.added + counts.updated > 0)
        m_form.mHayCambiosConexion = true;
}

} // namespace orv::gw::cerberus
