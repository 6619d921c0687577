/*
 * A QTableView over its own GridModel, shown through a GridTableModel, with a floating line editor
 * placed over the current cell for typing. The current cell and the selection live in both the
 * grid and the view. syncFromView() and syncToView() copy them each way, and m_syncing keeps each
 * copy from echoing back; row changes hold the copying until they end. Column widths are fitted in
 * a queued call once a batch of text changes settles, using cached text widths, the grid's own
 * widths and widths the user dragged. Key, mouse and edit events go first to the form through
 * optional on... hooks.
 */
#include "core/widgets/gridwidget.h"

#include "core/charset.h"
#include "core/gridops.h"
#include "core/sidetable.h"
#include "core/text.h"
#include "core/widgets/gridtablemodel.h"
#include "core/widgets/typedlength.h"
#include "core/widgets/waitcursor.h"

#include <QApplication>
#include <QClipboard>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

namespace orv::core {

namespace {

// The editor's navigation keys as key codes; 0 for every other key.
int keyDownCode(const QKeyEvent* e)
{
    // Only these keys give a code, whatever the modifiers. The editor offers every key to
    // onKeyDown with this code, 0 included.
    switch (e->key()) {
    case Qt::Key_Tab: return kTab;
    case Qt::Key_Escape: return kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Down: return kKeyDown;
    default: return 0;
    }
}

// The typed character of a key as a key code; 0 when the key types nothing.
int keyAsciiOf(const QKeyEvent* e)
{
    // A key held with Control, Alt or Meta types nothing here, so shortcuts never start or change
    // an edit.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (e->key()) {
    case Qt::Key_Tab: return kTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Escape: return kEscape;
    default: break;
    }
    // Otherwise only a single printable character counts, and its UTF-16 code is the key code, so
    // characters beyond Latin-1 pass through as they are.
    const QString text = e->text();
    if (text.size() != 1 || !text[0].isPrint())
        return 0;
    return text[0].unicode();
}

// Shows the cells' bytes as text of the grid's character set.
class CharSetDelegate final : public QStyledItemDelegate {
public:
    // Holds a reference to the widget's m_charSet, not a copy, so a later setCharSet() changes
    // what this delegate shows without replacing it. The int must outlive the delegate; the widget
    // that owns it is also the delegate's parent.
    CharSetDelegate(const int& number, QObject* parent) : QStyledItemDelegate(parent), m_number(number) { }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // A negative set number means the cells are shown as plain text.
        return m_number < 0 ? QStyledItemDelegate::displayText(value, locale) : decodeCell(m_number, value.toString());
    }

private:
    const int& m_number;
};

// Only a key press of Tab without Control or Alt counts; Control+Tab and Alt+Tab keep Qt's usual
// handling.
bool isPlainTab(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    return k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// The clipboard is cleared first, so an empty grid text leaves it empty instead of keeping older
// contents.
void CopiaGridPortapapeles(const GridModel& grid)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const QString text = gridText(grid);
    if (!text.isEmpty())
        clipboard->setText(text);
}

GridCellEditor::GridCellEditor(QWidget* parent) : QLineEdit(parent), m_limit(new TypedLength(0, this))
{
    setFrame(false);
    setValidator(m_limit);
}

// Sets the column's length limit on the validator, then the text the edit starts from.
void GridCellEditor::startText(const QString& text, int typedLength)
{
    m_limit->setLength(typedLength);
    setText(text);
}

void GridCellEditor::hideBox()
{
    // A focused widget that hides hands the focus on down the chain; the grid takes it instead.
    if (hasFocus())
        clearFocus();
    hide();
}

