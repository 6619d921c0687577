/*
 * Builds and drives the Fidelio configuration dialog on top of ConfigForm. The connection tab
 * pairs the shared Modbus panel with the PMS address, port, check interval and version list. The
 * points tab puts the room grid in a GridWidget whose rows FidelioPoints manages. ConfigForm calls
 * the overridden hooks: runLoadSteps fills the version list, the settings and then the grid;
 * beforeValidate and ValidaDatos check the grid; GrabaConfig and GrabaDat save; gatewayImage and
 * GeneraFichero build the file from values() and the grid. mTextoMaquina holds the last accepted
 * PMS texts, and m_capacity follows the chosen version.
 */
#include "gateways/fidelio/fidelioform.h"

#include "core/gridops.h"
#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/fidelio/fideliofile.h"
#include "gateways/fidelio/fideliosettings.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace orv::gw::fidelio {

FidelioForm::FidelioForm(core::Services& services, QWidget* parent) : ConfigForm(services, kFidelio, parent)
{
    // The points tab must exist before buildMenus, which takes m_grid and m_points; the type
    // buttons' lambdas use them only when clicked.
    addTab(buildConnectionTab(), Traduce(QStringLiteral("Conexion")), connectionTabTip(*this, kFidelioFrame));
    addTab(buildPointsTab(), Traduce(QStringLiteral("Senyales")), Traduce(QStringLiteral("ConfSenyales")));
    buildMenus();

    // All four type buttons act on the point grid; deleting and moving mark mHayCambiosGrid[0],
    // and inserting goes through m_points, which holds the same flag.
    addTypeButton(TypeButton::Insert, {}, {1}, [this] { m_points->insertPoint(); });
    addTypeButton(TypeButton::Delete, {}, {1},
                  [this] { core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true); });
    addTypeButton(TypeButton::Up, {}, {1}, [this] { moveRows(true); })->setToolTip(QStringLiteral("ALT+arrow up"));
    addTypeButton(TypeButton::Down, {}, {1}, [this] { moveRows(false); })->setToolTip(QStringLiteral("ALT+arrow down"));

    applyDeviceFrame(*this, kFidelioFrame);
    // Loading comes last, once every tab, menu and button exists.
    Form_Load(QStringLiteral(" ") + mNomProt());
}

FidelioForm::~FidelioForm() = default;

QWidget* FidelioForm::buildConnectionTab()
{
    auto* page = new QWidget(this);
    // The panel uses the same Modbus parameters as fidelioFile, so the panel and the file agree on
    // the Modbus side.
    m_panel = new ModbusPanel(*this, fidelioModbusParams(), page);

    auto* box = new QGroupBox(QStringLiteral(" Fidelio "), page);
    txtMaquina[0] = numberField(box, 15, 110);
    txtMaquina[1] = numberField(box, 6, 60);
    txtTimeout = numberField(box, 5, 60);
    cboVersion = new QComboBox(box);
    cboVersion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("IP"), txtMaquina[0]);
    form->addRow(QStringLiteral("Port"), txtMaquina[1]);
    form->addRow(QStringLiteral("Timeout check Active"), txtTimeout);
    form->addRow(QStringLiteral("Version"), cboVersion);
    // The PMS port is the type's own "Port", not the Modbus side's.
    describeField(QStringLiteral("PMS Port"), mNomProt(), QStringLiteral("Port"), QStringLiteral("Port"), txtMaquina[1]);
    describeKey(QStringLiteral("TmoutCheckActive_sec"), QStringLiteral("Timeout check Active"), txtTimeout);
    auto* inBox = new QVBoxLayout(box);
    inBox->addLayout(form);
    inBox->addStretch(1);

    auto* row = new QHBoxLayout(page);
    row->addWidget(m_panel);
    row->addWidget(box, 1);

    // Leaving the address or port field trims and checks it through txtMaquina_LostFocus.
    watchEdit(txtMaquina[0], Traduce(QStringLiteral("DireccionIPDispositivo")), [this] { txtMaquina_LostFocus(0); });
    watchEdit(txtMaquina[1], QStringLiteral("Port TCP"), [this] { txtMaquina_LostFocus(1); });
    const QString section = mNomProt();
    for (int index = 0; index < 2; ++index) {
        const QString key = index == 0 ? QStringLiteral("IP") : QStringLiteral("Port");
        // For the address the guard judges what loadedAddress makes of the text, given whether the
        // IP key was typed in this section; the port is judged as written. Both go through the
        // same refusals as leaving the field.
        guardField(txtMaquina[static_cast<std::size_t>(index)], {section, key, key}, [this, index, section](const QString& text) {
            const QString judged = index == 0 ? loadedAddress(storedSettings(), section, QStringLiteral("IP"), text,
                                                              keyTyped(section, QStringLiteral("IP")))
                                              : text;
            return pmsFieldRefusal(index, core::trimBlanks(judged));
        });
    }
    watchRange(*this, txtTimeout, QStringLiteral("Time between checks of Fidelio's connection.") + QStringLiteral(" 10..3600 s"),
               {10, 3600});
    watchCombo(cboVersion, Traduce(QStringLiteral("A30")));
    // Lets eventFilter catch Enter in both PMS fields.
    for (QLineEdit* e : txtMaquina)
        e->installEventFilter(this);
    // Every choice, the program's while loading included, sets the limits and the caption.
    connect(cboVersion, &QComboBox::currentIndexChanged, this, [this] { cboVersion_Click(); });
    return page;
}

