#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace orv::core {
class Services;
}

// The folder and file lists of an import dialog: the folder shown with its parents and
// subfolders, the files of a pattern in it (one or several chosen, a double click loads), and
// the folder kept under a key of the open configuration's settings, written whenever the
// dialog closes.
namespace orv::gw {

class ImportFileChooser final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString pattern;                            // "*.xif", "*.txt", "*.csv", "QN*.*"
        QString section = QStringLiteral("Import"); // where the folder is kept
        QString key = QStringLiteral("Path");
        QString defaultFolder; // before any folder was kept
        bool multiple = true;  // several files may be chosen
    };

    ImportFileChooser(core::Services& services, Options options, QWidget* parent = nullptr);

    // The folder shown.
    QString folder() const { return m_folder; }
    // Shows a folder; a folder that is gone leaves the view where it was (false).
    bool setFolder(const QString& path);

    // The files listed, and the chosen ones, by name in list order.
    QStringList files() const;
    QStringList selectedFiles() const;
    // Chooses files by name (the others are left unchosen).
    void selectFiles(const QStringList& names);

    QListWidget* folderList() const { return m_folders; }
    QListWidget* fileList() const { return m_files; }

    // Writes the folder under the settings key.
    void saveFolder();

signals:
    void folderChanged(const QString& path);
    // A file was double-clicked: the dialog loads the chosen files.
    void loadRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void fillFolders();
    void fillFiles();

    core::Services& m_s;
    Options m_options;
    QString m_folder;
    QLabel* m_path = nullptr;
    QListWidget* m_folders = nullptr;
    QListWidget* m_files = nullptr;
};

} // namespace orv::gw