bool GridCellEditor::event(QEvent* e)
{
    // Tab belongs to the grid's cell moves, not to the focus chain.
    if (isPlainTab(e)) {
        // Tab is sent straight to keyPressEvent, where onKeyDown receives kTab. Returning true
        // stops QWidget from moving the focus.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QLineEdit::event(e);
}

// Order of handling: onKeyDown sees the navigation code first and may consume the key. A printable
// key then goes through onKeyPress, which may drop it (0), keep it (the same code) or swap it for
// another character that is inserted in its place. Tab, Enter, Escape and keys that type nothing
// skip onKeyPress.
void GridCellEditor::keyPressEvent(QKeyEvent* e)
{
    if (onKeyDown && onKeyDown(keyDownCode(e))) {
        e->accept();
        return;
    }
    const int typed = keyAsciiOf(e);
    if (typed == 0 || typed == kTab || typed == kEnter || typed == kEscape || !onKeyPress) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const int key = onKeyPress(typed);
    if (key == 0) {
        e->accept();
        return;
    }
    // If onKeyPress turns 97 into 65, "A" is inserted at the cursor instead of the key typed.
    if (key == typed)
        QLineEdit::keyPressEvent(e);
    else
        insert(QString(QChar(key)));
}

GridWidget::GridWidget(QWidget* parent) : QTableView(parent)
{
    m_table = new GridTableModel(m_grid, this);
    setModel(m_table);
    verticalHeader()->hide();
    // Rows are the font's height plus 6 pixels. The minimum of 1 lets applyRowHeight() set rows as
    // low as one pixel.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    // Qt never opens its own editor; the GridCellEditor over the viewport does all the editing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setTabKeyNavigation(false); // Tab is the editor's own key, handled in keyPressEvent

    // A child of the viewport, so the rectangle visualRect() gives for a cell places it directly.
    m_editor = new GridCellEditor(viewport());
    PreparaEditorGrid();
    m_editor->onKeyDown = [this](int code) { return Edicion_KeyDown(code); };
    // Whatever `key` holds after Edicion_KeyPress is returned, and the editor types, drops or
    // replaces the key accordingly.
    m_editor->onKeyPress = [this](int key) {
        Edicion_KeyPress(key, m_grid, *m_modified);
        return key;
    };

    m_table->onCurrentChanged = [this] { syncToView(); };
    m_table->onLeavingCell = [this] { leavingCell(); };
    m_table->onRowHeight = [this](int row) { applyRowHeight(row); };
    m_table->onColumnFormat = [this](int col) { applyColumnFormat(col); };
    m_table->onShowRow = [this](int row) { revealRow(row); };
    m_table->onReset = [this] { applyAll(); };
    // Text changes mark their columns for refitting. Spans are rebuilt only when a changed column
    // merges or already holds spans, so ordinary typing costs no span pass.
    m_table->onCellsChanged = [this](int left, int right) {
        changedTexts(left, right);
        if (!m_grid.hasMergeCols() && !m_hasSpans)
            return;
        for (int c = left; c <= right; ++c) {
            const bool spanned = c < static_cast<int>(m_spanCols.size()) && m_spanCols[static_cast<std::size_t>(c)];
            if (m_grid.isMergeCol(c) || spanned) {
                applySpans();
                return;
            }
        }
    };
    horizontalHeader()->viewport()->installEventFilter(this);
    // A width the user drags is kept per column and later wins over the fitted width. Resizes made
    // by fitColumns() itself are skipped through m_adjusting.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (m_adjusting || col < 0)
            return;
        if (static_cast<int>(m_userWidth.size()) <= col)
            m_userWidth.resize(static_cast<std::size_t>(col) + 1, 0);
        m_userWidth[static_cast<std::size_t>(col)] = width;
    });

    // While rows come and go the view moves its own current index; the model keeps its own.
    const auto hold = [this] { m_syncing = true; };
    // Once the row change has ended, spans are rebuilt for the new rows and the grid's current
    // cell is pushed back into the view.
    const auto release = [this] {
        m_syncing = false;
        applySpans();
        syncToView();
    };
    connect(m_table, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(m_table, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(m_table, &QAbstractItemModel::modelAboutToBeReset, this, hold);
    connect(m_table, &QAbstractItemModel::rowsInserted, this, release);
    connect(m_table, &QAbstractItemModel::rowsRemoved, this, release);
    connect(m_table, &QAbstractItemModel::modelReset, this, release);
    // Each move of the view's current cell or selection, by mouse or keys, is copied into the
    // grid.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { syncFromView(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { syncFromView(); });
    // Applies the columns, rows, spans and current cell of the grid as it starts.
    applyAll();
}

GridWidget::~GridWidget()
{
    // Taking the model away scrolls and moves the view: the form that set the hooks may be
    // partly gone by now.
    onMouseDown = nullptr;
    onDoubleClick = nullptr;
    onKeyDown = nullptr;
    onEditEnded = nullptr;
    onRowLeftByEditor = nullptr;
    onCellLeft = nullptr;
    onScroll = nullptr;
    // The model is taken from the view before it is deleted, so the view never points at a deleted
    // model.
    setModel(nullptr);
    delete m_table;
}

// Gives the editor the grid's font family, size and weight and the Light colour as its base, then
// hides it until the first edit.
void GridWidget::PreparaEditorGrid()
{
    QFont f = m_editor->font();
    f.setFamily(font().family());
    f.setPointSizeF(font().pointSizeF());
    f.setWeight(font().weight());
    m_editor->setFont(f);
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Light));
    m_editor->setPalette(p);
    m_editor->setText(QStringLiteral(" "));
    m_editor->hide();
}

// A read-only grid locks every column. A column without a description, or any column while
// m_columns is unset, allows free entry; otherwise the column's ConLista decides.
int GridWidget::conLista(int col) const
{
    if (m_readOnly)
        return kLocked;
    if (!m_columns || col < 0 || col >= static_cast<int>(m_columns->size()))
        return kFreeEntry;
    return (*m_columns)[static_cast<std::size_t>(col)].ConLista;
}

// 0 for a column without a description.
int GridWidget::maxLength(int col) const
{
    if (!m_columns || col < 0 || col >= static_cast<int>(m_columns->size()))
        return 0;
    return (*m_columns)[static_cast<std::size_t>(col)].MaxLength;
}