QWidget* FidelioForm::buildPointsTab()
{
    auto* page = new QWidget(this);
    // The key lambda reaches m_points, which is created on the next line, before any key can
    // arrive.
    m_grid = pointsGrid(page, 0, [this](int key, bool& openEditor) { return m_points->gridKey(key, openEditor); });
    // FidelioPoints keeps a reference to mHayCambiosGrid[0], so its edits mark the grid as
    // changed.
    m_points = std::make_unique<FidelioPoints>(m_grid->grid(), mHayCambiosGrid[0], services());
    m_grid->setColumnTable(&m_points->gridColumns());
    // A room the gateway file cannot hold is mended in its cell, from 1 up as the check takes it.
    describeFields([this](const QString& field) -> std::optional<FieldPlace> {
        // The match is by row number, so "Room 3" is looked up in rows 1 to 3; any other field
        // name yields nothing.
        for (int r = 1; r < m_grid->grid().Rows(); ++r) {
            if (field == roomField(r)) {
                FieldPlace place;
                place.cell = GridCell{m_grid, 1, r, kColRoom, FieldRange{1, std::numeric_limits<double>::infinity()}};
                return place;
            }
        }
        return std::nullopt;
    });
    m_grid->onMouseDown = [this](Qt::MouseButton b, int row, int col, QPoint pos) { return onMouseDown(b, row, col, pos); };
    // Only Alt with Up or Down is taken, running the same action as the buttons; any other key
    // returns false.
    m_grid->onKeyDown = [this](int key, Qt::KeyboardModifiers m) {
        if (m != Qt::AltModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
            return false;
        runTypeButton(key == Qt::Key_Up ? TypeButton::Up : TypeButton::Down);
        return true;
    };
    return page;
}

void FidelioForm::buildMenus()
{
    popmnuEdicion = editMenu(*m_grid, m_points->clipboard());

    popmnuEnum = new QMenu(this);
    connect(popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("...")), &QAction::triggered, this,
            [this] {
                // The column is the one the last right click recorded; the register column numbers
                // up to the version's register limit, any other column up to 1000000.
                const int col = m_points->mColPopup();
                core::AutoEnumera(m_grid->grid(), col, m_grid->grid().text(0, col), mHayCambiosGrid[0],
                                  FidelioPoints::enumerateMaximum(col, mMaxRegistros()), services());
            });

    popmnuSiNo = new QMenu(this);
    // Each action writes its translated caption into the selected cells of the recorded column.
    for (const char* key : {"0-No", "1-Si"}) {
        const QString caption = Traduce(QString::fromLatin1(key));
        connect(popmnuSiNo->addAction(caption), &QAction::triggered, this, [this, caption] { m_points->assignYesNo(caption); });
    }
}

bool FidelioForm::onMouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    // Cleared on every right click, so lastPopup names only the menu this click opened.
    m_lastPopup = nullptr;
    QMenu* menu = nullptr;
    int dx = 500;
    switch (m_points->rightClick(row, col)) {
    case FidelioPopup::Edit:
        menu = popmnuEdicion;
        dx = 100;
        break;
    case FidelioPopup::Enum: menu = popmnuEnum; break;
    case FidelioPopup::SiNo: menu = popmnuSiNo; break;
    case FidelioPopup::None: break;
    }
    if (menu) {
        m_lastPopup = menu;
        m_grid->popupMenu(menu, pos, dx);
    }
    // A running edit goes on in the box over the cell now current.
    if (row > 0 && m_grid->txtEdit().isShown() && m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(core::kEnter);
    // Every right click counts as handled, even one that opens no menu; other buttons return
    // false.
    return true;
}

void FidelioForm::moveRows(bool arriba)
{
    core::MueveFilasGrid(m_grid->grid(), arriba, false);
    // The grid is marked changed on every move request, whether or not a row moved.
    mHayCambiosGrid[0] = true;
}

bool FidelioForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a PMS field moves on to the other one, never to OK.
    if (event->type() == QEvent::KeyPress && (watched == txtMaquina[0] || watched == txtMaquina[1])) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter counts as a change of the connection tab even when the text is the same, and
            // returning true stops the key there.
            mHayCambiosConexion = true;
            txtMaquina[watched == txtMaquina[0] ? 1 : 0]->setFocus();
            return true;
        }
    }
    return ConfigForm::eventFilter(watched, event);
}

