#pragma once

#include "core/msgboxlayout.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTextEdit;

// The program's own message box: a text, an icon and up to three buttons; exec() answers
// the 1-based number of the button pressed, and a box closed any other way (Esc, the window
// manager) answers as its last button. A text longer than the designed box holds makes the box
// grow until it shows whole.
namespace orv::core {

class MsgBox final : public QDialog {
    Q_OBJECT
public:
    explicit MsgBox(const MsgBoxLayout& layout, QWidget* parent = nullptr);

    QPushButton* button(int number) const { return m_cmd.at(static_cast<std::size_t>(number - 1)); }
    QTextEdit* message() const { return m_lblMsg; }
    const MsgBoxLayout& layout() const { return m_layout; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void growWithText();

    MsgBoxLayout m_layout;
    QTextEdit* m_lblMsg = nullptr;
    QLabel* m_icon = nullptr;
    std::array<QPushButton*, 3> m_cmd{};
};

} // namespace orv::core
