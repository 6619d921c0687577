#pragma once

#include "core/dialogs.h"

#include <QString>
#include <array>

// Where the program's own message box puts its text, icon and buttons (in twips), worked
// out without a screen so that the layout rules can be checked on their own.
namespace orv::core {

struct MsgBoxLayout {
    // The designed form and controls, in twips.
    static constexpr int kFormWidth = 5205;
    static constexpr int kFormHeight = 1920;
    static constexpr int kTextLeft = 840;
    static constexpr int kTextTop = 180;
    static constexpr int kTextTopShort = 450;
    static constexpr int kTextWidth = 4155;
    static constexpr int kTextHeight = 1095;
    static constexpr int kButtonTop = 1380;
    static constexpr int kButtonWidth = 1245;
    static constexpr int kButtonHeight = 360;
    static constexpr int kButtonGap = 250;
    static constexpr int kIconLeft = 180;
    static constexpr int kIconTop = 360;
    static constexpr int kIconSize = 480;
    static constexpr int kShortText = 55; // texts shorter than this are centred lower down

    enum class Icon { Question, Exclamation, Alert };

    QString text; // line breaks as CR LF
    QString caption;
    int textTop = kTextTop;
    bool centred = false;
    Icon icon = Icon::Question;
    int buttons = 1;                    // 1..3
    std::array<QString, 3> buttonTexts; // only the first `buttons` are shown
    std::array<int, 3> buttonLeft{};    // twips
    int defaultButton = 1;              // 1-based; Enter presses it
    int cancelButton = 1;               // 1-based, the last shown; Esc and a close press it
};

// Lays the box out for a request: `title` captions a box given none, `defaultTexts` are the
// (translated) texts of buttons given no text. A button count outside 1..3 gives one button
// and a default button outside the shown ones gives the first, so every box can be answered.
MsgBoxLayout Msgbox1(const MsgBoxRequest& request, const QString& title, const std::array<QString, 3>& defaultTexts);

} // namespace orv::core