// Maps a grid row to a view index. A fixed row gives an invalid index, because its view row is
// negative.
QModelIndex GridWidget::viewIndex(int row, int col) const
{
    return m_table->index(GridTableModel::viewRow(row), col);
}

// Opens the editor on the grid's current cell. A key code from 0 to 32 starts from the cell's
// shown text, all selected. Any other key starts the edit with that one character and the cursor
// after it. Tab instead moves to the next cell without opening the editor.
void GridWidget::Celda_Editar(int KeyAscii)
{
    if (m_readOnly)
        return;
    const QModelIndex idx = viewIndex(m_grid.Row(), m_grid.Col());
    // No edit on a fixed row, or in a hidden row or column.
    if (!idx.isValid() || isColumnHidden(idx.column()) || isRowHidden(idx.row()))
        return;
    scrollTo(idx);
    const QRect cell = visualRect(idx);
    // Stops when visualRect() gives no usable rectangle for the cell.
    if (cell.width() < 0)
        return;
    m_editor->setGeometry(cell);
    *m_modified = true;
    // Placed as the cell shows its text, also while a right-to-left set turns the editor round.
    switch (editorAlignment(m_grid.colAlignment(m_grid.Col()))) {
    // AlignAbsolute keeps left and right literal even when the editor's direction is right to
    // left; centring needs no such flag.
    case EditAlign::Left: m_editor->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter); break;
    case EditAlign::Center: m_editor->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    case EditAlign::Right: m_editor->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter); break;
    }
    // Tab on an unopened edit only moves the current cell on and clears the editor's text.
    if (KeyAscii == kTab) {
        tabToNextCell(m_grid, true);
        m_editor->setText(QString());
        return;
    }
    // The editor's base takes the cell's own background, or Light when the cell has none.
    QPalette p = m_editor->palette();
    p.setBrush(QPalette::Base, editorBackground());
    m_editor->setPalette(p);
    const int limit = maxLength(m_grid.Col());
    if (KeyAscii >= 0 && KeyAscii <= 32) {
        m_editor->startText(shownText(m_grid.Row(), m_grid.Col()), limit);
        m_editor->selectAll();
    } else {
        m_editor->startText(QString(QChar(KeyAscii)), limit);
        m_editor->deselect();
        m_editor->end(false);
    }
    // Raised above the viewport's other children and given the focus, so the keys that follow go
    // to the editor.
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
}

// Handles the editor's navigation codes and returns true for each, so the editor does nothing more
// with them. Any other code returns false, and the key is typed or passed on as usual. *m_modified
// is set on every call.
bool GridWidget::Edicion_KeyDown(int KeyCode)
{
    *m_modified = true;
    switch (KeyCode) {
    case kTab:
        // Moving the current cell ends the edit in the cell it leaves.
        if (tabToNextCell(m_grid, false)) {
            // Only when the move happened is the text dropped and the focus given back to the
            // grid; otherwise the editor stays open.
            m_editor->setText(QString());
            setFocus();
        }
        return true;
    case kEscape:
        // Escape hides the editor without writing its text back.
        m_editor->hideBox();
        setFocus();
        return true;
    case kEnter:
        // Enter writes the text back through FinEdicionCelda() before the grid takes the focus.
        FinEdicionCelda();
        setFocus();
        return true;
    case kKeyUp:
    case kKeyDown:
        FinEdicionCelda();
        setFocus();
        // While m_busy is set, the row move cannot end the edit a second time: FinEdicionCelda()
        // returns at once, and leavingCell() reports the row to onRowLeftByEditor instead of
        // onCellLeft.
        m_busy = true;
        moveEditRow(m_grid, KeyCode == kKeyUp);
        m_busy = false;
        return true;
    default: return false;
    }
}

QBrush GridWidget::editorBackground() const
{
    const QVariant cell = backgroundBrush(m_grid.background(m_grid.Row(), m_grid.Col()));
    return cell.isValid() ? cell.value<QBrush>() : palette().brush(QPalette::Light);
}

// Writes an open edit back and reports the row it was on. It does nothing while m_busy is set or
// while the editor is not showing, so its many callers (focus in, scrolling, leaving a cell,
// Enter) can call it at any time.
void GridWidget::FinEdicionCelda()
{
    if (m_busy || !m_editor->isShown())
        return;
    // The row is read before the write-back, so onEditEnded gets the row the edit was on.
    const int row = m_grid.Row();
    if (m_charSet >= 0) {
        // The typed text goes back to the bytes of the set; the validator let no other in.
        QString cell;
        // When encodeCell fails, the cell keeps its old text; the editor hides either way, and
        // blanks around the typed text are trimmed first.
        if (encodeCell(m_charSet, trimBlanks(m_editor->text()), &cell))
            m_grid.setText(m_grid.Row(), m_grid.Col(), cell);
        m_editor->hideBox();
    } else {
        // Without a set, Celda_FinEdicion handles the write-back.
        Celda_FinEdicion(m_grid, *m_editor);
    }
    if (onEditEnded)
        onEditEnded(row);
}

