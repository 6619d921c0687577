#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Every question and message the program puts to the user goes through this interface, so
// that tests can answer boxes without a screen.
namespace orv::core {

// The program's own message box: up to three buttons whose texts the caller chooses.
struct MsgBoxRequest {
    QString textValue;
    QString header;                    // empty: the program's title
    int icono = 1;                     // 2 exclamation, 3 alert, anything else the question picture
    int botonDefecto = 1;              // 1-based default button (Enter)
    int botones = 1;                   // number of buttons, 1..3
    QString button1, button2, button3; // empty: the button's default text
};

// The platform's standard message box.
enum class SysIcon { None, Critical, Exclamation, Information, Question };
enum class SysButtons { Ok, YesNo, OkCancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the program's box modally; returns the 1-based number of the button pressed
    // (RespuestaMsgBox). A box closed any other way answers as its last button.
    virtual int muestraMsgBox(const MsgBoxRequest& request) = 0;

    // Shows the standard box; returns 1 for OK/Yes and 2 for No/Cancel (or a close).
    virtual int systemBox(const QString& text, const QString& caption, SysIcon icon, SysButtons buttons) = 0;

    // One-field input box; the empty text when the user cancelled.
    virtual QString pideDato(const QString& title, const QString& prompt, const QString& initial) = 0;

    // The about box.
    virtual void about() = 0;

    // Convenience: the program's box with the given arguments (MuestraMsgBox).
    int MuestraMsgBox(const QString& texto, const QString& header, int icono, int botonDefecto, int botones,
                      const QString& b1 = {}, const QString& b2 = {}, const QString& b3 = {})
    {
        return muestraMsgBox(MsgBoxRequest{texto, header, icono, botonDefecto, botones, b1, b2, b3});
    }

    // A notice: the program's box with one button of its default text ("&Aceptar"); `icono` and
    // `header` as in MsgBoxRequest.
    void notice(const QString& textValue, int icono, const QString& header = {})
    {
        muestraMsgBox(MsgBoxRequest{textValue, header, icono, 1, 1, {}, {}, {}});
    }
};

// The line of a failure box that gives the system's own description of the failure: on the line
// of its label, so that no line of the box holds the label alone.
inline QString errorLine(const QString& description)
{
    return QStringLiteral("Error: ") + description;
}

// Answers boxes from a script and records what was shown; for tests and for running
// without a screen. Unscripted program boxes answer with their default button, standard
// boxes with 1 (OK/Yes), input boxes with the empty text (cancelled).
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        enum Kind { Program, System, Input, About } kind;
        QString text;
        QString caption;
        int buttons = 1;
        int icon = 0;
        QString initial; // the initial text of an input box
    };

    int muestraMsgBox(const MsgBoxRequest& r) override;
    int systemBox(const QString& text, const QString& caption, SysIcon icon, SysButtons buttons) override;
    QString pideDato(const QString& title, const QString& prompt, const QString& initial) override;
    void about() override { shown.push_back({Shown::About, {}, {}, 1, 0, {}}); }

    void answer(int button) { m_answers.push_back(button); }
    void answerInput(const QString& text) { m_inputs.push_back(text); }
    // Runs while an input box is open, as the box's own event loop lets timers and the link's
    // events run meanwhile.
    std::function<void()> whileInputOpen;

    std::vector<Shown> shown;
    QStringList texts() const;

private:
    std::deque<int> m_answers;
    std::deque<QString> m_inputs;
};

} // namespace orv::core
