#include "core/widgets/msgbox.h"

#include "core/twips.h"
#include "core/widgets/windowplace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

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
    growWithText();
}

void MsgBox::growWithText()
{
    // The designed box holds most texts; a longer one (a path, a damaged line, a language whose
    // words are longer) widens the box up to two thirds of the screen, its longest line whole
    // where it can be, then makes it taller, so that the text shows whole without scrolling.
    // Measured on a copy: the text box lays its own document out to its own width.
    const std::unique_ptr<QTextDocument> doc(m_lblMsg->document()->clone());
    doc->setDefaultFont(m_lblMsg->font());
    doc->setDefaultTextOption(m_lblMsg->document()->defaultTextOption());
    doc->setDocumentMargin(m_lblMsg->document()->documentMargin());
    const QRect designed = m_lblMsg->geometry();
    doc->setTextWidth(designed.width());
    if (doc->size().height() <= designed.height())
        return;
    const QScreen* place = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize room = place ? place->availableGeometry().size().shrunkBy(frameOf(*this)) : size();
    const QSize around = size() - designed.size(); // what the box has beside its text
    doc->setTextWidth(-1);                         // each line as long as it is
    const int longest = static_cast<int>(std::ceil(doc->idealWidth()));
    const int textWidth =
        std::clamp(longest, designed.width(), std::max(designed.width(), room.width() * 2 / 3 - around.width()));
    doc->setTextWidth(textWidth);
    const int wholeHeight = static_cast<int>(std::ceil(doc->size().height()));
    const int textHeight =
        std::clamp(wholeHeight, designed.height(), std::max(designed.height(), room.height() - around.height()));
    // A text the box now holds whole needs no scroll bar, which would narrow it and wrap it anew;
    // only a text taller than the screen scrolls.
    if (textHeight >= wholeHeight)
        m_lblMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QSize grown(textWidth - designed.width(), textHeight - designed.height());
    setFixedSize(size() + grown);
    m_lblMsg->setGeometry(QRect(designed.topLeft(), designed.size() + grown));
    for (QPushButton* cmd : m_cmd)
        cmd->move(cmd->pos() + QPoint(grown.width() / 2, grown.height()));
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