// Runs as the grid's current cell is about to move. A move the user made ends the edit and tells
// onCellLeft. A move made by the editor's up and down keys (m_busy) only tells onRowLeftByEditor,
// because that edit has already ended.
void GridWidget::leavingCell()
{
    if (!m_busy) {
        FinEdicionCelda();
        if (onCellLeft)
            onCellLeft(m_grid.Row());
    } else if (onRowLeftByEditor)
        onRowLeftByEditor(m_grid.Row());
}

// The delegate and the validator hook are installed once, on the first change from no set to a
// set; later calls change only m_charSet, which both of them read. A negative number returns to
// plain text while both stay installed, and both then pass plain text through unchanged.
void GridWidget::setCharSet(int number)
{
    if (m_charSet < 0 && number >= 0) {
        setItemDelegate(new CharSetDelegate(m_charSet, this));
        // Beside the typed-length limit, the editor's one validator refuses a character the
        // set lacks.
        m_editor->validatorOfText().alsoAccepts = [this](const QString& input) {
            QString cell;
            return m_charSet < 0 || encodeCell(m_charSet, input, &cell);
        };
    }
    m_charSet = number < 0 ? -1 : orv::core::charSet(number).number;
    const bool rtl = m_charSet >= 0 && orv::core::charSet(m_charSet).rightToLeft;
    // A right-to-left set turns the editor round; the alignment flags in Celda_Editar keep its
    // text where the cell shows it.
    m_editor->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    viewport()->update(); // the same bytes, read anew
}

// The text as the cells draw it: decoded through the set, or as stored when there is none.
QString GridWidget::shownText(int row, int col) const
{
    const QString cell = m_grid.text(row, col);
    return m_charSet < 0 ? cell : decodeCell(m_charSet, cell);
}

// Keys go first to onKeyDown with Qt's key and modifiers, and a key that types nothing falls to
// the view's own navigation. A typed key is always consumed, then dropped when the grid is
// read-only or when onGridKey refuses it.
void GridWidget::keyPressEvent(QKeyEvent* e)
{
    if (onKeyDown && onKeyDown(e->key(), e->modifiers())) {
        e->accept();
        return;
    }
    int key = keyAsciiOf(e);
    if (key == 0) {
        QTableView::keyPressEvent(e);
        return;
    }
    e->accept();
    if (m_readOnly)
        return;
    if (onGridKey && !onGridKey(key))
        return;
    // On a locked column the key goes no further. On a column of any other kind, Edicion_KeyPress
    // sees the key, and only a free-entry column opens the editor with what remains of it.
    const int kind = conLista(m_grid.Col());
    if (key == 0 || kind == kLocked)
        return;
    Edicion_KeyPress(key, m_grid, *m_modified);
    if (key != 0 && kind == kFreeEntry)
        Celda_Editar(key);
}

bool GridWidget::event(QEvent* e)
{
    // Tab moves the current cell of an editable grid; a read-only one passes the focus on.
    if (isPlainTab(e) && !m_readOnly) {
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QTableView::event(e);
}

bool GridWidget::eventFilter(QObject* watched, QEvent* e)
{
    // A press on the title row goes to the form's hook like a press on the cells.
    if (watched == horizontalHeader()->viewport() && onMouseDown
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // When the hook handles a press on the header, the header never receives it.
        if (pressHook(m->button(), *horizontalHeader()->viewport(), m->position().toPoint()))
            return true;
    }
    // The other case: a popup that pressHook set this filter on receives a right press outside its
    // own rectangle.
    if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
        const auto* m = static_cast<QMouseEvent*>(e);
        auto* menu = static_cast<QWidget*>(watched);
        const QPoint global = m->globalPosition().toPoint();
        if (m->button() == Qt::RightButton && menu->isVisible() && !menu->rect().contains(menu->mapFromGlobal(global))) {
            // A right press beside a menu of a grid closes the menu and is the grid's right press,
            // as it is with no menu open: the menu of the cell clicked opens at once.
            QWidget* under = QApplication::widgetAt(global);
            // The nearest GridWidget above the widget under the cursor, which may be a different
            // grid from this one.
            GridWidget* grid = nullptr;
            for (QWidget* w = under; w && !grid; w = w->parentWidget())
                grid = qobject_cast<GridWidget*>(w);
            // Only a press on a grid's cells or header counts; a press anywhere else is left to
            // the menu's own handling.
            if (grid && (under == grid->viewport() || under == grid->horizontalHeader()->viewport())) {
                menu->close();
                // The press is replayed by a queued call after the menu closes. The QPointer lets
                // that call be skipped if the widget under the cursor is gone by then.
                QPointer<QWidget> target(under);
                QMetaObject::invokeMethod(
                    grid,
                    [grid, target, global] {
                        if (target)
                            grid->pressHook(Qt::RightButton, *target, target->mapFromGlobal(global));
                    },
                    Qt::QueuedConnection);
                // Consumed, so the menu does not also handle the press.
                return true;
            }
        }
    }
    return QTableView::eventFilter(watched, e);
}

