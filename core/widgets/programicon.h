#pragma once

#include <QIcon>

// The program's own icon, drawn rather than shipped as a picture: the main window, its child
// windows and the program's boxes carry it.
namespace orv::core {

QIcon programIcon();

} // namespace orv::core
