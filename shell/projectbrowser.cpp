/*
 * A modal dialog that browses the project store, with a folder tree on the left and the projects
 * of the selected folder on the right. Each tree node carries its store key, and m_nodes maps each
 * key to its node, so every rebuild, rename or drop finds nodes again by key. Every change on disk
 * goes through ProjectStore, after which the browser patches or rebuilds its views. Opening a
 * project writes the chosen row into the shared project state and closes the dialog. Event filters
 * on both views catch mouse presses, keys and drags; a drop is recorded during the drag and
 * carried out once the drag ends.
 */
#include "shell/projectbrowser.h"

#include "core/services.h"
#include "shell/model/migration.h"
#include "shell/model/storepaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFontMetrics>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace orv::shell {

namespace {

// The key ends in "/" and names the node's folder relative to the store's parent path; nodes are
// found again by it through m_nodes.
constexpr int kKeyRole = Qt::UserRole;     // node: its key
// Only the root node carries "Base"; renaming, deleting and dragging all test for it.
constexpr int kTagRole = Qt::UserRole + 1; // node: "Base" on the root
// The same role number as kKeyRole, but used on the list's rows, where it holds the protocol
// number.
constexpr int kProtRole = Qt::UserRole;    // row: protocol number
// Only drags that carry this format are accepted. The data holds just the drag kind; the source is
// taken from the current node and row when the drop is handled.
const QString kDragFormat = QStringLiteral("application/x-orvanta-store-drag");
const QString kBase = QStringLiteral("Base");

// Sizes of the browser's panes in twips, here in pixels at 15 twips each.
constexpr int kMinWidth = 13995 / 15;
// 7485 / 15 gives 499 pixels; the minimum width works out to 933.
constexpr int kMinHeight = 7485 / 15;
// Starting widths of the tree pane (215) and the list pane (685).
constexpr int kTreeWidth = 3225 / 15;
constexpr int kListWidth = 10275 / 15;

} // namespace

ProjectBrowser::ProjectBrowser(core::Services& services, BrowserEnv env, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint), m_s(services),
      m_env(std::move(env)), m_store(std::make_unique<ProjectStore>(services))
{
    // The store's long operations switch the wait cursor through setBusy.
    m_store->busy = [this](bool on) { setBusy(on); };
    buildUi();
    // Loading: captions, the offer of old projects, then the tree (which shows what it made).
    translate();
    OldProjectsMigration(m_s, m_env.programFilesDir).MigraProyectosAntiguos(QStringLiteral("ProjectsMB"));
    CargaArbolCarpetas();
}

ProjectBrowser::~ProjectBrowser() = default;

