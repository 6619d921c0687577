#pragma once

#include <QString>

// What the program knows of itself: its title, version and folder.
namespace orv::core {

struct AppInfo {
    QString title = QStringLiteral("Orvanta");   // names the settings and language files
    QString exeName = QStringLiteral("Orvanta"); // the running program file's base name
    QString programDir;                          // the executable's folder
    int major = 1;
    int minor = 0;
    int revision = 0;
    QString description = QStringLiteral("Configuration and commissioning of Quenderlin protocol gateways");

    // The program file's name, " V." and major.minor.revision.
    QString versionText() const
    {
        return exeName + QStringLiteral(" V.") + QString::number(major) + QLatin1Char('.') + QString::number(minor)
               + QLatin1Char('.') + QString::number(revision);
    }
};

} // namespace orv::core
