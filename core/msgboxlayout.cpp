/*
 * Lays out a message box from a request without a screen: short texts sit lower and centred, line
 * breaks are normalised, and the caption, icon and button texts fall back to defaults. The buttons
 * are then centred across the form, and the request's choices are checked so that Enter and Esc
 * always press a shown button.
 */
#include "core/msgboxlayout.h"

#include "core/helpers.h"
#include "core/text.h"

namespace orv::core {

MsgBoxLayout Msgbox1(const MsgBoxRequest& r, const QString& title, const std::array<QString, 3>& defaultTexts)
{
    MsgBoxLayout l;
    // The length is that of the raw text, before any line-break change.
    if (r.textValue.size() < MsgBoxLayout::kShortText) {
        l.textTop = MsgBoxLayout::kTextTopShort;
        l.centred = true;
    }
    // A lone LF is dropped; CR (alone or before the dropped LF) breaks the line.
    l.text = Reemplaza(Reemplaza(r.textValue, QStringLiteral("\n"), QString()), QStringLiteral("\r"), QStringLiteral("\r\n"));
    l.caption = r.header.isEmpty() ? title : r.header;
    // Any other value of icono, 1 included, keeps the question icon.
    if (r.icono == 2)
        l.icon = MsgBoxLayout::Icon::Exclamation;
    else if (r.icono == 3)
        l.icon = MsgBoxLayout::Icon::Alert;

    const QString given[3] = {r.button1, r.button2, r.button3};
    for (int i = 0; i < 3; ++i)
        l.buttonTexts[i] = given[i].isEmpty() ? defaultTexts[i] : given[i];

    l.buttons = (r.botones >= 1 && r.botones <= 3) ? r.botones : 1;
    const int w = MsgBoxLayout::kButtonWidth;
    const int gap = MsgBoxLayout::kButtonGap;
    // The row of buttons is centred on the form. With 2 buttons, (5205 - 2490 - 250) / 2 = 1232.5,
    // which rounds to 1232 and puts the second button at 2727. With 3 buttons the first starts at
    // 485.
    const double first = (MsgBoxLayout::kFormWidth - l.buttons * w - (l.buttons - 1) * gap) / 2.0;
    l.buttonLeft[0] = static_cast<int>(roundHalfEven(first));
    for (int i = 1; i < l.buttons; ++i)
        l.buttonLeft[i] = l.buttonLeft[i - 1] + w + gap;

    l.defaultButton = (r.botonDefecto >= 1 && r.botonDefecto <= l.buttons) ? r.botonDefecto : 1;
    // Esc presses the last shown button: the only one of a single-button box, else the rightmost.
    l.cancelButton = l.buttons;
    return l;
}

} // namespace orv::core
