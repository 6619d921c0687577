/*
 * Looks up [Ports] COMn in the program settings, trimmed; a blank entry falls back to
 * /dev/ttyS(n-1), so COM3 gives /dev/ttyS2 and ports below 1 give /dev/ttyS0.
 */
#include "shell/model/serialports.h"

#include "core/settings.h"

namespace orv::shell {

QString serialDevicePath(const core::Settings& settings, int comPort)
{
    const QString key = QStringLiteral("COM") + QString::number(comPort);
    const QString fallback = QStringLiteral("/dev/ttyS") + QString::number(comPort > 0 ? comPort - 1 : 0);
    const QString path = settings.LeeIniApp(QStringLiteral("Ports"), key, QString()).trimmed();
    return path.isEmpty() ? fallback : path;
}

} // namespace orv::shell
