#pragma once

#include <QString>

// Link settings, link state and viewer flags of the running program, shared by the main
// window, the link and the viewers.
namespace orv::shell {

enum EstadoEnlace : int {
    EnlaceOffline = 0,
    EnlaceConectado = 1,
    EnlaceOnline = 2,
    EnlacePeticionEnvio = 3,
    EnlaceEnviando = 4,
    EnlaceEsperaReinicio = 5,
    EnlaceBuscando = 6,
};

struct LinkSettings {
    bool ConexionUDP = false;
    QString IPGateway;
    int PuertoUDP = 0;
    QString serialSettings = QStringLiteral("57600,n,8,1"); // [Configuracion] Settings
    int comPort = 1;                                        // [Configuracion] Com
    // Where the discovery probe goes, on port PuertoUDP; [Configuracion] BroadcastAddress.
    QString broadcastAddress = QStringLiteral("255.255.255.255");
};

struct ViewerFlags {
    bool VisorSenyalesAbierto = false;
    bool VisorBusIntAbierto = false;
    bool VisorBusExtAbierto = false;
    bool BusIntActivo = false;
    bool BusExtActivo = false;
    bool ConsolaActiva = false;
};

} // namespace orv::shell
