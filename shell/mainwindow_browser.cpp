#include "shell/mainwindow.h"
#include "shell/projectbrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace orv::shell {

void openFolderOnDesktop(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void openOnDesktop(const QString& path)
{
    // A folder and a file open the same way: the desktop picks the program.
    openFolderOnDesktop(path);
}

bool MainWindow::showProjectExplorer()
{
    if (m_projectChooser)
        return m_projectChooser();
    ProjectBrowser browser(m_s, m_browserEnv, this);
    return browser.exec() == QDialog::Accepted;
}

} // namespace orv::shell
