/*
 * A file picker built from three parts: a path label, a folder list and a file list filtered by
 * one pattern. Activating a folder item calls setFolder, which refills both lists and emits
 * folderChanged. Double-clicking a file emits loadRequested. The first folder is the one the
 * project settings hold under the options' section and key. A hide that the program causes writes
 * the shown folder back under that key.
 */
#include "gateways/common/importfilechooser.h"

#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace orv::gw {

ImportFileChooser::ImportFileChooser(core::Services& services, Options options, QWidget* parent)
    : QWidget(parent), m_s(services), m_options(std::move(options))
{
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("lblPath"));
    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setSelectionMode(m_options.multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_path);
    layout->addWidget(m_folders, 1);
    layout->addWidget(m_files, 1);

    connect(m_folders, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setFolder(item->data(Qt::UserRole).toString()); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { emit loadRequested(); });

    // A missing or nonexistent default folder falls back to the current directory, so m_folder is
    // always a real path before the stored one is tried.
    const QString start = m_options.defaultFolder.isEmpty() ? QDir::currentPath() : m_options.defaultFolder;
    m_folder = QDir(start).exists() ? QDir(start).absolutePath() : QDir::currentPath();
    // A stored path that is empty or no longer a folder makes setFolder return false, leaving the
    // fallback folder in place.
    setFolder(m_s.settings.LeeIniProyecto(m_options.section, m_options.key, m_folder));
    // Refilled here so the fallback folder's lists show even when setFolder refused the stored
    // path and filled no files.
    fillFolders();
    fillFiles();
}

bool ImportFileChooser::setFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir()) {
        fillFolders(); // a folder that went away leaves the list
        return false;
    }
    // The path is normalised to an absolute one, so the label, the chain of parents and the saved
    // key all use one form.
    m_folder = QDir(info.absoluteFilePath()).absolutePath();
    fillFolders();
    fillFiles();
    // Emitted only when the folder really changed to a valid one.
    emit folderChanged(m_folder);
    return true;
}

void ImportFileChooser::fillFolders()
{
    m_path->setText(QDir::toNativeSeparators(m_folder));
    m_folders->clear();
    // The folder's parents from the root down, the folder itself, then its subfolders.
    QStringList chain;
    // cdUp fails at the root, which ends the loop, and prepend leaves the root first.
    for (QDir d(m_folder);;) {
        chain.prepend(d.absolutePath());
        if (!d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& p : std::as_const(chain)) {
        // The root has no dirName, so its native path is shown instead. For /home/a the items are
        // "/", "  home" and "    a".
        const QString name = QDir(p).dirName().isEmpty() ? QDir::toNativeSeparators(p) : QDir(p).dirName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, m_folders);
        // Each item keeps its full path in UserRole, which the itemActivated handler passes to
        // setFolder.
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    // Marks the folder itself, the last item of the chain, before its subfolders are added.
    m_folders->setCurrentRow(m_folders->count() - 1);
    const QDir here(m_folder);
    for (const QString& sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        // Subfolders are indented one level deeper than the folder itself, sorted by name without
        // regard to case.
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, m_folders);
        item->setData(Qt::UserRole, here.filePath(sub));
    }
}

void ImportFileChooser::fillFiles()
{
    m_files->clear();
    // Matched without regard to case, as the panels' tools name their files either way.
    m_files->addItems(QDir(m_folder).entryList({m_options.pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QStringList ImportFileChooser::files() const
{
    QStringList out;
    // Every listed name, in the list's order.
    for (int i = 0; i < m_files->count(); ++i)
        out << m_files->item(i)->text();
    return out;
}

QStringList ImportFileChooser::selectedFiles() const
{
    QStringList out;
    for (int i = 0; i < m_files->count(); ++i) {
        if (m_files->item(i)->isSelected())
            out << m_files->item(i)->text();
    }
    return out;
}

void ImportFileChooser::selectFiles(const QStringList& names)
{
    for (int i = 0; i < m_files->count(); ++i) {
        QListWidgetItem* item = m_files->item(i);
        // Names must match exactly, and any item not named is deselected.
        item->setSelected(names.contains(item->text()));
    }
}

void ImportFileChooser::saveFolder()
{
    m_s.settings.EscribeIniProyecto(m_options.section, m_options.key, m_folder);
}

void ImportFileChooser::hideEvent(QHideEvent* event)
{
    // Every close of the dialog keeps the folder it showed last.
    if (!event->spontaneous())
        saveFolder();
    QWidget::hideEvent(event);
}

} // namespace orv::gw
