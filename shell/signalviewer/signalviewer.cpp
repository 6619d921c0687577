#include "shell/signalviewer/signalviewer.h"

#include "core/charset.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "core/widgets/waitcursor.h"
#include "core/widgets/windowplace.h"
#include "shell/gatewaytype.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/signalframe.h"
#include "shell/signalviewer/signallayout.h"
#include "shell/signalviewer/valuetext.h"
#include "shell/viewercontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace orv::shell {

namespace {

// The script a character set's texts are written in, for a font that can show them.
QFontDatabase::WritingSystem writeOf(int charSet)
{
    switch (charSet) {
    case 177: return QFontDatabase::Hebrew;
    case 178: return QFontDatabase::Arabic;
    case 204: return QFontDatabase::Cyrillic;
    case 161: return QFontDatabase::Greek;
    case 128: return QFontDatabase::Japanese;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 136: return QFontDatabase::TraditionalChinese;
    case 129: return QFontDatabase::Korean;
    default: return QFontDatabase::Latin;
    }
}

} // namespace

SignalViewer::SignalViewer(core::Services& services, ViewerFlags& flags, SignalTable& signalTable, GatewayLink& link, Hooks hooks,
                           QWidget* parent)
    : QWidget(parent), m_s(services), m_flags(flags), m_signals(signalTable), m_link(link), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("fVerDatos"));
    setMinimumSize(core::twipsToPixels(5400), core::twipsToPixels(4510));

    m_chkRefresh = pictureButton(this, "chkRefrescar", QStyle::SP_BrowserReload, m_s.Traduce(QStringLiteral("Refresh")));
    m_chkRefresh->setCheckable(true);
    m_cmdCopy = pictureButton(this, "cmdCopy", QStyle::SP_FileDialogDetailedView, m_s.Traduce(QStringLiteral("Clipboard")));
    m_chkHex = checkBox(this, "chkHex", QStringLiteral("Hex"), false);
    m_chkHex->setToolTip(QStringLiteral("Show data in hexadecimal format"));
    m_lblHelp = new QLabel(this);
    m_lblHelp->setObjectName(QStringLiteral("lblHelp"));
    m_grid = new core::GridWidget(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setReadOnly(true);
    m_grid->setColumnTable(&m_columns);

    auto* strip = new QHBoxLayout;
    strip->addWidget(m_chkRefresh);
    strip->addWidget(m_cmdCopy);
    strip->addSpacing(core::twipsToPixels(75));
    strip->addWidget(m_chkHex);
    strip->addSpacing(core::twipsToPixels(315));
    strip->addWidget(m_lblHelp, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    layout->addWidget(m_grid, 1);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(50);
    connect(m_timer1, &QTimer::timeout, this, &SignalViewer::Timer1_Timer);
    connect(m_timer2, &QTimer::timeout, this, &SignalViewer::Timer2_Timer);

    connect(m_chkRefresh, &QToolButton::toggled, this, &SignalViewer::chkRefrescar_Click);
    connect(m_cmdCopy, &QToolButton::clicked, this, [this] {
        RefrescaValoresTodos();
        core::CopiaGridPortapapeles(m_grid->grid());
    });
    connect(m_chkHex, &QCheckBox::toggled, this, [this](bool on) {
        m_hex = on;
        RefrescaValoresVisibles();
    });
    connect(m_grid, &core::GridWidget::cellEntered, m_lblHelp,
            [this](int, int, const QString& helpText) { m_lblHelp->setText(helpText); });
    m_grid->onScroll = [this] { RefrescaValoresVisibles(); };
    m_grid->onDoubleClick = [this](int, int) {
        editValue(m_grid->grid().Row());
        return true;
    };
    m_grid->onMouseDown = [this](Qt::MouseButton button, int row, int col, QPoint pos) {
        return gridMouseDown(button, row, col, pos);
    };

    // Online, the table the gateway's type confirmation built is the one in use.
    if (m_s.project.ProtocoloActual > 0 && !online() && m_hooks.loadData)
        m_hooks.loadData();
    Datos_Carga();
    setWindowTitle(m_s.Traduce(QStringLiteral("VisorSenyales")));
    m_flags.VisorSenyalesAbierto = true;
}

SignalViewer::~SignalViewer() = default;

bool SignalViewer::online() const
{
    return m_link.EstadoEnlace() == EnlaceOnline;
}

void SignalViewer::Datos_Carga()
{
    m_timer1->stop();
    if (m_menuTarget)
        m_menuTarget->refilled = true;
    {
        const core::WaitCursor wait;
        const SignalLayout& layout = m_hooks.layout();
        m_valueColumn = layout.colValue;
        // The fill may leave the current cell on a late row (a highlighted one); the view still
        // opens at the first row, where the user starts reading.
        const bool autoScroll = m_grid->hasAutoScroll();
        m_grid->setAutoScroll(false);
        const std::vector<int> faulty = shell::Datos_Carga(m_grid->grid(), m_columns, m_signals, layout, m_s.language);
        m_grid->setAutoScroll(autoScroll);
        m_grid->scrollToTop();
        if (layout.colCharSet > 0)
            applyFont(m_signals.CharSetSenyales);
        reportFaultyRows(faulty);
    }
    m_timer1->start();
}

void SignalViewer::applyFont(int charSet)
{
    // The font stays on the grid until the window closes: other layouts leave the font alone.
    QFont font = m_grid->font();
    const QStringList families = QFontDatabase::families(writeOf(charSet));
    if (!families.isEmpty() && !families.contains(font.family()))
        font.setFamily(families.front());
    m_grid->setFont(font);
}

void SignalViewer::reportFaultyRows(const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    QStringList numbers;
    for (int r : rows)
        numbers << QString::number(r);
    const QString textValue = m_s.Traduce(QStringLiteral("AlgunDatoIncorrecto")) + QLatin1Char('\r')
                              + m_s.Traduce(QStringLiteral("VisorFilasIncorrectas")) + QLatin1Char(' ')
                              + numbers.join(QStringLiteral(", "));
    // Posted: a refill may run inside the receive parser, which opens no box.
    QMetaObject::invokeMethod(
        this, [this, textValue] { m_s.dialogs.notice(textValue, 3, m_s.app.title); }, Qt::QueuedConnection);
}

void SignalViewer::Timer1_Timer()
{
    RefrescaValoresVisibles();
}

void SignalViewer::RefrescaValoresVisibles()
{
    const int first = m_grid->firstVisibleRow();
    if (first < 1)
        return;
    refreshRows(m_grid->grid(), m_signals, m_valueColumn, m_hex, first, m_grid->visibleRowCount());
}

void SignalViewer::RefrescaValoresTodos()
{
    refreshRows(m_grid->grid(), m_signals, m_valueColumn, m_hex, 1, m_grid->grid().Rows());
}

void SignalViewer::chkRefrescar_Click(bool pressed)
{
    if (!pressed) {
        DetieneRefresco(false);
        return;
    }
    if (m_markingRefresh)
        return;
    if (m_signals.NumSenyales() > 0 && online()) {
        m_refreshRow = 1;
        m_lastRefreshRow = m_grid->grid().Rows() - 1;
        m_timer2->start();
    } else {
        m_chkRefresh->setChecked(false);
    }
    m_grid->setFocus();
}

void SignalViewer::DetieneRefresco(bool desmarca)
{
    m_timer2->stop();
    if (desmarca)
        m_chkRefresh->setChecked(false);
}

void SignalViewer::mnuRefresh_Click()
{
    const core::GridModel& g = m_grid->grid();
    if (m_signals.NumSenyales() <= 0 || !online() || g.Row() <= 0)
        return;
    m_refreshRow = std::max(g.selTop(), 1);
    m_lastRefreshRow = g.selBottom();
    m_timer2->start();
    m_markingRefresh = true;
    m_chkRefresh->setChecked(true);
    m_markingRefresh = false;
}

void SignalViewer::Timer2_Timer()
{
    const core::GridModel& g = m_grid->grid();
    // A refill may have left fewer rows, or a row may lead past the table: the pass ends there.
    if (m_refreshRow < 1 || m_refreshRow >= g.Rows()) {
        DetieneRefresco(true);
        return;
    }
    const int s = g.rowData(m_refreshRow);
    if (s < 0 || s > m_signals.NumSenyales()) {
        DetieneRefresco(true);
        return;
    }
    m_link.TransmitOrvanta(requestText(m_signals.Senyales(s)), false);
    ++m_refreshRow;
    if (m_refreshRow > m_lastRefreshRow || !online())
        DetieneRefresco(true);
}

void SignalViewer::mnuEdit_Click()
{
    const core::GridModel& g = m_grid->grid();
    const std::optional<MenuTarget> target = std::exchange(m_menuTarget, std::nullopt);
    if (!target) {
        editValue(g.Row());
        return;
    }
    // A rebuilt table may hold another signal at the clicked index: the edit is dropped rather
    // than written there.
    if (target->generation != m_signals.generation())
        return;
    // A right click inside a selection keeps the selection for "Refresh" but makes the clicked
    // signal the one "Edit..." writes to, not the selection's anchor; a refill from the same
    // table may have moved the selection, not the signal.
    if (target->refilled || (target->row >= g.selTop() && target->row <= g.selBottom()))
        editSignal(target->signal);
    else
        editValue(g.Row());
}

void SignalViewer::editValue(int row)
{
    const core::GridModel& g = m_grid->grid();
    if (row > 0 && row < g.Rows())
        editSignal(g.rowData(row));
}

void SignalViewer::editSignal(int s)
{
    if (s <= 0 || s > m_signals.NumSenyales())
        return;

    // The edit belongs to this signal: its command and key are taken now, before the box lets a
    // rebuild of the table run.
    const RegSenyal signal = m_signals.Senyales(s);
    const int generation = m_signals.generation();
    const QString deviceKey = SignalTable::keyValue(signal.Slave, signal.AddMB);
    const QString keyValue = m_signals.IndiceSenyal(deviceKey) == s ? deviceKey : SignalTable::keyValue(signal.AddMB);
    const bool hex = m_hex;

    const QString initial = hex ? ValorHex(signal.Valor).value_or(QString()) : signal.Valor;
    const QString reply = m_s.dialogs.pideDato(signal.Nombre, m_s.Traduce(QStringLiteral("A52")), initial);
    if (reply.isEmpty())
        return;
    const std::optional<double> x = readEditedValue(reply, hex);
    // Offline nothing reaches the gateway, so nothing is stored either: the grid never shows a
    // value the gateway did not get.
    if (!x || !online())
        return;

    const bool esBit = signal.NumGrupo != 0;
    const QString val = esBit ? core::flagText(*x != 0) : SignalTable::valueTextOf(*x);
    int destino = s;
    if (m_signals.generation() != generation) {
        destino = m_signals.IndiceSenyal(keyValue);
        if (destino >= 0 && esBit) {
            // The key names the register: the bit edited is the group member with its bit number.
            const RegSenyal& firstOne = m_signals.Senyales(destino);
            destino = -1;
            if (firstOne.NumGrupo > 0 && firstOne.NumGrupo <= m_signals.NumGruposBits()) {
                const RegGrupoBits& group = m_signals.GruposBits(firstOne.NumGrupo);
                for (int i = 0; i < group.NumMiembros; ++i) {
                    const int member = group.Miembros[static_cast<std::size_t>(i)];
                    if (m_signals.Senyales(member).NumBit == signal.NumBit)
                        destino = member;
                }
            }
        }
    }
    if (destino >= 0 && destino <= m_signals.NumSenyales())
        m_signals.Senyales(destino).Valor = val;
    m_link.TransmitOrvanta(writeText(signal, writeValueText(*x)), false);
}

bool SignalViewer::gridMouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    core::GridModel& g = m_grid->grid();
    if (row <= 0 || row >= g.Rows() || col != g.Col())
        return true;
    // "Edit..." acts on the row clicked; a selection that holds it stays for "Refresh".
    if (row < g.selTop() || row > g.selBottom())
        g.setCurrent(row, col);
    m_menuTarget = MenuTarget{row, g.rowData(row), m_signals.generation(), false};
    emit popupRequested(m_grid->mapToGlobal(pos) + QPoint(core::twipsToPixels(500), core::twipsToPixels(100)));
    return true;
}

