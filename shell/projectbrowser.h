#pragma once

#include "shell/browserenv.h"
#include "shell/model/projectstore.h"
#include "shell/projectdialog.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMouseEvent;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::core {
class Services;
}

// The modal project browser: the folder tree of the store on the left, the projects of the
// selected folder on the right, their menus and drag and drop; the store does the work.
namespace orv::shell {

class ProjectBrowser : public QDialog {
    Q_OBJECT
public:
    enum DragKind { NoDrag = 0, FolderDrag = 1, ProjectDrag = 2 };

    ProjectBrowser(core::Services& services, BrowserEnv env, QWidget* parent = nullptr);
    ~ProjectBrowser() override;

    // Lists the projects of the selected folder; the right button (2) also opens the folder
    // menu at `pos` (global).
    void tw_Nodo_Seleccionado(int button, const QPoint& pos = {});

    // The commands of the two menus.
    void AbreProyecto();
    void NuevoProyecto(bool copia);
    void EditaProyecto();
    void BorraProyecto();
    void ExploraProyecto();
    void NuevaCarpeta();
    void RenombraCarpeta();
    void BorraCarpeta();
    void ExploraCarpeta();

    // A drop of the dragged folder (mNodo) or project (the selected row) on a tree node.
    void dropOnNode(QTreeWidgetItem* target, DragKind kind, bool copy);
    // Ctrl alone held makes a drag copy; anything else moves.
    static bool copyWanted(Qt::KeyboardModifiers modifiers);

    QTreeWidget* tree() const { return m_tw; }
    QTreeWidget* list() const { return m_lvwPro; }
    QMenu* projectMenu() const { return m_popmnuProject; }
    QMenu* folderMenu() const { return m_popmnuFolders; }
    QTreeWidgetItem* treeNode() const { return m_node; }
    QTreeWidgetItem* nodeByKey(const QString& key) const { return m_nodes.value(key); }
    QString keyOf(const QTreeWidgetItem* node) const;
    QString pathLabel() const;
    ProjectStore& store() { return *m_store; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void translate();
    void CargaArbolCarpetas();
    QTreeWidgetItem* AnadeCarpetaArbol(const QString& key);
    void CargaListaProyectos(const QString& key);
    QTreeWidgetItem* addRow(const ProjectRow& row);
    bool LeeSeleccion();
    QTreeWidgetItem* selectedRow() const;
    void selectNode(QTreeWidgetItem* node);
    void sortBy(int column);
    void showProjectMenu(const QPoint& pos);
    void nodeEdited(QTreeWidgetItem* item);
    QMouseEvent* pressOrMove(QEvent* event);
    bool countDragMove(const QMouseEvent* mouse, bool ready, DragKind kind);
    bool treeMouse(QEvent* event);
    bool listMouse(QEvent* event);
    bool dragEvent(QEvent* event, bool overTree);
    void startDrag(DragKind kind);
    void setBusy(bool on);

    core::Services& m_s;
    BrowserEnv m_env;
    std::unique_ptr<ProjectStore> m_store;
    ProjectDialogVars m_vars;
    QString m_selPath;

    QLabel* m_lblFolders = nullptr;
    QLabel* m_lblPathProjects = nullptr;
    QSplitter* m_lblSep = nullptr;
    QTreeWidget* m_tw = nullptr;
    QTreeWidget* m_lvwPro = nullptr;
    QHash<QString, QTreeWidgetItem*> m_nodes;
    QTreeWidgetItem* m_node = nullptr;
    bool m_building = false;

    QMenu* m_popmnuProject = nullptr;
    QAction* m_mnuPSelect = nullptr;
    QAction* m_mnuPSep1 = nullptr;
    QAction* m_mnuPNew = nullptr;
    QAction* m_mnuPNewCopy = nullptr;
    QAction* m_mnuPEdit = nullptr;
    QAction* m_mnuPDelete = nullptr;
    QAction* m_mnuPExplore = nullptr;
    QMenu* m_popmnuFolders = nullptr;
    QAction* m_mnuFNewProject = nullptr;
    QAction* m_mnuFNew = nullptr;
    QAction* m_mnuFRename = nullptr;
    QAction* m_mnuFDelete = nullptr;
    QAction* m_mnuFExplore = nullptr;

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder; // the first header click sorts ascending

    // Drag and drop.
    int mContadorArrastre = -1;
    QTreeWidgetItem* m_dropHighlight = nullptr;
    struct PendingDrop {
        QString targetKey;
        DragKind kind = NoDrag;
        bool copy = false;
    } m_pendingDrop;
    QTreeWidgetItem* m_renaming = nullptr;
    QString m_renameOld;
};

} // namespace orv::shell
