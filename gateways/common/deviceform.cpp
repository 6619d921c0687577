/*
 * Maps each device tab to its form frame: deviceFrame picks OK's question and caption keys, the
 * minimum size and the connection tooltip, applyDeviceFrame copies the first three onto a
 * ConfigForm, and connectionTabTip resolves the tooltip.
 */
#include "gateways/common/deviceform.h"

#include "gateways/common/configform.h"

namespace orv::gw {

DeviceFrame deviceFrame(DeviceTab tab)
{
    const QSize small(5400, 4510);
    switch (tab) {
    case DeviceTab::Degd:
    case DeviceTab::Adam:
        return {"DespuesDeGrabarLosCambios", "&Grabar", small, "ConfConexion", nullptr};
    case DeviceTab::Evse:
    case DeviceTab::Atersa:
        return {"DespuesDeGrabarLosCambios", "&Grabar", small, nullptr, "Connection configuration"};
    // Fidelio leaves the switch and takes the larger frame with the Aceptar caption below.
    case DeviceTab::Fidelio:
        break;
    }
    // Fidelio saves its settings and its point table and exports nothing: the plain question.
    return {"DespuesDeGrabarLosCambios", "&Aceptar", QSize(11000, 6870), "ConfConexion", nullptr};
}

void applyDeviceFrame(ConfigForm& form, DeviceTab tab)
{
    const DeviceFrame f = deviceFrame(tab);
    form.okQuestionKey = QString::fromLatin1(f.okQuestionKey);
    form.okCaptionKey = QString::fromLatin1(f.okCaptionKey);
    form.setMinimumTwips(f.minimumTwips);
}

QString connectionTabTip(const ConfigForm& form, DeviceTab tab)
{
    const DeviceFrame f = deviceFrame(tab);
    // A key goes through the form's translation; otherwise the literal text is used as it stands.
    return f.connectionTipKey ? form.Traduce(QString::fromLatin1(f.connectionTipKey))
                              : QString::fromLatin1(f.connectionTip);
}

} // namespace orv::gw
