/*
 * One widget class serves both bus sides; SideInfo holds everything that tells them apart. The
 * constructor raises the side's open flag, asks the gateway through m_busControl to switch the
 * side's monitor on, and marks the side as wanted. The "Active" box repeats that switch, and
 * closeEvent undoes all of it in a single pass guarded by m_closed. Frames arrive through
 * VerTramas into the FrameLines model and the ViewerLog. When the model reports committed lines,
 * the list follows the newest one and the log is flushed once for that batch.
 */
#include "shell/busviewer.h"
#include "shell/viewercontrols.h"

#include "core/language.h"
#include "core/services.h"
#include "core/widgets/windowplace.h"
#include "shell/gatewaytype.h"
#include "shell/model/framelines.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv::shell {

namespace {

// What tells the two sides apart; everything else is one design.
struct SideInfo {
    const char* objectName;
    const char* prot;
    const char* placeKey;
    const char* buttonKey;
    int limit;
};

// The internal side keeps at most 500 lines and the external side 4000; FrameLines receives this
// cap at construction.
constexpr SideInfo kInternal{"fTestMB", "INT", "wBusInt", "BusInt", 500};
constexpr SideInfo kExternal{"fTestExterno", "EXT", "wBusExt", "BusExt", 4000};

const SideInfo& info(BusSide side)
{
    return side == BusSide::Internal ? kInternal : kExternal;
}

// Gives every line the list's fixed horizontal extent, so long frames can be scrolled into
// view whatever the width of the first line.
class ExtentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Every row reports the same fixed width, so the horizontal scroll range covers long frames.
    // Because the width never varies, the uniform item sizes set below stay consistent.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {BusViewer::kExtent, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

} // namespace

BusViewer::BusViewer(BusSide side, core::Services& services, ViewerFlags& flags, const GatewayType* type, ControlaBus controlBus,
                     QWidget* parent)
    : QWidget(parent), m_side(side), m_s(services), m_flags(flags), m_busControl(std::move(controlBus)),
      m_busLogName(type ? type->busLogName : QString()), m_log(services.clock)
{
    setObjectName(QString::fromLatin1(info(side).objectName));
    m_lines = new FrameLines(limit(), this);

    m_lstFrames = new QListView(this);
    m_lstFrames->setObjectName(QStringLiteral("lstTramas"));
    m_lstFrames->setModel(m_lines);
    m_lstFrames->setItemDelegate(new ExtentDelegate(m_lstFrames));
    m_lstFrames->setUniformItemSizes(true);
    m_lstFrames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstFrames->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstFrames->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_lstFrames->setFont(frameFont());

    // The internal title is a fixed untranslated text. The external title adds the name of the
    // open project's protocol.
    if (side == BusSide::Internal)
        setWindowTitle(
            core::Language::TextoSinTraducir(QStringLiteral("ModBus Server - Internal Protocol Communication Viewer")));
    else
        setWindowTitle(m_s.Traduce(QStringLiteral("EspiaComunicacionPExterno")) + QStringLiteral(" - ")
                       + m_s.protocols.NombreProtocolo(m_s.project.ProtocoloActual));
    m_cmdClear = pictureButton(this, "cmdClear", QStyle::SP_DialogResetButton, m_s.Traduce(QStringLiteral("ClearLog")));
    m_cmdCopy = pictureButton(this, "cmdCopy", QStyle::SP_FileDialogDetailedView, m_s.Traduce(QStringLiteral("Clipboard")));
    m_chkBus = checkBox(this, "chkBus", m_s.Traduce(QStringLiteral("Active")), true);
    m_chkLast = checkBox(this, "chkUltimo", m_s.Traduce(QStringLiteral("AutoScroll")), true);
    m_chkLog = checkBox(this, "chkLog", m_s.Traduce(QStringLiteral("LogToFile")), false);
    m_chkLog->setToolTip(m_s.Traduce(QStringLiteral("X138")));

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_cmdClear);
    controls->addWidget(m_cmdCopy);
    controls->addSpacing(12);
    controls->addWidget(m_chkBus);
    controls->addWidget(m_chkLast);
    controls->addWidget(m_chkLog);
    controls->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_lstFrames, 1);

    // The view scrolls and the log is flushed per committed batch, not per frame written.
    connect(m_lines, &FrameLines::committed, this, [this] {
        follow();
        m_log.flush();
    });
    connect(m_cmdClear, &QToolButton::clicked, m_lines, &FrameLines::clear);
    connect(m_cmdCopy, &QToolButton::clicked, this, &BusViewer::copyAll);
    // A double-click copies that single line; the copy button below copies them all.
    connect(m_lstFrames, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            QApplication::clipboard()->setText(m_lines->line(index.row()));
    });
    connect(m_chkBus, &QCheckBox::toggled, this, &BusViewer::activeSwitched);
    connect(m_chkLast, &QCheckBox::toggled, this, [this](bool on) { m_follow = on; });
    connect(m_chkLog, &QCheckBox::toggled, this, &BusViewer::logSwitched);

    (side == BusSide::Internal ? m_flags.VisorBusIntAbierto : m_flags.VisorBusExtAbierto) = true;
    m_follow = true;
    m_chkLast->setEnabled(true);
    if (m_busControl)
        m_busControl(prot(), true);
    setWanted(true);
}

