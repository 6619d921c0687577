#include "core/widgets/widgetdialogs.h"

#include "core/appinfo.h"
#include "core/language.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orv::core {

int WidgetDialogs::muestraMsgBox(const MsgBoxRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.cabecera.isEmpty() ? m_app.title : r.cabecera);
    QString text = r.texto;
    text.remove(QLatin1Char('\n'));
    box.setText(text.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box.setIcon(r.icono == 2 ? QMessageBox::Warning : r.icono == 3 ? QMessageBox::Critical : QMessageBox::Question);
    const int count = (r.botones >= 1 && r.botones <= 3) ? r.botones : 1;
    const QString texts[3] = {r.boton1, r.boton2, r.boton3};
    const char* defaults[3] = {"&Aceptar", "&Salir", "&Salir"};
    QList<QPushButton*> buttons;
    for (int i = 0; i < count; ++i) {
        QString t = texts[i];
        if (t.isEmpty())
            t = m_language ? m_language->Traduce(QString::fromLatin1(defaults[i])) : QString::fromLatin1(defaults[i]);
        buttons << box.addButton(t, QMessageBox::AcceptRole);
    }
    if (r.botonDefecto >= 1 && r.botonDefecto <= count)
        box.setDefaultButton(buttons[r.botonDefecto - 1]);
    box.setEscapeButton(buttons.last());
    box.exec();
    const auto pressed = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return pressed >= 0 ? static_cast<int>(pressed) + 1 : count;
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
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qicon, caption.isEmpty() ? m_app.title : caption, shown, QMessageBox::NoButton,
                    QApplication::activeWindow());
    switch (buttons) {
    case SysButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case SysButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case SysButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    const int r = box.exec();
    return (r == QMessageBox::Ok || r == QMessageBox::Yes) ? 1 : 2;
}

QString WidgetDialogs::pideDato(const QString& title, const QString& prompt, const QString& initial)
{
    bool ok = false;
    const QString v = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? v : QString();
}

void WidgetDialogs::about()
{
    QMessageBox::about(QApplication::activeWindow(), m_app.title,
                       m_app.title + QStringLiteral(" ") + QString::number(m_app.major) + QLatin1Char('.')
                           + QString::number(m_app.minor) + QLatin1Char('.') + QString::number(m_app.revision)
                           + QStringLiteral("\n\n") + m_app.description);
}

} // namespace orv::core