// Resolves a press to a grid cell. A press on the header gives row 0 and its column, a press on a
// cell gives its grid row and column, and anywhere else gives -1, -1. The position passed to the
// hook is in this widget's coordinates.
bool GridWidget::pressHook(Qt::MouseButton button, QWidget& where, QPoint pos)
{
    if (!onMouseDown)
        return false;
    int row = -1;
    int col = -1;
    if (&where == horizontalHeader()->viewport()) {
        col = horizontalHeader()->logicalIndexAt(pos);
        row = col < 0 ? -1 : 0;
    } else if (const QModelIndex idx = indexAt(pos); idx.isValid()) {
        row = GridTableModel::gridRow(idx.row());
        col = idx.column();
    }
    const bool handled = onMouseDown(button, row, col, where.mapTo(this, pos));
    // A menu the press opened is watched for the next right press beside it. The platform must
    // not deliver that press a second time.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && button == Qt::RightButton) {
        popup->setAttribute(Qt::WA_NoMouseReplay);
        popup->installEventFilter(this);
    }
    return handled;
}

void GridWidget::mousePressEvent(QMouseEvent* e)
{
    // The form's hook sees every press first and may take it.
    if (pressHook(e->button(), *viewport(), e->position().toPoint())) {
        e->accept();
        return;
    }
    // The view would make the clicked cell current; a right click's menu goes by the cell
    // current before it.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        // A double click of any other button counts as one more single press, so a quick second
        // right click still reaches the hook.
        mousePressEvent(e); // a second press of that button
        return;
    }
    const QModelIndex idx = indexAt(e->position().toPoint());
    const int row = idx.isValid() ? GridTableModel::gridRow(idx.row()) : -1;
    const int col = idx.column();
    // When onDoubleClick takes the double click, the view never sees it.
    if (idx.isValid() && onDoubleClick && onDoubleClick(row, col)) {
        e->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
    if (!idx.isValid() || m_readOnly)
        return;
    // Without canEdit, only cells past row 0 and column 0 can open the editor.
    const bool editable = canEdit ? canEdit(row, col) : (row > 0 && col > 0);
    if (!editable || conLista(col) != kFreeEntry)
        return;
    // The clicked cell is made current first, because Celda_Editar works on the grid's current
    // cell.
    m_grid.setCurrent(row, col);
    Celda_Editar(kEnter);
}

void GridWidget::focusInEvent(QFocusEvent* e)
{
    // When the grid gets the focus, any edit still open is ended first.
    FinEdicionCelda();
    QTableView::focusInEvent(e);
}

void GridWidget::scrollContentsBy(int dx, int dy)
{
    // An open edit is ended before the contents move, and onScroll hears of each scroll
    // afterwards.
    FinEdicionCelda();
    QTableView::scrollContentsBy(dx, dy);
    if (onScroll)
        onScroll();
}

int GridWidget::firstVisibleRow() const
{
    // Grid row of the top visible row; -1 when the view shows no row.
    const int first = rowAt(0);
    return first < 0 ? -1 : GridTableModel::gridRow(first);
}

int GridWidget::visibleRowCount() const
{
    const int first = rowAt(0);
    if (first < 0)
        return 0;
    // Partly shown rows count too. When the rows end above the viewport's bottom, the count runs
    // to the last row: with the top row at 4 and 10 rows in all, that gives 9 - 4 + 1 = 6.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = m_table->rowCount() - 1;
    return last - first + 1;
}

// Rebuilds every span from the grid's merge runs. All old spans are cleared, then each run of a
// merging column becomes a vertical span of `count` rows from the view row of `first`; with
// FixedRows 1, the run (3, 2) spans view rows 2 to 3. Because m_hasSpans stays set, a grid that
// has stopped merging still gets its old spans cleared once. m_spanCols marks the columns holding
// a span, and the onCellsChanged hook reads it.
void GridWidget::applySpans()
{
    if (!m_grid.hasMergeCols() && !m_hasSpans)
        return; // a grid that never merged pays nothing
    clearSpans();
    m_hasSpans = false;
    m_spanCols.assign(static_cast<std::size_t>(m_grid.Cols()), 0);
    for (int c = 0; c < m_grid.Cols(); ++c) {
        if (!m_grid.isMergeCol(c))
            continue;
        for (const auto& [first, count] : m_grid.mergeRuns(c)) {
            setSpan(GridTableModel::viewRow(first), c, count, 1);
            m_hasSpans = true;
            m_spanCols[static_cast<std::size_t>(c)] = 1;
        }
    }
}

