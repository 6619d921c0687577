/*
 * Implements the command console. An editable combo with preset commands emits sendRequested, and
 * the link decides what is sent. Lines come in through VerTramas into a list capped at kMaxLines
 * and, while the log box is ticked, are also written to Console.log. The shared ConsolaActiva flag
 * is raised at construction, follows the "Active" box and is dropped by unload. VerTramas ignores
 * lines while the flag is down. The window refuses to close until unload has run, and the
 * destructor calls unload as well.
 */
#include "shell/consolewindow.h"
#include "shell/viewercontrols.h"

#include "core/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::shell {

namespace {

} // namespace

// These are fixed preset texts. The TIME= entry is a template that presetChosen replaces with the
// current time.
QStringList ConsoleWindow::presets()
{
    return {QStringLiteral("BUSINTALL"),
            QStringLiteral("BUSINTTX"),
            QStringLiteral("BUSINTRX"),
            QStringLiteral("BUSINTOFF"),
            QStringLiteral("BUSEXTALL"),
            QStringLiteral("BUSEXTTX"),
            QStringLiteral("BUSEXTRX"),
            QStringLiteral("BUSEXTOFF"),
            QStringLiteral("RESET~"),
            QStringLiteral("HELP"),
            QStringLiteral("INFO?"),
            QStringLiteral("TIME?"),
            QStringLiteral("TIME=YYYY/MM/DD HH:NN:SS"),
            QStringLiteral("OFCHANGES"),
            QStringLiteral("ONCHANGES"),
            QStringLiteral("DEBUG=0"),
            QStringLiteral("DEBUG=1"),
            QStringLiteral("DEBUG=2"),
            QStringLiteral("DEBUG=3"),
            QStringLiteral("MVA00001?"),
            QStringLiteral("MVA00001=0"),
            QStringLiteral("COMIT"),
            QStringLiteral("DISC")};
}

ConsoleWindow::ConsoleWindow(core::Services& services, ViewerFlags& flags, QWidget* parent)
    : QWidget(parent), m_s(services), m_flags(flags), m_log(services.clock)
{
    setObjectName(QStringLiteral("fTestOrvanta"));
    setWindowTitle(m_s.Traduce(QStringLiteral("ComunicacionOrvanta")));

    m_cboCmd = new QComboBox(this);
    m_cboCmd->setObjectName(QStringLiteral("cboCmd"));
    m_cboCmd->setEditable(true);
    m_cboCmd->setInsertPolicy(QComboBox::NoInsert); // sent commands do not join the list
    m_cboCmd->addItems(presets());
    // No preset is selected at first, so the edit field starts empty.
    m_cboCmd->setCurrentIndex(-1);
    m_cboCmd->setMinimumContentsLength(24);

    m_cmdSend = pictureButton(this, "cmdEnviar", QStyle::SP_ArrowRight, m_s.Traduce(QStringLiteral("Send")));
    // The send button stays disabled until setSendEnabled(true) is called.
    m_cmdSend->setEnabled(false);
    m_cmdClear = pictureButton(this, "cmdClear", QStyle::SP_DialogResetButton, m_s.Traduce(QStringLiteral("ClearLog")));
    m_cmdCopy = pictureButton(this, "cmdCopy", QStyle::SP_FileDialogDetailedView, m_s.Traduce(QStringLiteral("Clipboard")));

    m_chkBus = checkBox(this, "chkBus", m_s.Traduce(QStringLiteral("Active")), true);
    m_chkLast = checkBox(this, "chkUltimo", m_s.Traduce(QStringLiteral("AutoScroll")), true);
    m_chkLog = checkBox(this, "chkLog", m_s.Traduce(QStringLiteral("LogToFile")), false);
    m_chkLog->setToolTip(m_s.Traduce(QStringLiteral("X138")));

    m_lstFrames = new QListWidget(this);
    m_lstFrames->setObjectName(QStringLiteral("lstTramas"));
    m_lstFrames->setFont(frameFont());
    m_lstFrames->setUniformItemSizes(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_cboCmd, 1);
    top->addWidget(m_cmdSend);
    top->addWidget(m_cmdClear);
    top->addWidget(m_cmdCopy);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_chkBus);
    boxes->addWidget(m_chkLast);
    boxes->addWidget(m_chkLog);
    boxes->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addWidget(m_lstFrames, 1);

    connect(m_cmdSend, &QToolButton::clicked, this, [this] { emit sendRequested(m_cboCmd->currentText()); });
    // Enter sends even while the send button is disabled; the link decides what goes out.
    connect(m_cboCmd->lineEdit(), &QLineEdit::returnPressed, this, [this] { emit sendRequested(m_cboCmd->currentText()); });
    // activated fires only when the user picks an entry, not when text is typed.
    connect(m_cboCmd, &QComboBox::activated, this, &ConsoleWindow::presetChosen);
    connect(m_cmdClear, &QToolButton::clicked, this, &ConsoleWindow::clear);
    connect(m_cmdCopy, &QToolButton::clicked, this, &ConsoleWindow::copyAll);
    connect(m_lstFrames, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        if (item)
            QApplication::clipboard()->setText(item->text());
    });
    connect(m_chkBus, &QCheckBox::toggled, this, [this](bool on) { m_flags.ConsolaActiva = on; });
    connect(m_chkLast, &QCheckBox::toggled, this, [this](bool on) { m_follow = on; });
    connect(m_chkLog, &QCheckBox::toggled, this, &ConsoleWindow::logSwitched);

    // This matches the "Active" box, which is created ticked.
    m_flags.ConsolaActiva = true;
}