QWidget& SignalViewer::placed()
{
    return placedWindow(*this);
}

QMdiSubWindow* SignalViewer::showIn(QMdiArea& area)
{
    QMdiSubWindow* sub = showInArea(area, this, QStringLiteral("wSignals"), m_s.settings);
    if (!sub)
        return sub;
    // The remembered size may be a viewer's of another type, with fewer or narrower columns:
    // the window still opens wide enough for every column of this type, the values included,
    // and whole inside the area, however large the area it was closed in. The frame is taken
    // from the child window's margins, as a remembered size below the viewer's smallest leaves
    // the viewer wider than the room inside the frame.
    const QMargins m = layout()->contentsMargins();
    const QMargins frame = sub->contentsMargins();
    const int wanted = m_grid->neededWidth() + m.left() + m.right() + frame.left() + frame.right();
    QRect place = sub->geometry();
    place.setSize(place.size().expandedTo(sub->minimumSizeHint()));
    place.setWidth(std::max(place.width(), wanted));
    place = core::keptInside(place, area.viewport()->rect());
    if (place != sub->geometry())
        sub->setGeometry(place);
    return sub;
}

void SignalViewer::closeViewer()
{
    placed().close();
}

void SignalViewer::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    core::GuardaVentana(placed(), QStringLiteral("wSignals"), m_s.settings);
    m_timer1->stop();
    m_timer2->stop();
    m_flags.VisorSenyalesAbierto = false;
    emit closed();
}

} // namespace orv::shell