void FidelioForm::txtMaquina_LostFocus(int index)
{
    QLineEdit* field = txtMaquina[static_cast<std::size_t>(index)];
    // Read before setText, which resets the modified flag.
    const bool typed = field->isModified();
    const QString text = core::trimBlanks(field->text());
    field->setText(text);
    const QString message = pmsFieldRefusal(index, text);
    QString& accepted = mTextoMaquina[static_cast<std::size_t>(index)];
    if (message.isEmpty()) {
        accepted = text;
        // Only a typed address is recorded as typed, which the guard later passes to
        // loadedAddress.
        if (index == 0 && typed)
            typedInto(mNomProt(), QStringLiteral("IP"));
        return;
    }
    QApplication::beep();
    showNotice(message, 2);
    // A refused text is replaced by the last accepted one, so the field shows what values() will
    // use.
    field->setText(accepted);
}

QString FidelioForm::pmsFieldRefusal(int index, const QString& text) const
{
    // An empty text is refused for either field before any other check.
    if (text.isEmpty())
        return Traduce(QStringLiteral("NoPuedeDejarCampoVacio"));
    if (index == 0 && !core::EsIPValida(text))
        return QStringLiteral("IP: ") + text + Traduce(QStringLiteral("incorrecta"));
    // A port the gateway cannot call the PMS on.
    if (index == 1)
        return portRefusal(*this, text);
    // A valid address ends here and is taken.
    return {};
}

void FidelioForm::cboVersion_Click()
{
    mHayCambiosConexion = true;
    // The capacity sets both the point and the register limits that the checks, the enumerate menu
    // and the file use.
    m_capacity = fidelioCapacity(cboVersion->currentIndex());
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QStringLiteral(" Fidelio ") + Traduce(QStringLiteral("Puntos"))
                   + QString::number(m_capacity.maxPoints));
}

void FidelioForm::runLoadSteps()
{
    // The list must be filled before CargaConfig selects the stored index, and the grid columns
    // and error row must exist before CargaDat fills the rows.
    cboVersion->addItems(fidelioVersions());
    CargaConfig();
    m_points->ConfigGrid();
    m_points->CargaDat();
}

void FidelioForm::CargaConfig()
{
    const FidelioSettings f = FidelioSettings::load(services().settings);
    txtTimeout->setText(f.checkInterval);
    mTextoMaquina = {f.pmsIp, f.pmsPort};
    txtMaquina[0]->setText(f.pmsIp);
    txtMaquina[1]->setText(f.pmsPort);
    m_panel->load(f.side);
    // setCurrentIndex emits no change signal when the index is already current, so the handler is
    // called directly to set the capacity and the caption.
    if (cboVersion->currentIndex() == f.version)
        cboVersion_Click();
    else
        cboVersion->setCurrentIndex(f.version);
    // Cleared last, since choosing the version marks the connection as changed.
    mHayCambiosConexion = false;
}

FidelioSettings FidelioForm::values() const
{
    FidelioSettings f;
    f.side = m_panel->values();
    f.checkInterval = txtTimeout->text();
    // The PMS address and port come from the last accepted texts, not straight from the fields.
    f.pmsIp = mTextoMaquina[0];
    f.pmsPort = mTextoMaquina[1];
    f.version = cboVersion->currentIndex();
    return f;
}

void FidelioForm::beforeValidate()
{
    // Closes any cell edit first, so the checks see the text typed into it.
    finishGridEdit(*m_grid);
}

bool FidelioForm::ValidaDatos()
{
    return runGridCheck([this] { return m_points->ValidaDatos(mMaxRegistros()); }, *m_grid, 1);
}

bool FidelioForm::GrabaConfig()
{
    const FidelioSettings f = values();
    // The Modbus side's address goes to the project before the settings are saved, whatever the
    // save returns.
    services().project.IPNueva = f.side.ip;
    return f.save(services().settings);
}

bool FidelioForm::GrabaDat()
{
    return m_points->GrabaDat();
}

FidelioImage FidelioForm::gatewayImage()
{
    // Built from the controls and the grid, so OK and the generation both see unsaved edits.
    return fidelioImage(services(), values(), mMaxRegistros(), m_grid->grid());
}

core::FrameBytes FidelioForm::gatewayContent()
{
    // Without a file to write (too many registers, no point) there is nothing to refuse: the
    // generation tells why.
    FidelioImage image = gatewayImage();
    return image.outcome == FidelioImage::Ready ? std::move(image.content) : core::FrameBytes{};
}

void FidelioForm::GeneraFichero()
{
    // The optional result is dropped; writeFidelioFile has already shown the notice or the report.
    writeFidelioFile(services(), gatewayImage(), mMaxRegistros(), fieldNamer());
}

} // namespace orv::gw::fidelio
