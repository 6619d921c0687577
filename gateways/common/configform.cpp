#include "gateways/common/configform.h"

#include "core/services.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw {

namespace {

// Focus that moves because another window (a message box, a list's popup) comes and goes is
// not the user leaving a field.
bool leftByUser(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

ConfigForm::ConfigForm(core::Services& services, int protocol, QWidget* parent)
    : QDialog(parent), m_s(services), m_nomProt(services.protocols.NombreProtocolo(protocol))
{
    m_s.project.FicheroConfProyecto = m_nomProt;
    if (parent)
        setWindowIcon(parent->windowIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    m_tabs = new QTabWidget(this);
    m_help = new QLabel(this);
    m_help->setWordWrap(true);
    m_help->setMinimumWidth(120);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    // Generating goes only through OK, after a save.
    m_generate = new QPushButton(QStringLiteral("Quenderlin"), this);
    m_generate->setVisible(false);
    m_generate->setEnabled(false);
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_help, 1);
    bar->addWidget(m_ok);
    bar->addWidget(m_cancel);
    bar->addWidget(m_generate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bar);

    connect(m_ok, &QPushButton::clicked, this, &ConfigForm::cmdAceptar_Click);
    connect(m_cancel, &QPushButton::clicked, this, &ConfigForm::reject);
    connect(m_generate, &QPushButton::clicked, this, &ConfigForm::cmdOrvanta_Click);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { setHelp(m_tabs->tabToolTip(index)); });
}

QString ConfigForm::Traduce(const QString& key) const
{
    return m_s.Traduce(key);
}

void ConfigForm::aviso(const QString& text, int icono)
{
    m_s.dialogs.MuestraMsgBox(text, {}, icono, 1, 1, Traduce(QStringLiteral("&Aceptar")));
}

void ConfigForm::setHelp(const QString& text)
{
    m_help->setText(text);
}

void ConfigForm::addTab(QWidget* page, const QString& caption, const QString& tooltip)
{
    const QSignalBlocker quiet(m_tabs);
    const int index = m_tabs->addTab(page, caption);
    m_tabs->setTabToolTip(index, tooltip);
    m_tabs->setCurrentIndex(0);
}

void ConfigForm::watchEdit(QLineEdit* edit, const QString& help, std::function<void()> check)
{
    m_watched.insert(edit, {help, std::move(check)});
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] { mHayCambiosConexion = true; });
}

void ConfigForm::watchCombo(QComboBox* combo, const QString& help)
{
    m_watched.insert(combo, {help, {}});
    combo->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, [this] { mHayCambiosConexion = true; });
}

bool ConfigForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto it = m_watched.constFind(watched);
        if (it != m_watched.constEnd()) {
            // The help follows the focus whatever moved it (the first field when the form opens).
            if (event->type() == QEvent::FocusIn) {
                if (!it->help.isEmpty())
                    setHelp(it->help);
            } else if (it->check && leftByUser(static_cast<QFocusEvent*>(event))) {
                const auto check = it->check; // the check may show a box that changes the focus
                check();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ConfigForm::runCheckOfFocused()
{
    const auto it = m_watched.constFind(focusWidget());
    if (it != m_watched.constEnd() && it->check) {
        const auto check = it->check;
        check();
    }
}

void ConfigForm::Form_Load(const QString& caption)
{
    {
        WaitCursor wait;
        CargaConfig();
        setWindowTitle(Traduce(QStringLiteral("Configuracion")) + caption);
    }
    m_ok->setText(Traduce(QStringLiteral("&Grabar")));
    m_cancel->setText(Traduce(QStringLiteral("&Salir")));
    // Setting the loaded values must not count as an edit.
    mHayCambiosConexion = false;
    mHayCambiosGrid = false;
}

void ConfigForm::cmdAceptar_Click()
{
    // A shortcut press leaves the focus in the field: its check still comes first.
    runCheckOfFocused();
    if (!ValidaDatos())
        return;
    if (m_s.dialogs.MuestraMsgBox(Traduce(QStringLiteral("DespuesDeGrabarLosCambios")), {}, 1, 2, 2,
                                  Traduce(QStringLiteral("Si")), Traduce(QStringLiteral("No")))
        != 1)
        return;
    m_s.project.ConfigModificada = true;
    {
        WaitCursor wait;
        // A failed write has been reported; nothing is generated and the edits stay pending.
        if (!GrabaConfig() || !GrabaDat())
            return;
    }
    mHayCambiosConexion = false;
    mHayCambiosGrid = false;
    cmdOrvanta_Click();
}

void ConfigForm::cmdOrvanta_Click()
{
    if (hayCambios()) {
        aviso(Traduce(QStringLiteral("PrimeroDebeGrabarLosCambios")), 2);
        return;
    }
    if (m_s.dialogs.MuestraMsgBox(Traduce(QStringLiteral("EstaSeguroGenerarFicheroQuenderlin")), {}, 1, 2, 2,
                                  Traduce(QStringLiteral("Si")), Traduce(QStringLiteral("No")))
        != 1)
        return;
    QCoreApplication::processEvents(); // the question is gone before the writing starts
    GeneraFichero();
    m_generate->setEnabled(false);
}

bool ConfigForm::Form_QueryUnload()
{
    if (!mHayCambiosGrid && !mHayCambiosConexion)
        return true;
    return m_s.dialogs.MuestraMsgBox(Traduce(QStringLiteral("EstaSeguroDeSalirSinGrabar")), {}, 1, 2, 2,
                                     Traduce(QStringLiteral("Si")), Traduce(QStringLiteral("No")))
        == 1;
}

void ConfigForm::reject()
{
    if (Form_QueryUnload())
        QDialog::reject();
}

} // namespace orv::gw