void ProjectBrowser::buildUi()
{
    setObjectName(QStringLiteral("fProject"));
    setModal(true);
    setMinimumSize(kMinWidth, kMinHeight);
    // Both panes plus 40 pixels of frame give 940 by 539.
    resize(kTreeWidth + kListWidth + 40, kMinHeight + 40);

    m_tw = new QTreeWidget(this);
    m_tw->setObjectName(QStringLiteral("tw"));
    m_tw->setHeaderHidden(true);
    m_tw->setSelectionMode(QAbstractItemView::SingleSelection);
    // Nodes are edited only through the edit key or editItem; the finished edit reaches nodeEdited
    // through itemChanged.
    m_tw->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Built-in drag and drop stays off: drags start from the event filters, and drops are read on
    // the tree's viewport, which therefore has to accept them.
    m_tw->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tw->setAcceptDrops(true);
    m_tw->viewport()->setAcceptDrops(true);
    m_tw->setAutoScroll(true);

    m_lvwPro = new QTreeWidget(this);
    m_lvwPro->setObjectName(QStringLiteral("lvwPro"));
    m_lvwPro->setColumnCount(5);
    m_lvwPro->setRootIsDecorated(false);
    m_lvwPro->setUniformRowHeights(true);
    m_lvwPro->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwPro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvwPro->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_lvwPro->header()->setSectionsClickable(true);
    // Project and Description share the room; the type and the two stamps get what they need
    // (sized once the titles are known, in translate()).
    m_lvwPro->header()->setStretchLastSection(false);
    // Columns 0 and 2 share the spare width; columns 1, 3 and 4 get fixed widths in translate().
    m_lvwPro->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lvwPro->header()->setSectionResizeMode(2, QHeaderView::Stretch);

    m_lblFolders = new QLabel(this);
    m_lblFolders->setObjectName(QStringLiteral("lblFolders"));
    m_lblPathProjects = new QLabel(this);
    m_lblPathProjects->setObjectName(QStringLiteral("lblPathProjects"));

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_lblFolders);
    leftLayout->addWidget(m_tw);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_lblPathProjects);
    rightLayout->addWidget(m_lvwPro);
    left->setMinimumWidth(120);
    right->setMinimumWidth(240);

    m_lblSep = new QSplitter(Qt::Horizontal, this);
    m_lblSep->setObjectName(QStringLiteral("lblSep"));
    m_lblSep->setChildrenCollapsible(false);
    m_lblSep->addWidget(left);
    m_lblSep->addWidget(right);
    m_lblSep->setStretchFactor(1, 1);
    m_lblSep->setSizes({kTreeWidth, kListWidth});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSep);

    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    m_popmnuProject = new QMenu(this);
    m_popmnuProject->setObjectName(QStringLiteral("popmnuProject"));
    m_mnuPSelect = m_popmnuProject->addAction(open, QString(), this, &ProjectBrowser::AbreProyecto);
    m_mnuPSep1 = m_popmnuProject->addSeparator();
    m_mnuPNew = m_popmnuProject->addAction(QString(), this, [this] { NuevoProyecto(false); });
    m_mnuPNewCopy = m_popmnuProject->addAction(QString(), this, [this] { NuevoProyecto(true); });
    m_mnuPEdit = m_popmnuProject->addAction(QString(), this, &ProjectBrowser::EditaProyecto);
    m_mnuPDelete = m_popmnuProject->addAction(QString(), this, &ProjectBrowser::BorraProyecto);
    m_mnuPExplore = m_popmnuProject->addAction(QString(), this, &ProjectBrowser::ExploraProyecto);

    m_popmnuFolders = new QMenu(this);
    m_popmnuFolders->setObjectName(QStringLiteral("popmnuFolders"));
    m_mnuFNewProject = m_popmnuFolders->addAction(QString(), this, [this] { NuevoProyecto(false); });
    m_popmnuFolders->addSeparator();
    m_mnuFNew = m_popmnuFolders->addAction(QString(), this, &ProjectBrowser::NuevaCarpeta);
    m_mnuFRename = m_popmnuFolders->addAction(QString(), this, &ProjectBrowser::RenombraCarpeta);
    m_mnuFDelete = m_popmnuFolders->addAction(QString(), this, &ProjectBrowser::BorraCarpeta);
    m_mnuFExplore = m_popmnuFolders->addAction(QString(), this, &ProjectBrowser::ExploraCarpeta);

    const std::pair<QAction*, const char*> names[] = {
        {m_mnuPSelect, "mnuPSelect"},   {m_mnuPSep1, "mnuPSep1"},
        {m_mnuPNew, "mnuPNew"},         {m_mnuPNewCopy, "mnuPNewCopy"},
        {m_mnuPEdit, "mnuPEdit"},       {m_mnuPDelete, "mnuPDelete"},
        {m_mnuPExplore, "mnuPExplore"}, {m_mnuFNewProject, "mnuFNewProject"},
        {m_mnuFNew, "mnuFNew"},         {m_mnuFRename, "mnuFRename"},
        {m_mnuFDelete, "mnuFDelete"},   {m_mnuFExplore, "mnuFExplore"},
    };
    for (const auto& [action, name] : names)
        action->setObjectName(QString::fromLatin1(name));

    // m_building stops a rebuild from loading lists for nodes as they are added; the comparison
    // with m_node skips a node that selectNode or a press has already loaded.
    connect(m_tw, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!m_building && current && current != m_node) {
            m_node = current;
            tw_Nodo_Seleccionado(0);
        }
    });
    connect(m_tw, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* collapsed) {
        // A selection hidden by the collapse moves to the collapsed folder.
        for (QTreeWidgetItem* p = m_node ? m_node->parent() : nullptr; p; p = p->parent()) {
            if (p == collapsed) {
                selectNode(collapsed);
                return;
            }
        }
    });
    // Every itemChanged reaches nodeEdited, not only a finished rename; nodeEdited ignores it
    // unless the text differs from the last level of the key.
    connect(m_tw, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { nodeEdited(item); });
    connect(m_lvwPro->header(), &QHeaderView::sectionClicked, this, &ProjectBrowser::sortBy);
    // A double-click counts only when it leaves a selected row behind.
    connect(m_lvwPro, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (selectedRow())
            AbreProyecto();
    });
    // Mouse and drag events are read on the viewports, and keys on the list itself; see
    // eventFilter.
    m_tw->viewport()->installEventFilter(this);
    m_lvwPro->viewport()->installEventFilter(this);
    m_lvwPro->installEventFilter(this);
}

