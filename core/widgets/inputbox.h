#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one value: OK (or Enter) gives the text typed, Cancel, Esc or a close the empty text.
namespace orv::core {

class InputBox final : public QDialog {
    Q_OBJECT
public:
    InputBox(const QString& title, const QString& prompt, const QString& initial, const QString& okText,
             const QString& cancelText, QWidget* parent = nullptr);

    // The text confirmed; empty until OK is pressed.
    QString result() const { return m_result; }

    QLineEdit* field() const { return m_txtValue; }
    QPushButton* okButton() const { return m_cmdAccept; }
    QPushButton* cancelButton() const { return m_cmdCancel; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_result;
    QLabel* m_lblDesc = nullptr;
    QLineEdit* m_txtValue = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace orv::core
