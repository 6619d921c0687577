#pragma once

#include <QSize>
#include <QString>

// What the frames of the gas-detection, ADAM, EV-charging, Atersa and Fidelio forms differ in
// beyond their Modbus side: OK's question and caption, the minimum size, the connection tab's
// tooltip. Each of those types holds its own frame.
namespace orv::gw {

class ConfigForm;

struct DeviceFrame {
    const char* okQuestionKey;
    const char* okCaptionKey;
    QSize minimumTwips;           // the size the form is not made smaller than
    const char* connectionTipKey; // the tooltip's key; nullptr: `connectionTip` as it stands
    const char* connectionTip;
};

// Sets OK's question and caption keys and the minimum size; run once the tabs are in place,
// before Form_Load.
void applyDeviceFrame(ConfigForm& form, const DeviceFrame& frame);
// The connection tab's tooltip as the form shows it.
QString connectionTabTip(const ConfigForm& form, const DeviceFrame& frame);

} // namespace orv::gw