void ProjectBrowser::translate()
{
    const auto t = [this](const char* key) { return m_s.Traduce(QString::fromLatin1(key)); };
    setWindowTitle(t("Projects"));
    m_lblFolders->setText(t("FoldersProjects"));
    m_lblPathProjects->setText(QDir::toNativeSeparators(m_store->root()));
    m_lvwPro->setHeaderLabels({t("Project"), t("Protocol"), t("Description"), t("Modified"), t("X139")});
    const QFontMetrics rows = m_lvwPro->fontMetrics();
    const QFontMetrics titles = m_lvwPro->header()->fontMetrics();
    // Twice the row height is added to each fixed column.
    const int padding = 2 * rows.height(); // cell margins and the sort arrow
    int typeWidth = 0;
    // The widest protocol name over numbers 1 to 94 sizes the Protocol column.
    for (int n = 1; n <= 94; ++n)
        typeWidth = std::max(typeWidth, rows.horizontalAdvance(m_s.protocols.NombreProtocolo(n)));
    const int stampWidth = rows.horizontalAdvance(QStringLiteral("0000/00/00 00:00:00"));
    // Each fixed column takes the wider of its content and its title, plus padding; the stamp
    // width is measured on a sample in the stamp's layout.
    for (const auto& [column, content] : {std::pair{1, typeWidth}, {3, stampWidth}, {4, stampWidth}}) {
        const int title = titles.horizontalAdvance(m_lvwPro->headerItem()->text(column));
        m_lvwPro->setColumnWidth(column, std::max(content, title) + padding);
    }
    m_mnuPSelect->setText(t("OpenProject"));
    m_mnuPNew->setText(t("NewProject"));
    m_mnuPNewCopy->setText(t("NewProjectCopy"));
    m_mnuPEdit->setText(t("EditProject"));
    m_mnuPDelete->setText(t("DeleteProject"));
    m_mnuPExplore->setText(t("ExploreProject"));
    m_mnuFNewProject->setText(t("NewProject"));
    m_mnuFNew->setText(t("NewFolder"));
    m_mnuFRename->setText(t("EditFolder"));
    m_mnuFDelete->setText(t("DeleteFolder"));
    m_mnuFExplore->setText(t("ExploreFolder"));
}

