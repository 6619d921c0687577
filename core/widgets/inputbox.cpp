#include "core/widgets/inputbox.h"

#include "core/twips.h"
#include "core/widgets/windowplace.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace orv::core {

InputBox::InputBox(const QString& title, const QString& prompt, const QString& initial, const QString& okText,
                   const QString& cancelText, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fInputBox"));
    setWindowTitle(title);
    setFixedSize(twipsToPixels(4050), twipsToPixels(1260));

    m_lblDesc = new QLabel(prompt, this);
    m_lblDesc->setObjectName(QStringLiteral("lblDesc"));
    m_lblDesc->setWordWrap(true);
    m_lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblDesc->setGeometry(twipsRect(90, 150, 3855, 495));

    m_txtDato = new QLineEdit(initial, this);
    m_txtDato->setObjectName(QStringLiteral("txtDato"));
    m_txtDato->setGeometry(twipsRect(90, 780, 1665, 315));
    m_txtDato->installEventFilter(this);

    m_cmdAceptar = new QPushButton(okText, this);
    m_cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    m_cmdAceptar->setGeometry(twipsRect(1890, 780, 1005, 330));
    m_cmdAceptar->setDefault(true);
    m_cmdAceptar->setAutoDefault(false);
    connect(m_cmdAceptar, &QPushButton::clicked, this, &InputBox::accept);

    m_cmdCancelar = new QPushButton(cancelText, this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_cmdCancelar->setGeometry(twipsRect(2940, 780, 1005, 330));
    m_cmdCancelar->setAutoDefault(false);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &InputBox::reject);
}

void InputBox::accept()
{
    m_result = m_txtDato->text();
    QDialog::accept();
}

void InputBox::reject()
{
    m_result.clear();
    QDialog::reject();
}

bool InputBox::eventFilter(QObject* watched, QEvent* event)
{
    // The whole value is selected however the field gets the focus, so typing replaces it;
    // deferred because a mouse press would otherwise place the cursor after the selection.
    if (watched == m_txtDato && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtDato, [field = m_txtDato] { field->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void InputBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        QRect r = frameGeometry();
        r.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(r.topLeft());
    }
    m_txtDato->setFocus();
    m_txtDato->selectAll();
}

} // namespace orv::core
