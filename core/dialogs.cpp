/*
 * Records every box as a Shown entry, then returns the next scripted answer. Program and standard
 * boxes share one answer queue in call order, and input boxes use their own queue.
 */
#include "core/dialogs.h"

namespace orv::core {

int ScriptedDialogs::muestraMsgBox(const MsgBoxRequest& r)
{
    shown.push_back({Shown::Program, r.textValue, r.header, r.botones, r.icono, {}});
    if (!m_answers.empty()) {
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return r.botonDefecto;
}

int ScriptedDialogs::systemBox(const QString& text, const QString& caption, SysIcon icon, SysButtons buttons)
{
    // OK counts as one button and any other choice as two.
    shown.push_back({Shown::System, text, caption, buttons == SysButtons::Ok ? 1 : 2, static_cast<int>(icon), {}});
    if (!m_answers.empty()) {
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return 1;
}

QString ScriptedDialogs::pideDato(const QString& title, const QString& prompt, const QString& initial)
{
    shown.push_back({Shown::Input, prompt, title, 2, 0, initial});
    // This runs after the box is recorded, so the callback already finds it in `shown`.
    if (whileInputOpen)
        whileInputOpen();
    if (!m_inputs.empty()) {
        const QString a = m_inputs.front();
        m_inputs.pop_front();
        return a;
    }
    return {};
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

} // namespace orv::core