QString ProjectBrowser::keyOf(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString ProjectBrowser::pathLabel() const
{
    return m_lblPathProjects->text();
}

// Override cursors stack, so each call with true needs a matching call with false.
void ProjectBrowser::setBusy(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---- folder tree ----

void ProjectBrowser::CargaArbolCarpetas()
{
    // While this is set, currentItemChanged and nodeEdited ignore the tree's own changes made
    // during the rebuild.
    m_building = true;
    m_lvwPro->clear();
    m_tw->clear();
    // Clearing the tree deletes its items, so every pointer into it is dropped as well.
    m_nodes.clear();
    m_node = nullptr;
    m_dropHighlight = nullptr;
    QTreeWidgetItem* root = AnadeCarpetaArbol(m_store->rootKey());
    {
        // The root is already in the tree, so without the blocker setting its tag would emit
        // itemChanged.
        const QSignalBlocker blocker(m_tw);
        root->setData(0, kTagRole, kBase);
    }
    // Without a projects folder, only the root node remains and the list stays empty.
    if (!m_store->ensureRoot()) {
        m_building = false;
        return;
    }
    setBusy(true);
    // Keys arrive with parents before children, although AnadeCarpetaArbol would create a missing
    // ancestor anyway.
    for (const QString& key : m_store->folderKeys())
        AnadeCarpetaArbol(key);

    // The open project's path is split at its last slash, so /s/R/A/P1 gives the folder /s/R/A and
    // the row P1. With no project open the path is empty, no node is found, and the root is
    // selected.
    const QString open = QDir::cleanPath(m_s.project.PathProyecto);
    const qsizetype slash = open.lastIndexOf(QLatin1Char('/'));
    QTreeWidgetItem* node = slash > 0 ? m_nodes.value(m_store->keyOfPath(open.left(slash))) : nullptr;
    const QString rowName = open.mid(slash + 1);
    m_building = false;
    // selectNode loads the list of the chosen folder, which the row search below then scans.
    selectNode(node ? node : root);

    QTreeWidgetItem* row = nullptr;
    for (int i = 0; node && i < m_lvwPro->topLevelItemCount() && !row; ++i) {
        if (m_lvwPro->topLevelItem(i)->text(0) == rowName)
            row = m_lvwPro->topLevelItem(i);
    }
    // When no row matches, or no folder was found, the first row is selected instead; an empty
    // list selects nothing.
    if (!row && m_lvwPro->topLevelItemCount() > 0)
        row = m_lvwPro->topLevelItem(0);
    if (row) {
        m_lvwPro->setCurrentItem(row);
        m_lvwPro->scrollToItem(row);
    }
    setBusy(false);
}

QTreeWidgetItem* ProjectBrowser::AnadeCarpetaArbol(const QString& key)
{
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    QTreeWidgetItem* parent = nullptr;
    QString soFar;
    // Each level of the key is added if it is missing: "R/A/B/" visits "R/", "R/A/" and "R/A/B/",
    // reusing nodes already in m_nodes. The deepest node is returned, or null for an empty key.
    const QStringList levels = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& level : levels) {
        soFar += level + QLatin1Char('/');
        if (QTreeWidgetItem* existing = m_nodes.value(soFar)) {
            parent = existing;
            continue;
        }
        // Everything is set before the node joins the tree, so no edit signal fires.
        auto* node = new QTreeWidgetItem(QStringList{level});
        node->setIcon(0, folder);
        node->setData(0, kKeyRole, soFar);
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        if (parent)
            parent->addChild(node);
        else
            m_tw->addTopLevelItem(node);
        // New nodes open expanded, so the whole tree shows after a rebuild.
        node->setExpanded(true);
        m_nodes.insert(soFar, node);
        parent = node;
    }
    return parent;
}

void ProjectBrowser::selectNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    {
        // Blocked so that currentItemChanged does not load the list a second time.
        const QSignalBlocker blocker(m_tw);
        m_tw->setCurrentItem(node);
    }
    m_node = node;
    tw_Nodo_Seleccionado(0);
    m_tw->scrollToItem(node);
}

void ProjectBrowser::tw_Nodo_Seleccionado(int button, const QPoint& pos)
{
    if (!m_node)
        return;
    CargaListaProyectos(keyOf(m_node));
    // Button 2 is the right button: the folder menu opens, without Rename and Delete on the root.
    if (button == 2) {
        const bool root = m_node->data(0, kTagRole).toString() == kBase;
        m_mnuFRename->setVisible(!root);
        m_mnuFDelete->setVisible(!root);
        m_popmnuFolders->popup(pos);
    }
}

void ProjectBrowser::NuevaCarpeta()
{
    if (!m_node)
        return;
    const QString parentKey = keyOf(m_node);
    const QString name = m_store->newFolderName(parentKey, static_cast<int>(m_nodes.size()), m_nodes.keys());
    if (!m_store->createFolder(parentKey, name))
        return;
    // The new key is the parent key plus the name and a slash, the same form AnadeCarpetaArbol
    // builds.
    QTreeWidgetItem* node = AnadeCarpetaArbol(parentKey + name + QLatin1Char('/'));
    selectNode(node);
    // The new folder opens for editing at once; the name typed in is handled by nodeEdited as a
    // rename.
    m_tw->editItem(node, 0);
}

