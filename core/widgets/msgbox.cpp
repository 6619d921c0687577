#include "core/widgets/msgbox.h"

#include "core/twips.h"
#include "core/widgets/windowplace.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace orv::core {

namespace {

QStyle::StandardPixmap pictureOf(MsgBoxLayout::Icon icon)
{
    switch (icon) {
    case MsgBoxLayout::Icon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case MsgBoxLayout::Icon::Alert: return QStyle::SP_MessageBoxCritical;
    case MsgBoxLayout::Icon::Question: break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

} // namespace

MsgBox::MsgBox(const MsgBoxLayout& layout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_layout(layout)
{
    using L = MsgBoxLayout;
    setObjectName(QStringLiteral("fMsgBox"));
    setWindowTitle(layout.caption);
    setFixedSize(twipsToPixels(L::kFormWidth), twipsToPixels(L::kFormHeight));

    m_lblMsg = new QTextEdit(this);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setReadOnly(true);
    m_lblMsg->setFrameShape(QFrame::NoFrame);
    m_lblMsg->setFocusPolicy(Qt::NoFocus);
    m_lblMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette pal = m_lblMsg->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    m_lblMsg->setPalette(pal);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    m_lblMsg->setFont(font);
    m_lblMsg->setGeometry(twipsRect(L::kTextLeft, layout.textTop, L::kTextWidth, L::kTextHeight));
    m_lblMsg->document()->setDocumentMargin(0);
    QTextOption option = m_lblMsg->document()->defaultTextOption();
    option.setAlignment(layout.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_lblMsg->document()->setDefaultTextOption(option);
    QString shown = layout.text;
    m_lblMsg->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgInterrogacion"));
    m_icon->setGeometry(twipsRect(L::kIconLeft, L::kIconTop, L::kIconSize, L::kIconSize));
    const int side = twipsToPixels(L::kIconSize);
    m_icon->setPixmap(style()->standardIcon(pictureOf(layout.icon)).pixmap(side, side));

    for (int i = 0; i < 3; ++i) {
        auto* cmd = new QPushButton(layout.buttonTexts[static_cast<std::size_t>(i)], this);
        cmd->setObjectName(QStringLiteral("cmd%1").arg(i));
        cmd->setGeometry(
            twipsRect(layout.buttonLeft[static_cast<std::size_t>(i)], L::kButtonTop, L::kButtonWidth, L::kButtonHeight));
        cmd->setVisible(i < layout.buttons);
        cmd->setDefault(i + 1 == layout.defaultButton);
        const int number = i + 1;
        connect(cmd, &QPushButton::clicked, this, [this, number] { done(number); });
        m_cmd[static_cast<std::size_t>(i)] = cmd;
    }
}

void MsgBox::reject()
{
    done(m_layout.cancelButton);
}

void MsgBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    button(m_layout.defaultButton)->setFocus();
}

} // namespace orv::core
