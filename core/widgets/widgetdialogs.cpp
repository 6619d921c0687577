/*
 * Implements the Dialogs interface with modal boxes that each open over the application's active
 * window and run through exec() before the method returns. Button texts go through tr_, so they
 * follow the language once setLanguage has been called and show the bare key before that. Results
 * come back as numbers or text: the program's message box answers its button number, the standard
 * box answers 1 or 2, and the input box answers the confirmed text.
 */
#include "core/widgets/widgetdialogs.h"

#include "core/appinfo.h"
#include "core/language.h"
#include "core/msgboxlayout.h"
#include "core/widgets/aboutbox.h"
#include "core/widgets/inputbox.h"
#include "core/widgets/msgbox.h"

#include <QApplication>
#include <QMessageBox>

namespace orv::core {

QString WidgetDialogs::tr_(const char* key) const
{
    const QString k = QString::fromLatin1(key);
    // Without a language the key itself is shown, so boxes opened before setLanguage still have
    // labelled buttons.
    return m_language ? m_language->Traduce(k) : k;
}

int WidgetDialogs::muestraMsgBox(const MsgBoxRequest& r)
{
    // exec() answers the 1-based number of the button pressed, or the layout's cancel button when
    // the box is closed any other way.
    MsgBox box(Msgbox1(r, m_app.title, {tr_("&Aceptar"), tr_("&Salir"), tr_("&Salir")}), QApplication::activeWindow());
    return box.exec();
}

int WidgetDialogs::systemBox(const QString& text, const QString& caption, SysIcon icon, SysButtons buttons)
{
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case SysIcon::Critical: qicon = QMessageBox::Critical; break;
    case SysIcon::Exclamation: qicon = QMessageBox::Warning; break;
    case SysIcon::Information: qicon = QMessageBox::Information; break;
    case SysIcon::Question: qicon = QMessageBox::Question; break;
    case SysIcon::None: break;
    }
    QString shown = text;
    // CRLF is replaced first so that "a\r\nb" gives one line break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qicon, caption.isEmpty() ? m_app.title : caption, shown, QMessageBox::NoButton, QApplication::activeWindow());
    switch (buttons) {
    case SysButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case SysButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case SysButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    const int r = box.exec();
    // OK and Yes give 1; No, Cancel and any other way of closing the box give 2.
    return (r == QMessageBox::Ok || r == QMessageBox::Yes) ? 1 : 2;
}

QString WidgetDialogs::pideDato(const QString& title, const QString& prompt, const QString& initial)
{
    InputBox box(title, prompt, initial, tr_("&Aceptar"), tr_("&Cancelar"), QApplication::activeWindow());
    box.exec();
    // An empty answer is returned both for a cancel and for an empty confirmed text; callers
    // cannot tell the two apart.
    return box.result();
}

void WidgetDialogs::about()
{
    // AboutBox needs a language, so before setLanguage this does nothing.
    if (!m_language)
        return;
    AboutBox box(m_app, *m_language, QApplication::activeWindow());
    box.exec();
}

} // namespace orv::core