void ProjectBrowser::RenombraCarpeta()
{
    if (m_node && m_node->data(0, kTagRole).toString() != kBase)
        m_tw->editItem(m_node, 0);
}

void ProjectBrowser::nodeEdited(QTreeWidgetItem* item)
{
    if (m_building || !item)
        return;
    const QString key = keyOf(item);
    // The old name comes from the key, not from the item, because the item already shows the typed
    // text.
    const QString oldText = ProjectStore::lastLevel(key);
    const QString text = item->text(0);
    if (text == oldText)
        return;
    // The root cannot be renamed: its empty new key sends it down the same revert path as a
    // refused rename.
    const QString newKey = item->data(0, kTagRole).toString() == kBase ? QString() : m_store->renameFolder(key, text);
    if (newKey.isEmpty()) {
        // Blocked so that putting back the old text does not re-enter nodeEdited.
        const QSignalBlocker blocker(m_tw);
        item->setText(0, oldText);
        return;
    }
    // The edited node is still in use by the editor that reported it: rebuild afterwards.
    QMetaObject::invokeMethod(
        this,
        [this, newKey] {
            CargaArbolCarpetas();
            // The renamed node is found again by its new key in the rebuilt tree.
            if (QTreeWidgetItem* node = m_nodes.value(newKey))
                selectNode(node);
        },
        Qt::QueuedConnection);
}

void ProjectBrowser::BorraCarpeta()
{
    if (!m_node || m_node->data(0, kTagRole).toString() == kBase)
        return;
    // The pointer is kept because selecting the parent changes m_node before the item is deleted.
    QTreeWidgetItem* gone = m_node;
    if (!m_store->deleteFolder(keyOf(gone)))
        return;
    // The key leaves m_nodes first, so nothing can find the node after it is deleted.
    m_nodes.remove(keyOf(gone));
    selectNode(gone->parent());
    // Deleting the item also removes it, and any child items, from the tree.
    delete gone;
}

void ProjectBrowser::ExploraCarpeta()
{
    if (m_node && m_env.openFolder)
        m_env.openFolder(m_store->pathOfKey(keyOf(m_node)));
}

// ---- project list ----

void ProjectBrowser::CargaListaProyectos(const QString& key)
{
    m_lvwPro->clear();
    // The label shows the folder's full path with a trailing separator, in native form.
    m_lblPathProjects->setText(QDir::toNativeSeparators(m_store->pathOfKey(key) + QLatin1Char('/')));
    for (const ProjectRow& row : m_store->CargaListaProyectos(key))
        addRow(row);
    // A negative m_sortColumn means no column has been clicked yet, so the rows keep the store's
    // name order.
    if (m_sortColumn >= 0)
        m_lvwPro->sortItems(m_sortColumn, m_sortOrder);
}

QTreeWidgetItem* ProjectBrowser::addRow(const ProjectRow& row)
{
    auto* item = new QTreeWidgetItem(QStringList{row.name, row.protocolName, row.desc, row.modified, row.sent});
    item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    // The protocol number is stored on column 0, where LeeSeleccion reads it back.
    item->setData(0, kProtRole, row.protocol);
    m_lvwPro->addTopLevelItem(item);
    return item;
}

void ProjectBrowser::sortBy(int column)
{
    // Each click flips the order, also when the click moves to another column.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    m_lvwPro->sortItems(column, m_sortOrder);
    m_lvwPro->header()->setSortIndicatorShown(true);
    m_lvwPro->header()->setSortIndicator(column, m_sortOrder);
}

QTreeWidgetItem* ProjectBrowser::selectedRow() const
{
    QTreeWidgetItem* item = m_lvwPro->currentItem();
    // The current item can remain without being selected, and that counts as no selection.
    return item && item->isSelected() ? item : nullptr;
}