ConsoleWindow::~ConsoleWindow()
{
    // unload is idempotent, so an earlier unload from the main window makes this call do nothing.
    unload();
}

// The prefix n comes before the text: n = ">" with trama "HELP" gives ">HELP". While inactive even
// the log's START and STOP lines are dropped, so they reach neither the list nor the file.
void ConsoleWindow::VerTramas(const QString& trama, const QString& n, int type)
{
    Q_UNUSED(type);
    if (!m_flags.ConsolaActiva)
        return;
    const QString line = n + trama;
    // One repaint for the whole step, however long the burst.
    m_lstFrames->setUpdatesEnabled(false);
    m_lstFrames->addItem(line);
    // Each call adds one line, so removing a single item keeps the count at kMaxLines. takeItem
    // hands the item back, and delete frees it.
    if (m_lstFrames->count() > kMaxLines)
        delete m_lstFrames->takeItem(0);
    if (m_follow) {
        // The newest line becomes the current one and comes into view without being drawn as
        // selected: a highlighted last line reads as something the user picked.
        m_lstFrames->setCurrentRow(m_lstFrames->count() - 1, QItemSelectionModel::NoUpdate);
        m_lstFrames->scrollToItem(m_lstFrames->currentItem());
    }
    m_lstFrames->setUpdatesEnabled(true);

    // Every line is flushed at once, so the file keeps all lines up to the last one shown.
    if (m_log.isOpen()) {
        m_log.write(line);
        m_log.flush();
    }
}

void ConsoleWindow::clear()
{
    m_lstFrames->clear();
}

// If the file cannot open, the box is unticked with its signals blocked, so CierraRegistro does
// not run for a log that never opened.
void ConsoleWindow::logSwitched(bool on)
{
    if (!on) {
        CierraRegistro();
        return;
    }
    // A box left ticked over a file that is not written would say the lines are kept.
    if (!m_log.opens(m_s, QStringLiteral("Console.log"))) {
        const QSignalBlocker block(m_chkLog);
        m_chkLog->setChecked(false);
        return;
    }
    VerTramas(ViewerLog::startLine(), QStringLiteral(">"));
}

void ConsoleWindow::CierraRegistro()
{
    if (!m_log.isOpen())
        return;
    VerTramas(ViewerLog::stopLine(), QStringLiteral(">"));
    m_log.close();
}

// The log is closed before ConsolaActiva drops, so the STOP line still passes the check in
// VerTramas and reaches the file.
void ConsoleWindow::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    CierraRegistro();
    m_flags.ConsolaActiva = false;
}

// The text is read by index from the chosen item. Only the TIME= preset is rewritten, with the
// clock's current stamp; every other preset stays as chosen.
void ConsoleWindow::presetChosen(int index)
{
    const QString text = m_cboCmd->itemText(index);
    if (text.startsWith(QLatin1String("TIME=")))
        m_cboCmd->setEditText(QStringLiteral("TIME=") + core::stamp(m_s.clock.now()));
}

// The clipboard is cleared first, so an empty list leaves it empty. Every line ends in CRLF, the
// last one included.
void ConsoleWindow::copyAll()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    if (m_lstFrames->count() == 0)
        return;
    QString text;
    for (int i = 0; i < m_lstFrames->count(); ++i)
        text += m_lstFrames->item(i)->text() + QStringLiteral("\r\n");
    clipboard->setText(text);
}

void ConsoleWindow::setSendEnabled(bool on)
{
    m_cmdSend->setEnabled(on);
}

// Returns the list's texts in display order, oldest first.
QStringList ConsoleWindow::lines() const
{
    QStringList out;
    out.reserve(m_lstFrames->count());
    for (int i = 0; i < m_lstFrames->count(); ++i)
        out.append(m_lstFrames->item(i)->text());
    return out;
}

// Ignoring the event makes the user's close box do nothing until unload has set m_unloading.
void ConsoleWindow::closeEvent(QCloseEvent* event)
{
    // Open for the whole run: only the main window's close takes it down.
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

} // namespace orv::shell
