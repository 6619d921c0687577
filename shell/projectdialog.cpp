/*
 * Builds the modal project dialog, fills its type list and, on OK, hands a request to the store.
 * The constructor lays out the name, description and type fields, then CargaProtocolosNuevo fills
 * the combo and reads the browser's ProjectDialogVars to choose the mode. cmdAceptar_Click turns
 * that mode into a ProjectRequest for ProjectStore::acceptProject and, on success, writes the
 * accepted values back into the same vars, which the caller holds by reference. Cancelling sets
 * mStatus to 0 so the caller can tell a cancel from an accept.
 */
#include "shell/projectdialog.h"

#include "core/services.h"
#include "shell/gatewaytype.h"
#include "shell/model/projectstore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace orv::shell {

namespace {

// Both line edits stop taking input at this many characters.
constexpr int kMaxText = 200;

} // namespace

ProjectDialog::ProjectDialog(core::Services& services, const GatewayTypeTable* types, ProjectStore& store,
                             ProjectDialogVars& vars, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_s(services), m_store(store), m_vars(vars)
{
    setObjectName(QStringLiteral("fProjectNew"));
    setWindowTitle(core::Language::TextoSinTraducir(QStringLiteral("Project")));
    setModal(true);

    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(QStringLiteral("txtNom"));
    m_txtName->setMaxLength(kMaxText);
    m_txtDesc = new QLineEdit(this);
    m_txtDesc->setObjectName(QStringLiteral("txtDesc"));
    m_txtDesc->setMaxLength(kMaxText);
    m_cboProt = new QComboBox(this);
    m_cboProt->setObjectName(QStringLiteral("cboProt"));
    m_cboProt->setEditable(false);
    m_cmdAccept = new QPushButton(m_s.Traduce(QStringLiteral("&Aceptar")), this);
    m_cmdAccept->setObjectName(QStringLiteral("cmdAceptar"));
    m_cmdCancel = new QPushButton(m_s.Traduce(QStringLiteral("&Cancelar")), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancelar"));
    // Enter moves between the fields; it never presses a button by itself.
    for (QPushButton* b : {m_cmdAccept, m_cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(m_s.Traduce(QStringLiteral("Proyecto")), this), 0, 0);
    grid->addWidget(m_txtName, 0, 1);
    grid->addWidget(new QLabel(m_s.Traduce(QStringLiteral("Descripcion")), this), 1, 0);
    grid->addWidget(m_txtDesc, 1, 1);
    grid->addWidget(new QLabel(core::Language::TextoSinTraducir(QStringLiteral("Quenderlin")), this), 2, 0);
    grid->addWidget(m_cboProt, 2, 1);
    grid->setColumnMinimumWidth(1, 320);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdAccept);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized, which matches the fixed-size
    // window hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The filter lets eventFilter see Enter before the line edits do.
    m_txtName->installEventFilter(this);
    m_txtDesc->installEventFilter(this);
    connect(m_cmdAccept, &QPushButton::clicked, this, &ProjectDialog::cmdAceptar_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &ProjectDialog::reject);

    // Must run after the combo and the OK button exist, since it fills the one and may disable the
    // other.
    CargaProtocolosNuevo(types);
}

void ProjectDialog::CargaProtocolosNuevo(const GatewayTypeTable* types)
{
    struct Entry {
        QString name;
        int number;
    };
    std::vector<Entry> entries;
    // Only types marked offeredForNew are listed, each with its number as item data; a null table
    // leaves the combo empty with index -1.
    if (types) {
        for (const GatewayType& row : types->rows()) {
            if (row.offeredForNew)
                entries.push_back({m_s.protocols.NombreProtocolo(row.number), row.number});
        }
    }
    // Sorted by name without regard to case.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    for (const Entry& e : entries)
        m_cboProt->addItem(e.name, e.number);
    m_cboProt->setCurrentIndex(m_cboProt->count() > 0 ? 0 : -1);

    m_mode = m_vars.mStatus;
    // An empty type name means a new project: the fields stay blank and the combo stays usable.
    if (m_vars.mSelNomProtToCopy.isEmpty()) {
        m_cmdAccept->setEnabled(m_cboProt->count() > 0); // no type to make a project of
        return;
    }
    m_txtName->setText(m_vars.mSelNom);
    m_txtDesc->setText(m_vars.mSelDesc);
    // A type the list does not offer (ADAM) is shown as it is, so OK keeps it.
    int index = m_cboProt->findText(m_vars.mSelNomProtToCopy, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // A copied or edited type missing from the list is appended with its number, so currentText
    // and currentData still give it on OK.
    if (index < 0) {
        m_cboProt->addItem(m_vars.mSelNomProtToCopy, m_vars.mSelNumProt);
        index = m_cboProt->count() - 1;
    }
    m_cboProt->setCurrentIndex(index);
    // Copying or editing keeps the source's type.
    m_cboProt->setEnabled(false);
    // For example, mStatus 1 with a type name is a copy; 2 is an edit.
    m_copy = m_vars.mStatus != 2;
}

// Enter in the name field moves to the description; in the description it moves to the combo when
// enabled, else to OK. Returning true swallows the key.
bool ProjectDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_txtName)
                m_txtDesc->setFocus();
            else if (watched == m_txtDesc)
                (m_cboProt->isEnabled() ? static_cast<QWidget*>(m_cboProt) : m_cmdAccept)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ProjectDialog::cmdAceptar_Click()
{
    ProjectRequest request;
    // mStatus 2 gives Edit; otherwise a type name to copy gives Copy and an empty one gives New.
    request.mode = m_mode == 2 ? ProjectMode::Edit : (m_copy ? ProjectMode::Copy : ProjectMode::New);
    request.folderKey = m_vars.folderKey;
    request.name = m_txtName->text();
    request.desc = m_txtDesc->text();
    request.typeName = m_cboProt->currentText();
    request.sourceName = m_vars.mSelNom;
    const ProjectResult result = m_store.acceptProject(request);
    // When the store refuses, the dialog stays open with the typed values.
    if (!result.done)
        return;
    m_modified = result.modified;
    // The browser reads the accepted name, description and type number from the shared vars;
    // mStatus is left as it was.
    m_vars.mSelNom = request.name;
    m_vars.mSelDesc = request.desc;
    m_vars.mSelNumProt = m_cboProt->currentData().toInt();
    accept();
}

void ProjectDialog::reject()
{
    // Cancel, Esc and the close button all pass through this override, so each marks the vars as
    // cancelled.
    m_vars.mStatus = 0;
    QDialog::reject();
}

} // namespace orv::shell