bool ProjectBrowser::LeeSeleccion()
{
    QTreeWidgetItem* row = selectedRow();
    if (!row || !m_node)
        return false;
    m_vars.mSelNom = row->text(0);
    m_vars.mSelNumProt = row->data(0, kProtRole).toInt();
    m_vars.mSelDesc = row->text(2);
    // m_selPath is the project's full folder path: the node's folder joined with the row's name.
    m_selPath = joinPath(m_store->pathOfKey(keyOf(m_node)), m_vars.mSelNom);
    return true;
}

void ProjectBrowser::AbreProyecto()
{
    if (!LeeSeleccion()) {
        m_s.dialogs.systemBox(m_s.Traduce(QStringLiteral("DebeSelPro")), m_s.app.title, core::SysIcon::Exclamation,
                              core::SysButtons::Ok);
        return;
    }
    core::ProjectState& state = m_s.project;
    state.PathProyecto = m_selPath;
    state.NombreProyecto = m_vars.mSelNom;
    state.ProtocoloActual = m_vars.mSelNumProt;
    state.DescProyecto = m_vars.mSelDesc;
    // The configuration name is the protocol's registry name.
    state.FicheroConfProyecto = m_s.protocols.NombreProtocolo(m_vars.mSelNumProt);
    // accept closes the modal dialog with an accepted result.
    accept();
}

void ProjectBrowser::NuevoProyecto(bool copia)
{
    if (!m_node)
        return;
    // mStatus 1 marks a new project; the row is added only if mStatus still reads 1 after the
    // dialog.
    m_vars.mSelNomProtToCopy.clear();
    m_vars.mStatus = 1;
    // A selected row, if there is one, is read into m_vars; without one, the fields keep what they
    // held.
    LeeSeleccion();
    // A copy takes the protocol of the selected row; without a selected row, mSelNomProtToCopy
    // stays empty.
    if (copia && selectedRow())
        m_vars.mSelNomProtToCopy = m_s.protocols.NombreProtocolo(m_vars.mSelNumProt);
    m_vars.folderKey = keyOf(m_node);
    ProjectDialog dialog(m_s, m_env.types, *m_store, m_vars, this);
    dialog.exec();
    if (m_vars.mStatus != 1)
        return;
    // The row is built from the fields the dialog left in m_vars, with the dialog's stamp and an
    // empty sent column.
    QTreeWidgetItem* row = addRow({m_vars.mSelNom, m_vars.mSelNumProt, m_s.protocols.NombreProtocolo(m_vars.mSelNumProt),
                                   m_vars.mSelDesc, dialog.modified(), QString()});
    // The list is re-sorted before the row is selected, so the scroll lands on the row's final
    // place.
    if (m_sortColumn >= 0)
        m_lvwPro->sortItems(m_sortColumn, m_sortOrder);
    m_lvwPro->setCurrentItem(row);
    m_lvwPro->scrollToItem(row);
}

void ProjectBrowser::EditaProyecto()
{
    // Mode 2 is edit; the row is captured before LeeSeleccion so it can be updated in place.
    m_vars.mStatus = 2;
    QTreeWidgetItem* row = selectedRow();
    if (!LeeSeleccion())
        return;
    m_vars.mSelNomProtToCopy = m_s.protocols.NombreProtocolo(m_vars.mSelNumProt);
    m_vars.folderKey = keyOf(m_node);
    ProjectDialog dialog(m_s, m_env.types, *m_store, m_vars, this);
    dialog.exec();
    if (m_vars.mStatus != 2)
        return;
    // Only the name and description columns change; the protocol and the stamps stay as listed.
    row->setText(0, m_vars.mSelNom);
    row->setText(2, m_vars.mSelDesc);
}

void ProjectBrowser::BorraProyecto()
{
    QTreeWidgetItem* row = selectedRow();
    if (!LeeSeleccion())
        return;
    // The row goes only when the store reports the folder gone; Kept and Cancelled leave it
    // listed.
    if (m_store->BorraProyecto(keyOf(m_node), m_vars.mSelNom, false) == ProjectStore::DeleteResult::Removed)
        delete row;
    m_lvwPro->setFocus();
}

