#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orv::core {
class Services;
}

// What every configuration form shares: a tab strip, a help line for the focused field,
// checks when a field loses the focus, the changed flags, OK (validate, ask, save, generate)
// and a close that asks before dropping changes. A type adds its tabs and fills the hooks.
namespace orv::gw {

class ConfigForm : public QDialog {
    Q_OBJECT
public:
    ConfigForm(core::Services& services, int protocol, QWidget* parent = nullptr);

    // Public for the importers that mark a form changed.
    bool mHayCambiosConexion = false;
    bool mHayCambiosGrid = false;

    const QString& mNomProt() const { return m_nomProt; }
    core::Services& services() { return m_s; }

    QTabWidget* TabStrip1() const { return m_tabs; }
    QLabel* lblHelp() const { return m_help; }
    QPushButton* cmdAceptar() const { return m_ok; }
    QPushButton* cmdCancelar() const { return m_cancel; }
    QPushButton* cmdOrvanta() const { return m_generate; }

    // A line edit shows `help` on focus (an empty help keeps the line), marks the settings
    // changed when edited, and runs `check` when it loses the focus.
    void watchEdit(QLineEdit* edit, const QString& help, std::function<void()> check = {});
    // A list shows `help` on focus and marks the settings changed on a choice.
    void watchCombo(QComboBox* combo, const QString& help);
    void setHelp(const QString& text);

    QString Traduce(const QString& key) const;
    // A message with one button, "&Aceptar".
    void aviso(const QString& text, int icono);

    void cmdAceptar_Click();
    void cmdOrvanta_Click();

    // The close question; true when the form may close.
    bool Form_QueryUnload();

    void reject() override;

protected:
    // Adds a tab with its caption and tooltip; the first tab is shown after loading.
    void addTab(QWidget* page, const QString& caption, const QString& tooltip);

    // The rest of the loading sequence, called by the type's constructor once its controls
    // exist: settings into controls, caption, button texts, flags cleared.
    void Form_Load(const QString& caption);

    // Hooks of the type.
    virtual void CargaConfig() = 0;
    virtual bool ValidaDatos() { return true; }
    // False when a write failed; the failure has been reported and nothing else happens.
    virtual bool GrabaConfig() = 0;
    virtual bool GrabaDat() { return true; }
    virtual void GeneraFichero() = 0;
    // Changes that keep the generate command from running.
    virtual bool hayCambios() const { return mHayCambiosConexion || mHayCambiosGrid; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watch {
        QString help;
        std::function<void()> check;
    };
    void runCheckOfFocused();

    core::Services& m_s;
    QString m_nomProt;
    QTabWidget* m_tabs = nullptr;
    QLabel* m_help = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_generate = nullptr;
    QHash<QObject*, Watch> m_watched;
};

// Shows the hourglass pointer while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace orv::gw