void GridWidget::syncFromView()
{
    if (m_syncing)
        return;
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    // A current cell in a fixed column moves to the first non-fixed column, when the grid has one.
    int col = cur.column();
    const int fixedCols = m_grid.fixedCols();
    if (col < fixedCols && m_grid.Cols() > fixedCols)
        col = fixedCols;
    int rowSel = cur.row();
    int colSel = col;
    // The selection's far corner is the corner opposite the current cell in the range that holds
    // it. With the current cell at the top left of rows 2 to 5 and columns 1 to 3, the far corner
    // is row 5, column 3; it never lands in a fixed column.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.contains(cur)) {
            rowSel = cur.row() == range.top() ? range.bottom() : range.top();
            colSel = cur.column() == range.left() ? range.right() : range.left();
            colSel = std::max(colSel, fixedCols);
            break;
        }
    }
    // m_syncing stops syncToView(), which the grid's notice may trigger, from writing the same
    // selection back.
    m_syncing = true;
    m_grid.setSelection(GridTableModel::gridRow(cur.row()), col, GridTableModel::gridRow(rowSel), colSel);
    m_syncing = false;
    // Runs after the flag is cleared, and only reports a cell that has changed.
    enterCell();
}

void GridWidget::enterCell()
{
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    // cellEntered is emitted once per move to a new cell, with the column's Ayuda text, or an
    // empty text for a column without a description.
    if (row == m_enteredRow && col == m_enteredCol)
        return;
    m_enteredRow = row;
    m_enteredCol = col;
    const bool known = m_columns && col < static_cast<int>(m_columns->size());
    emit cellEntered(row, col, known ? (*m_columns)[static_cast<std::size_t>(col)].Ayuda : QString());
}

void GridWidget::syncToView()
{
    if (m_syncing)
        return;
    m_syncing = true;
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    // While the current row is among the fixed rows, the view's selection is simply cleared.
    if (row < GridModel::FixedRows) {
        selectionModel()->clear();
    } else {
        const QModelIndex cur = viewIndex(row, col);
        // NoUpdate moves only the current index, so the select call that follows makes the only
        // change to the selection: rows selTop to selBottom, and the columns between Col and
        // ColSel.
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
        const int top = GridTableModel::viewRow(m_grid.selTop());
        const int bottom = GridTableModel::viewRow(m_grid.selBottom());
        const int left = std::min(col, m_grid.ColSel());
        const int right = std::max(col, m_grid.ColSel());
        selectionModel()->select(QItemSelection(m_table->index(top, left), m_table->index(bottom, right)),
                                 QItemSelectionModel::ClearAndSelect);
    }
    m_syncing = false;
    enterCell();
}

void GridWidget::popupMenu(QMenu* menu, QPoint pos, int dxTwips)
{
    // Opens the menu at `pos` in this widget, shifted right by `dxTwips` and down by 100 twips,
    // both converted by this widget's twipsToPixels().
    menu->popup(mapToGlobal(pos + QPoint(twipsToPixels(dxTwips), twipsToPixels(100))));
}

// This widget's own twips rule, not core::twipsToPixels: the larger of a fixed 15 twips per pixel
// and a width scaled to the font's average character (90 twips each). For 1500 twips and a 7-pixel
// average character, the pixel rule gives 100 and the font rule 116, so 116; integer division
// truncates both.
int GridWidget::twipsToPixels(int twips) const
{
    constexpr int kTwipsPerPixel = 15;
    constexpr int kTwipsPerDialogChar = 90; // an average character of the 8-point dialog font
    const int byFont = twips * fontMetrics().averageCharWidth() / kTwipsPerDialogChar;
    return std::max(twips / kTwipsPerPixel, byFont);
}

void GridWidget::applyRowHeight(int row)
{
    const int viewRow = GridTableModel::viewRow(row);
    if (viewRow < 0 || viewRow >= m_table->rowCount())
        return;
    // Grid heights are in twips. A height of 0 hides the row, and a positive height shows at least
    // one pixel tall. A negative height leaves the row shown and its view height unchanged.
    const int h = m_grid.rowHeight(row);
    setRowHidden(viewRow, h == 0);
    if (h > 0)
        setRowHeight(viewRow, std::max(twipsToPixels(h), 1));
}

void GridWidget::applyColumnFormat(int col)
{
    const int w = m_grid.colWidth(col);
    // A width of 0 hides the column. The width itself is set later by fitColumns(), queued through
    // changedTexts(), which also marks the column's text width to be measured again.
    setColumnHidden(col, w == 0);
    // A width set by the program replaces the one the user dragged.
    if (col >= 0 && col < static_cast<int>(m_userWidth.size()))
        m_userWidth[static_cast<std::size_t>(col)] = 0;
    changedTexts(col, col);
    viewport()->update();
}

namespace {

// The width the user dragged column `col` to; 0 when none.
int draggedWidth(const std::vector<int>& widths, int col)
{
    return col >= 0 && col < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(col)] : 0;
}

} // namespace

