/*
 * Declares the about dialog, which hands out its labels by object name and its OK button, so
 * callers can read or press them.
 */
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Shows the program's name, version and description.
namespace orv::core {

struct AppInfo;
class Language;

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    AboutBox(const AppInfo& app, const Language& language, QWidget* parent = nullptr);

    QLabel* label(const char* name) const;
    QPushButton* okButton() const { return m_cmdOK; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_cmdOK = nullptr;
};

} // namespace orv::core
