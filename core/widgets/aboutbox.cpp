/*
 * Builds a dialog of fixed size from the application's info and the language's texts: an icon, a
 * bold title, a version line, a description, a disclaimer and one OK button that accepts the
 * dialog. Each label gets an object name, and label() finds it later by that name. The dialog
 * centres itself on the screen each time it is shown.
 */
#include "core/widgets/aboutbox.h"

#include "core/appinfo.h"
#include "core/language.h"
#include "core/widgets/windowplace.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace orv::core {

namespace {

// A sunken horizontal rule owned by `parent`. It is used twice: under the version line, and above
// the disclaimer.
QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A wrapping label whose object name lets AboutBox::label() find it later; `name` is read as
// Latin-1.
QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutBox::AboutBox(const AppInfo& app, const Language& language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fAbout"));
    // The language's text for the key is followed directly by the program's title; no separator is
    // added here.
    setWindowTitle(language.Traduce(QStringLiteral("Acercade")) + app.title);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // With no application icon set, the style's computer icon is used instead, so the icon label
    // always has a picture.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->setAlignment(Qt::AlignTop);

    QLabel* title = namedLabel("lblTitle", app.title, this);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setStyleHint(QFont::SansSerif);
    titleFont.setPointSizeF(15.75);
    titleFont.setBold(true);
    title->setFont(titleFont);

    // Built as the key's text, a blank, then major.minor.revision: major 2, minor 1 and revision 7
    // end the line with "2.1.7".
    QLabel* version =
        namedLabel("lblVersion",
                   language.Traduce(QStringLiteral("Version")) + QLatin1Char(' ') + QString::number(app.major) + QLatin1Char('.')
                       + QString::number(app.minor) + QLatin1Char('.') + QString::number(app.revision),
                   this);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);

    QLabel* description = namedLabel("lblDescription", app.description, this);
    QLabel* disclaimer = namedLabel("lblDisclaimer", language.Traduce(QStringLiteral("Disclaimer")), this);
    disclaimer->setAlignment(Qt::AlignHCenter);

    // As the default button, it is the one Enter presses, and its click accepts the dialog.
    m_cmdOK = new QPushButton(language.Traduce(QStringLiteral("&Aceptar")), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addWidget(separator(this));
    text->addWidget(description);
    auto* top = new QHBoxLayout;
    top->addWidget(picIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cmdOK);
    bottom->addStretch();

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(separator(this));
    all->addWidget(disclaimer);
    all->addSpacing(6);
    all->addLayout(bottom);
    // SetFixedSize keeps the dialog at its layout's size, so the user cannot resize it. The title
    // label's minimum width keeps the wrapping texts of the top row from being squeezed narrow.
    all->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(380);
    title->setMinimumWidth(300);
}

void AboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // centreOnScreen() runs after the base show handling, on every show, so a dialog that is
    // opened again is centred again.
    centreOnScreen(*this);
}

// Looks up a child label by the object name the constructor gave it ("lblTitle", "lblVersion",
// "lblDescription", "lblDisclaimer", "picIcon"); null for any other name.
QLabel* AboutBox::label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

} // namespace orv::core
