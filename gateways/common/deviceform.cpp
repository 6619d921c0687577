#include "gateways/common/deviceform.h"

#include "gateways/common/configform.h"

namespace orv::gw {

void applyDeviceFrame(ConfigForm& form, const DeviceFrame& frame)
{
    form.okQuestionKey = QString::fromLatin1(frame.okQuestionKey);
    form.okCaptionKey = QString::fromLatin1(frame.okCaptionKey);
    form.setMinimumTwips(frame.minimumTwips);
}

QString connectionTabTip(const ConfigForm& form, const DeviceFrame& frame)
{
    return frame.connectionTipKey ? form.Traduce(QString::fromLatin1(frame.connectionTipKey))
                                  : QString::fromLatin1(frame.connectionTip);
}

} // namespace orv::gw