BusViewer::~BusViewer() = default;

QString BusViewer::prot() const
{
    return QString::fromLatin1(info(m_side).prot);
}

QString BusViewer::placeKey() const
{
    return QString::fromLatin1(info(m_side).placeKey);
}

QString BusViewer::buttonKey() const
{
    return QString::fromLatin1(info(m_side).buttonKey);
}

int BusViewer::limit() const
{
    return info(m_side).limit;
}

// Internal: protocol 0's name plus ".log". External: the project's row name if it gives one,
// otherwise the current protocol's name plus ".log".
QString BusViewer::registerName() const
{
    if (m_side == BusSide::Internal)
        return m_s.protocols.NombreProtocolo(0) + QStringLiteral(".log");
    if (!m_busLogName.isEmpty())
        return m_busLogName;
    return m_s.protocols.NombreProtocolo(m_s.project.ProtocoloActual) + QStringLiteral(".log");
}

bool BusViewer::wanted() const
{
    return m_side == BusSide::Internal ? m_flags.BusIntActivo : m_flags.BusExtActivo;
}

void BusViewer::setWanted(bool on)
{
    (m_side == BusSide::Internal ? m_flags.BusIntActivo : m_flags.BusExtActivo) = on;
}

// Only the external side filters here, on its wanted flag. The internal side adds every line it is
// given.
void BusViewer::VerTramas(const QString& trama, int Tipo)
{
    Q_UNUSED(Tipo);
    if (m_side == BusSide::External && !wanted())
        return;
    m_lines->add(trama);
    m_log.write(trama);
}

// The gateway is switched before the flag, in the same order as construction.
void BusViewer::activeSwitched(bool on)
{
    if (m_busControl)
        m_busControl(prot(), on);
    setWanted(on);
}

// If the log cannot open, the box is unticked with its signals blocked, so this handler is not
// entered again to close a log that never opened.
void BusViewer::logSwitched(bool on)
{
    if (!on) {
        CierraRegistro();
        return;
    }
    // A box left ticked over a file that is not written would say the frames are kept.
    if (!m_log.opens(m_s, registerName())) {
        const QSignalBlocker block(m_chkLog);
        m_chkLog->setChecked(false);
        return;
    }
    // The START line passes through VerTramas, so it shows in the list as well as the file. On the
    // external side this happens only while the side is wanted.
    VerTramas(ViewerLog::startLine());
}

void BusViewer::CierraRegistro()
{
    if (!m_log.isOpen())
        return;
    VerTramas(ViewerLog::stopLine());
    m_log.close();
}

void BusViewer::follow()
{
    if (!m_follow || m_lines->rowCount() == 0)
        return;
    const QModelIndex last = m_lines->index(m_lines->rowCount() - 1);
    m_lstFrames->setCurrentIndex(last);
    m_lstFrames->scrollTo(last);
}

// The clipboard is cleared first, so an empty list leaves it empty. commit() pushes pending lines
// into the model so the copy includes them. Every line, the last one too, ends in CRLF.
void BusViewer::copyAll()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    m_lines->commit();
    const QStringList lines = m_lines->lines();
    if (lines.isEmpty())
        return;
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    clipboard->setText(text);
}

QWidget& BusViewer::placed()
{
    return placedWindow(*this);
}

QMdiSubWindow* BusViewer::showIn(QMdiArea& area)
{
    return showInArea(area, this, placeKey(), m_s.settings);
}

void BusViewer::closeViewer()
{
    placed().close();
}

// The event is always accepted. m_closed keeps the teardown to one run if a second close event
// arrives.
void BusViewer::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    core::GuardaVentana(placed(), placeKey(), m_s.settings);
    // The log is closed before setWanted(false), so the external side's STOP line still passes the
    // wanted check in VerTramas.
    CierraRegistro();
    if (m_busControl)
        m_busControl(prot(), false);
    setWanted(false);
    (m_side == BusSide::Internal ? m_flags.VisorBusIntAbierto : m_flags.VisorBusExtAbierto) = false;
    // Emitted only after the flags are down, so listeners see the viewer as closed.
    emit closed();
}

} // namespace orv::shell
