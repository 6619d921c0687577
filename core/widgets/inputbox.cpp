/*
 * Builds a fixed-size modal box with a prompt, one text field and two buttons, all placed in
 * twips. OK copies the field's text into m_result before the dialog closes, while Cancel, Esc and
 * the close button go through reject, which empties it, so result() read after exec() is the
 * confirmed text or empty. The field's focus-in events pass through eventFilter so that its whole
 * value is selected, and showEvent centres the box over its parent's window.
 */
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

    m_txtValue = new QLineEdit(initial, this);
    m_txtValue->setObjectName(QStringLiteral("txtDato"));
    m_txtValue->setGeometry(twipsRect(90, 780, 1665, 315));
    // Without this filter eventFilter never sees the field's focus-in and the selection would not
    // follow a click or Tab.
    m_txtValue->installEventFilter(this);

    m_cmdAccept = new QPushButton(okText, this);
    m_cmdAccept->setObjectName(QStringLiteral("cmdAceptar"));
    m_cmdAccept->setGeometry(twipsRect(1890, 780, 1005, 330));
    // Default without auto-default makes Enter press OK from anywhere in the box, and focusing
    // Cancel cannot take the default role from it.
    m_cmdAccept->setDefault(true);
    m_cmdAccept->setAutoDefault(false);
    connect(m_cmdAccept, &QPushButton::clicked, this, &InputBox::accept);

    m_cmdCancel = new QPushButton(cancelText, this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancelar"));
    m_cmdCancel->setGeometry(twipsRect(2940, 780, 1005, 330));
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdCancel, &QPushButton::clicked, this, &InputBox::reject);
}

void InputBox::accept()
{
    // Read before the base call closes the box, so the text is ready when exec() returns.
    m_result = m_txtValue->text();
    QDialog::accept();
}

void InputBox::reject()
{
    // Cleared so that a box shown again after an earlier OK reports nothing when it is cancelled.
    m_result.clear();
    QDialog::reject();
}

bool InputBox::eventFilter(QObject* watched, QEvent* event)
{
    // The whole value is selected however the field gets the focus, so typing replaces it;
    // deferred because a mouse press would otherwise place the cursor after the selection.
    if (watched == m_txtValue && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_txtValue, [field = m_txtValue] { field->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void InputBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        QRect r = frameGeometry();
        // Centred on the parent's top-level window, not on the parent widget itself; a box without
        // a parent keeps the place Qt gives it.
        r.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(r.topLeft());
    }
    // Selected here as well, because focus given before the box is shown may not pass through the
    // deferred selection in eventFilter.
    m_txtValue->setFocus();
    m_txtValue->selectAll();
}

} // namespace orv::core