void GridWidget::changedTexts(int left, int right)
{
    // When the column count has changed, the cache is rebuilt with every entry at -1, so all
    // columns are measured again; otherwise only columns left to right are marked. Columns out of
    // range are ignored.
    if (static_cast<int>(m_textWidth.size()) != m_grid.Cols())
        m_textWidth.assign(static_cast<std::size_t>(std::max(m_grid.Cols(), 0)), -1);
    for (int c = std::max(left, 0); c <= right && c < m_grid.Cols(); ++c)
        m_textWidth[static_cast<std::size_t>(c)] = -1;
    requestColumnFit();
}

void GridWidget::requestColumnFit()
{
    // Rows are filled one cell at a time: the columns are laid out once the filling is over.
    if (m_adjustPending)
        return;
    // fitColumns() clears this when the queued call runs, so the next change after that queues a
    // new fit.
    m_adjustPending = true;
    QMetaObject::invokeMethod(
        this, [this] { fitColumns(); }, Qt::QueuedConnection);
}

int GridWidget::textMargin() const
{
    // The item delegate's text margins and the grid line.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
}

bool GridWidget::viewportEvent(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(e);
    // A cell cut short by its column shows its whole text in a tooltip.
    const auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex idx = indexAt(help->pos());
    if (idx.isValid()) {
        const QString text = shownText(GridTableModel::gridRow(idx.row()), idx.column());
        const QRect cell = visualRect(idx);
        // The cell's rectangle leaves out the grid line that textMargin() counts.
        if (fontMetrics().horizontalAdvance(text) + textMargin() > cell.width() + (showGrid() ? 1 : 0)) {
            // The tooltip stays up while the pointer is within the cell's rectangle.
            QToolTip::showText(help->globalPos(), text, viewport(), cell);
            return true;
        }
    }
    // Anywhere else, a tooltip left from before is hidden. The event is ignored but true is
    // returned, so the view shows no tooltip of its own.
    QToolTip::hideText();
    e->ignore();
    return true;
}

// A column's least and wanted widths, in pixels. A dragged width fixes both. Otherwise the least
// is the larger of the grid's width (or the header's hint) and the text width capped at
// kTextWidthKept. The wanted is the text width capped at kTextWidthCeiling, and never below the
// least. The text width is measured once and kept in m_textWidth until changedTexts() marks it -1.
GridWidget::ColumnNeed GridWidget::columnNeed(int col) const
{
    if (const int user = draggedWidth(m_userWidth, col); user > 0)
        return {user, user};
    const int given = std::max(twipsToPixels(m_grid.colWidth(col)), horizontalHeader()->sectionSizeHint(col));
    if (static_cast<int>(m_textWidth.size()) != m_grid.Cols())
        m_textWidth.assign(static_cast<std::size_t>(std::max(m_grid.Cols(), 0)), -1);
    int& textValue = m_textWidth[static_cast<std::size_t>(col)];
    const int ceiling = twipsToPixels(kTextWidthCeiling);
    if (textValue < 0) {
        const QFontMetrics cellMetrics = fontMetrics();
        const int margin = textMargin();
        textValue = 0;
        int longest = 0; // only texts about as long as the widest so far can be wider
        // Measuring stops once a text reaches the ceiling, since wider texts could not raise the
        // wanted width.
        for (int r = GridModel::FixedRows; r < m_grid.Rows() && textValue < ceiling; ++r) {
            const QString& celda = m_grid.text(r, col);
            // A text with fewer than two thirds of the characters of the widest so far is skipped
            // unmeasured: when the widest has 30 characters, texts of 19 or fewer are passed over.
            // Lengths are those of the stored text, while widths are those of the shown text.
            if (celda.isEmpty() || celda.size() * 3 < longest * 2)
                continue;
            const int widthPx = cellMetrics.horizontalAdvance(shownText(r, col)) + margin;
            if (widthPx > textValue) {
                textValue = widthPx;
                longest = static_cast<int>(celda.size());
            }
        }
    }
    const int least = std::max(given, std::min(textValue, twipsToPixels(kTextWidthKept)));
    return {least, std::max(least, std::min(textValue, ceiling))};
}