void ProjectBrowser::ExploraProyecto()
{
    QTreeWidgetItem* row = selectedRow();
    if (row && m_node && m_env.openFolder)
        m_env.openFolder(joinPath(m_store->pathOfKey(keyOf(m_node)), row->text(0)));
}

void ProjectBrowser::showProjectMenu(const QPoint& pos)
{
    // With an empty list, only New stays in the menu.
    const bool rows = m_lvwPro->topLevelItemCount() > 0;
    for (QAction* a : {m_mnuPSelect, m_mnuPSep1, m_mnuPNewCopy, m_mnuPEdit, m_mnuPDelete, m_mnuPExplore})
        a->setVisible(rows);
    m_popmnuProject->popup(pos);
}

// ---- mouse, keys, drag and drop ----

bool ProjectBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lvwPro && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter is consumed even when no row is selected; all other keys reach the list.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (selectedRow())
                AbreProyecto();
            return true;
        }
        return false;
    }
    if (watched == m_tw->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: return dragEvent(event, true);
        default: return treeMouse(event);
        }
    }
    if (watched == m_lvwPro->viewport())
        return listMouse(event);
    return QDialog::eventFilter(watched, event);
}

QMouseEvent* ProjectBrowser::pressOrMove(QEvent* event)
{
    // Releasing the button disarms the drag counter, so moves count only within one press.
    if (event->type() == QEvent::MouseButtonRelease)
        mContadorArrastre = -1;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
        return nullptr;
    return static_cast<QMouseEvent*>(event);
}

bool ProjectBrowser::countDragMove(const QMouseEvent* mouse, bool ready, DragKind kind)
{
    // A negative counter means no press has armed a drag; while a drag is armed, moves are
    // consumed so the view does not act on them.
    if (!(mouse->buttons() & Qt::LeftButton) || mContadorArrastre < 0 || !ready)
        return false;
    // The third movement with the button held starts the drag.
    if (++mContadorArrastre >= 3) {
        // Disarmed before startDrag, because its exec runs an event loop of its own until the drag
        // ends.
        mContadorArrastre = -1;
        startDrag(kind);
    }
    return true;
}

bool ProjectBrowser::treeMouse(QEvent* event)
{
    QMouseEvent* mouse = pressOrMove(event);
    if (!mouse)
        return false;
    if (event->type() == QEvent::MouseMove)
        return countDragMove(mouse, m_node != nullptr, FolderDrag);
    QTreeWidgetItem* item = m_tw->itemAt(mouse->position().toPoint());
    // A press on empty tree space is consumed and disarms any drag.
    if (!item) {
        mContadorArrastre = -1;
        return true;
    }
    {
        const QSignalBlocker blocker(m_tw);
        // Blocked because the press loads the list itself just below.
        m_tw->setCurrentItem(item);
    }
    m_node = item;
    const bool right = mouse->button() == Qt::RightButton;
    // The menu opens a little to the right of and below the pointer.
    tw_Nodo_Seleccionado(right ? 2 : 0, mouse->globalPosition().toPoint() + QPoint(7, 3));
    const bool root = item->data(0, kTagRole).toString() == kBase;
    // Only a left press on a folder other than the root arms a drag.
    mContadorArrastre = (root || right) ? -1 : 0;
    // A left press still reaches the tree, so expanding and editing keep working; a right press is
    // consumed.
    return right;
}

bool ProjectBrowser::listMouse(QEvent* event)
{
    QMouseEvent* mouse = pressOrMove(event);
    if (!mouse)
        return false;
    if (event->type() == QEvent::MouseMove)
        return countDragMove(mouse, selectedRow() != nullptr, ProjectDrag);
    QTreeWidgetItem* item = m_lvwPro->itemAt(mouse->position().toPoint());
    // A right press selects the row under the pointer, if there is one, and then shows the menu;
    // on empty space the menu acts on the current selection.
    if (mouse->button() == Qt::RightButton) {
        mContadorArrastre = -1;
        if (item) {
            m_lvwPro->setCurrentItem(item);
            item->setSelected(true);
        }
        showProjectMenu(mouse->globalPosition().toPoint() + QPoint(7, 3));
        return true;
    }
    // A left press on a row arms a drag and still reaches the list, which then selects the row.
    mContadorArrastre = item && mouse->button() == Qt::LeftButton ? 0 : -1;
    return false;
}

