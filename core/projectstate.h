#pragma once

#include <QString>

// The open project and the folders of the store, read everywhere, set by the shell.
namespace orv::core {

struct ProjectState {
    QString PathProyecto;   // folder of the open (or preselected) project
    QString NombreProyecto; // empty: no project open
    QString DescProyecto;
    int ProtocoloActual = 0;     // 0: no project open
    QString FicheroConfProyecto; // base name of the open configuration's settings file
    QString PathProjects;
    QString PathTemplates;

    // Left by the configuration forms for the main window.
    bool ConfigModificada = false;
    QString IPNueva;

    bool isOpen() const { return ProtocoloActual != 0; }
};

} // namespace orv::core
