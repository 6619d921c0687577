#pragma once

#include <QString>
#include <functional>

// What the project browser is handed from outside: the gateway types offered for new
// projects, the call that opens a folder on the desktop, and the older installation.
namespace orv::shell {

class GatewayTypeTable;

struct BrowserEnv {
    const GatewayTypeTable* types = nullptr;        // null: no type can be created
    std::function<void(const QString&)> openFolder; // "Explore"; empty: nothing is opened
    std::function<QString()> programFilesDir;       // older installation's root; empty: none
};

// Opens a folder in the desktop's file manager.
void openFolderOnDesktop(const QString& path);
// Opens a file with the desktop's program for it.
void openOnDesktop(const QString& path);

} // namespace orv::shell