bool ProjectBrowser::copyWanted(Qt::KeyboardModifiers modifiers)
{
    // Copy needs Ctrl alone, so Ctrl+Shift or Ctrl+Alt moves instead.
    return (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
}

void ProjectBrowser::startDrag(DragKind kind)
{
    QWidget* source = kind == FolderDrag ? static_cast<QWidget*>(m_tw) : m_lvwPro;
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    // Only the kind travels in the data; when the drop is handled, the source is m_node, plus the
    // selected row for a project.
    mime->setData(kDragFormat, QByteArray::number(static_cast<int>(kind)));
    drag->setMimeData(mime);
    const QIcon icon = style()->standardIcon(kind == FolderDrag ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    drag->setPixmap(icon.pixmap(32, 32));
    // dragEvent fills m_pendingDrop when something is dropped on a node; it starts empty, so a
    // drag that ends anywhere else does nothing.
    m_pendingDrop = {};
    // exec blocks until the drag ends, offering move and copy with move as the default.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // The drop's questions and copies run once the drag itself is over.
    const PendingDrop drop = m_pendingDrop;
    m_pendingDrop = {};
    if (drop.kind != NoDrag)
        dropOnNode(m_nodes.value(drop.targetKey), drop.kind, drop.copy);
}

bool ProjectBrowser::dragEvent(QEvent* event, bool overTree)
{
    // The highlight is a background colour set with signals blocked; setting it again on the same
    // item does nothing.
    const auto highlight = [this](QTreeWidgetItem* item) {
        if (m_dropHighlight == item)
            return;
        const QSignalBlocker blocker(m_tw);
        if (m_dropHighlight)
            m_dropHighlight->setBackground(0, QBrush());
        m_dropHighlight = item;
        if (item) {
            item->setBackground(0, palette().highlight().color().lighter(160));
            m_tw->scrollToItem(item);
        }
    };
    if (event->type() == QEvent::DragLeave) {
        highlight(nullptr);
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    // Only this dialog's own drag format is accepted; anything else is refused.
    if (!overTree || !drop->mimeData()->hasFormat(kDragFormat)) {
        drop->ignore();
        return true;
    }
    QTreeWidgetItem* item = m_tw->itemAt(drop->position().toPoint());
    highlight(item);
    // The action follows the modifiers on every move, so pressing Ctrl during the drag switches it
    // to copy.
    drop->setDropAction(copyWanted(drop->modifiers()) ? Qt::CopyAction : Qt::MoveAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        // A drop on empty space is accepted but records no target, so nothing happens after the
        // drag.
        if (item) {
            m_pendingDrop.targetKey = keyOf(item);
            m_pendingDrop.kind = static_cast<DragKind>(drop->mimeData()->data(kDragFormat).toInt());
            m_pendingDrop.copy = copyWanted(drop->modifiers());
        }
        highlight(nullptr);
    }
    return true;
}

void ProjectBrowser::dropOnNode(QTreeWidgetItem* target, DragKind kind, bool copy)
{
    // The source is the current node: either the dragged folder or the folder holding the dragged
    // row.
    if (!target || !m_node)
        return;
    const QString targetKey = keyOf(target);
    if (kind == FolderDrag) {
        // A folder drop that changed the tree rebuilds it and then selects the target folder.
        if (m_store->dropFolder(keyOf(m_node), targetKey, copy)) {
            CargaArbolCarpetas();
            if (QTreeWidgetItem* node = m_nodes.value(targetKey))
                selectNode(node);
        }
        return;
    }
    QTreeWidgetItem* row = selectedRow();
    // A project row leaves the list only when the store reports the source project gone, as it is
    // after a move.
    if (kind == ProjectDrag && row && m_store->dropProject(keyOf(m_node), row->text(0), targetKey, copy))
        delete row;
}

} // namespace orv::shell