void GridWidget::fitColumns()
{
    m_adjustPending = false;
    if (!model())
        return;
    // Columns the header does not have yet are left out.
    const int cols = std::min(m_grid.Cols(), horizontalHeader()->count());
    std::vector<ColumnNeed> needs(static_cast<std::size_t>(std::max(cols, 0)), ColumnNeed{0, 0});
    int least = 0;
    int wanted = 0;
    for (int c = 0; c < cols; ++c) {
        if (isColumnHidden(c))
            continue;
        needs[static_cast<std::size_t>(c)] = columnNeed(c);
        least += needs[static_cast<std::size_t>(c)].least;
        wanted += needs[static_cast<std::size_t>(c)].wanted;
    }
    // Every column gets its least width. What the view has beyond that goes first to the
    // columns whose texts want more, in proportion to what they want; once every text is whole
    // (up to the ceiling), the rest is shared in proportion to the widths. A row-number column
    // and a column the user dragged take no share.
    const bool textsWhole = viewport()->width() >= wanted;
    // With a 600-pixel viewport, least 400 and wanted 700, the texts are not whole: each column
    // starts at its least width, and 200 pixels are shared in proportion to wanted minus least.
    const int isFree = viewport()->width() - (textsWhole ? wanted : least);
    const auto weight = [&](int c) {
        const ColumnNeed& need = needs[static_cast<std::size_t>(c)];
        if (isColumnHidden(c) || draggedWidth(m_userWidth, c) > 0)
            return 0;
        if (!textsWhole)
            return need.wanted - need.least;
        return c < m_grid.fixedCols() ? 0 : need.wanted;
    };
    std::vector<int> widths(needs.size(), 0);
    int share = 0;
    for (int c = 0; c < cols; ++c) {
        widths[static_cast<std::size_t>(c)] =
            textsWhole ? needs[static_cast<std::size_t>(c)].wanted : needs[static_cast<std::size_t>(c)].least;
        share += weight(c);
    }
    // With less room than the least widths, the columns keep their least widths and the view
    // scrolls sideways.
    if (isFree > 0 && share > 0) {
        // What rounding leaves goes to the last column that shares.
        int lastOne = -1;
        int given = 0;
        for (int c = 0; c < cols; ++c) {
            if (weight(c) == 0)
                continue;
            // The product is taken in 64 bits, so a wide viewport times a large weight cannot
            // overflow. The division truncates: 200 shared 1:2 gives 66 and 133, and the 1 pixel
            // left over goes to the last sharing column.
            const int extra = static_cast<int>(static_cast<long long>(isFree) * weight(c) / share);
            widths[static_cast<std::size_t>(c)] += extra;
            given += extra;
            lastOne = c;
        }
        if (lastOne >= 0)
            widths[static_cast<std::size_t>(lastOne)] += isFree - given;
    }
    // m_adjusting keeps these resizes from being recorded as widths the user dragged.
    m_adjusting = true;
    for (int c = 0; c < cols; ++c) {
        if (!isColumnHidden(c) && columnWidth(c) != widths[static_cast<std::size_t>(c)])
            setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    }
    m_adjusting = false;
}

int GridWidget::neededWidth() const
{
    int total = 0;
    const int cols = std::min(m_grid.Cols(), horizontalHeader()->count());
    for (int c = 0; c < cols; ++c) {
        if (!isColumnHidden(c))
            total += columnNeed(c).wanted;
    }
    // The width that shows every visible column at its wanted width, plus both sides of the frame
    // and the width of a vertical scroll bar, whether or not one shows.
    return total + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize GridWidget::sizeHint() const
{
    return {neededWidth(), QTableView::sizeHint().height()};
}

void GridWidget::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // Each resize refits the columns at once, not in a queued call, so the widths follow the new
    // viewport width.
    fitColumns();
}

void GridWidget::applyAll()
{
    for (int c = 0; c < m_grid.Cols(); ++c)
        applyColumnFormat(c);
    // The header keeps its hidden sections by position across a reset: every row is set again.
    for (int r = GridModel::FixedRows; r < m_grid.Rows(); ++r) {
        const int viewRow = GridTableModel::viewRow(r);
        // Rows with a set height (0 or more) are applied, and so are hidden rows, so a row shown
        // again after the reset loses its old hidden state.
        if (m_grid.rowHeight(r) >= 0 || isRowHidden(viewRow))
            applyRowHeight(r);
    }
    applySpans();
    // Comes last, so the current cell is set in a view that already has its final spans and hidden
    // rows.
    syncToView();
}

void GridWidget::revealRow(int row)
{
    const QModelIndex idx = viewIndex(row, m_grid.Col());
    // Scrolls only when the row's cell in the current column lies wholly outside the viewport, and
    // then puts that row at the top.
    if (idx.isValid() && !viewport()->rect().intersects(visualRect(idx)))
        scrollTo(idx, QAbstractItemView::PositionAtTop);
    // A grid behind another tab would take the keys typed next without the user seeing it.
    if (isVisible())
        setFocus();
}

bool GridWidget::GrabaGridFichero(const QString& fichero, Services& services)
{
    // Both calls pass this grid's model to the core function of the same name, with WaitCursor as
    // its template argument.
    return core::GrabaGridFichero<WaitCursor>(fichero, m_grid, services);
}

bool GridWidget::CargaGridFichero(const QString& fichero, Services& services, const LineCheck& damaged,
                                  LoadReport::LeftOut leftOut)
{
    return core::CargaGridFichero<WaitCursor>(fichero, m_grid, services, damaged, leftOut);
}

} // namespace orv::core
