// The fluid editors' property grid widget.
#include "gui/fluideditors/emistringgrid.h"

#include "gui/widgets/guitext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace velor {

namespace {
// The column width used when a title needs less room.
constexpr int kColumnWidth = 100;
constexpr int kRowHeight = 20;
// The height of the row of widgets placed under the titles by `setFixedRowWidgets`.
constexpr int kFixedRowHeight = 24;
// The item data role that records a red mark, so the mark survives recolouring.
constexpr int kMarkRole = Qt::UserRole + 1;
const QColor kMarkColor(255, 0, 0);
// An editor property set once `setEditorData` has run for the first time.
constexpr const char* kEditBegun = "velorEditBegun";
} // namespace

// Returns the locale's decimal point when it is a single ASCII character; otherwise it returns
// '.'. For example, a locale using ',' gives ','.
char localeDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}

/// The cell editor: only the characters of a number get through, and Enter is remembered.
class TEmiStringGrid::Delegate : public QStyledItemDelegate
{
public:
    // The delegate is parented to the grid and keeps a pointer to it, so it can write cells, emit
    // the grid's signals and update its edit state.
    explicit Delegate(TEmiStringGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor->setFrame(false);
        Q_UNUSED(option);
        const int row = index.row();
        const int column = index.column();
        // Row and column are captured when the editor is created, so every keystroke is reported
        // for the cell being edited.
        connect(editor, &QLineEdit::textEdited, m_grid, [grid = m_grid, row, column](const QString& text) {
            emit grid->cellTextEdited(row, column, text);
        });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Only when the edit begins: a cell recoloured or written while it is edited (a red mark,
        // the edit's own end) must not put the cell's old text back over what is being typed.
        if (editor->property(kEditBegun).toBool())
            return;
        editor->setProperty(kEditBegun, true);
        QStyledItemDelegate::setEditorData(editor, index);
        // Keeps the text the cell had when the edit began.
        m_grid->m_editStart = index.data(Qt::DisplayRole).toString();
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The cast relies on `createEditor` always returning a `QLineEdit`.
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // Goes through `setCellText`, so a cell that had no item yet gets the right alignment and
        // the current text colour before `cellEditFinished` reports the new text.
        m_grid->setCellText(index.row(), index.column(), text);
        Q_UNUSED(model);
        emit m_grid->cellEditFinished(index.row(), index.column(), text);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Up:
            case Qt::Key_Down:
                // The typed text is kept and the key moves on in the grid as it does outside an
                // edit, so Tab in the last cell appends a row and Down in the last row too.
                if (auto* editor = qobject_cast<QWidget*>(watched)) {
                    auto* delegate = this;
                    // `commitData` stores the typed text through `setModelData`. The editor is
                    // then closed and focus returns to the grid, which handles the key as its own,
                    // for example appending a row.
                    emit delegate->commitData(editor);
                    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
                    m_grid->setFocus();
                    m_grid->keyPressEvent(key);
                    return true;
                }
                break;
            case Qt::Key_Escape:
                // The base handling drops the typed text and closes the editor.
                return QStyledItemDelegate::eventFilter(watched, event);
            default:
                break;
            }
            // Enter is remembered in `m_lastEnter`. A printable key without Ctrl or Alt must pass
            // `acceptedCellKey` for the locale's separator, or it is swallowed. Character 0x7F
            // always passes, and any accepted character clears the Enter flag.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_grid->m_lastEnter = true;
            } else if (!key->text().isEmpty() &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const char32_t ch = key->text().toUcs4().value(0);
                if (ch != 0x7F && !acceptedCellKey(ch, m_grid->m_separator))
                    return true; // dropped
                m_grid->m_lastEnter = false;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TEmiStringGrid* m_grid;
};

TEmiStringGrid::TEmiStringGrid(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("EmiStringGrid1"));
    // All cells are edited through the number-only delegate above.
    setItemDelegate(new Delegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Rows keep a fixed height of `kRowHeight` pixels and cannot be resized by the user.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // Only the titles at first; `setFixedRowWidgets` later adds `kFixedRowHeight`.
    horizontalHeader()->setFixedHeight(m_titleHeight);
    setWordWrap(false);
    // The scroll bar is always shown, which lets `setColTitles` reserve its width when it sets the
    // minimum width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Typing any key starts an edit, and the delegate's filter then checks each character.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Insert and Delete are passed no slot here because they need a row argument; they are
    // connected through lambdas below.
    auto add = [this](const char* name, const QString& caption, void (TEmiStringGrid::*slot)()) {
        auto* action = PopupMenu1->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        return action;
    };
    AppendRow1 = add("AppendRow1", tr("&Append Point"), &TEmiStringGrid::AppendRow);
    InsertRow1 = add("InsertRow1", tr("&Insert Point"), nullptr);
    DeleteRow1 = add("DeleteRow1", tr("&Delete Point"), nullptr);
    PopupMenu1->addSeparator();
    Copy1 = add("Copy1", tr("&Copy"), &TEmiStringGrid::copyToClipboard);
    Paste1 = add("Paste1", tr("&Paste"), &TEmiStringGrid::GetClipboard);
    // With no current cell, `currentRow()` is -1, so the command acts on row 0.
    connect(InsertRow1, &QAction::triggered, this, [this] { InsertRow(std::max(currentRow(), 0)); });
    connect(DeleteRow1, &QAction::triggered, this, [this] { DeleteRow(std::max(currentRow(), 0)); });
    // The menu items are enabled just before the menu shows.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TEmiStringGrid::PopupMenu1Popup);

    // Keeps the widgets under the titles lined up with their columns when a column is resized, the
    // header is laid out again or the grid scrolls sideways.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TEmiStringGrid::placeFixedRowWidgets);
    connect(horizontalHeader(), &QHeaderView::geometriesChanged, this, &TEmiStringGrid::placeFixedRowWidgets);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TEmiStringGrid::placeFixedRowWidgets);
}

void TEmiStringGrid::setColTitles(const QStringList& titles)
{
    // Columns are only ever added here, never removed.
    if (columnCount() < titles.size())
        setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(titles);
    // Columns keep their width unless a title (in the language shown) needs more.
    const QFontMetrics metrics(horizontalHeader()->font());
    int width = 0;
    for (int column = 0; column < columnCount(); ++column) {
        const QString title = column < titles.size() ? titles.at(column).trimmed() : QString();
        // Each column gets the title's advance plus 16 pixels, but never less than 100. For
        // example, a title 120 pixels wide gives a 136-pixel column.
        const int needed = std::max(kColumnWidth, metrics.horizontalAdvance(title) + 16);
        horizontalHeader()->resizeSection(column, needed);
        width += needed;
    }
    // The minimum width is the sum of the columns plus the scroll bar, both frames and 2 pixels,
    // so every column fits without sideways scrolling.
    setMinimumWidth(width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 2);
}

void TEmiStringGrid::setFixedRowWidgets(const QList<QWidget*>& widgets)
{
    m_fixedRowWidgets = widgets;
    // The widgets are children of the header, so they are drawn in its extra band under the
    // titles.
    for (QWidget* widget : widgets)
        widget->setParent(horizontalHeader());
    horizontalHeader()->setFixedHeight(m_titleHeight + kFixedRowHeight);
    placeFixedRowWidgets();
}

void TEmiStringGrid::placeFixedRowWidgets()
{
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < m_fixedRowWidgets.size(); ++column) {
        QWidget* widget = m_fixedRowWidgets.at(column);
        // Widget i sits over column i; widgets beyond the last column are hidden.
        if (column >= columnCount()) {
            widget->hide();
            continue;
        }
        // The 1-pixel insets leave the header's grid lines visible between the widgets.
        widget->setGeometry(header->sectionViewportPosition(column) + 1, m_titleHeight,
                            header->sectionSize(column) - 1, kFixedRowHeight - 1);
        widget->show();
    }
}

void TEmiStringGrid::setRowCountMin(int value)
{
    // The minimum counts the editor's fixed rows too, so the grid's data rows are the minimum
    // minus `kEditorFixedRows`. It only ever adds rows, and a value of 0 leaves the rows as they
    // are.
    m_rowCountMin = std::max(0, value);
    const int dataRows = m_rowCountMin - kEditorFixedRows;
    if (m_rowCountMin > 0 && dataRows > rowCount())
        setRowCount(dataRows);
}

// ---- Rows ----

void TEmiStringGrid::appendRowOnly()
{
    // Unlike `AppendRow`, the current cell is not moved, so callers such as a key handler or a
    // paste keep their position.
    insertRow(rowCount());
    emit rowAppended();
}

void TEmiStringGrid::AppendRow()
{
    const int column = std::max(currentColumn(), 0);
    appendRowOnly();
    // The new row becomes current, in the column the cursor was in, or column 0.
    setCurrentCell(rowCount() - 1, column);
}

void TEmiStringGrid::InsertRow(int row)
{
    // Out-of-range rows are clamped; `rowCount()` itself inserts at the end.
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    emit rowInserted(row);
}

void TEmiStringGrid::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // `deleteRemovesRow` is given the counts with the fixed rows included. When it declines, the
    // row stays but its items are deleted, so it shows empty. `rowDeleted` reports which of the
    // two happened.
    const bool removes = deleteRemovesRow(rowCount() + kEditorFixedRows, kEditorFixedRows, m_rowCountMin);
    if (removes) {
        removeRow(row);
    } else {
        for (int column = 0; column < columnCount(); ++column)
            delete takeItem(row, column);
    }
    emit rowDeleted(row, removes);
}

void TEmiStringGrid::resetRows(int rows)
{
    // Items are cleared but titles and widths stay; a negative count gives an empty grid.
    clearContents();
    setRowCount(std::max(rows, 0));
}

// ---- Cells ----

QString TEmiStringGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    // A cell never written has no item and reads as empty text.
    return cell ? cell->text() : QString();
}

void TEmiStringGrid::setCellText(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    // The first write to a cell creates its item, right-aligned, in the current text colour.
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setForeground(m_textColor);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

void TEmiStringGrid::setTextColor(const QColor& color)
{
    // New cells take this colour, and existing ones are recoloured, except marked cells, which
    // stay red.
    m_textColor = color;
    // A marked cell stays red until its text is checked again.
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (QTableWidgetItem* cell = item(row, column))
                cell->setForeground(isCellMarked(row, column) ? kMarkColor : color);
}

void TEmiStringGrid::setCellMarked(int row, int column, bool marked)
{
    if (QTableWidgetItem* cell = item(row, column)) {
        // A cell with no item cannot be marked; the call does nothing there.
        cell->setData(kMarkRole, marked);
        cell->setForeground(marked ? kMarkColor : m_textColor);
    }
}

bool TEmiStringGrid::isCellMarked(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell && cell->data(kMarkRole).toBool();
}

// ---- Keyboard, menu, clipboard ----

void TEmiStringGrid::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+C and Ctrl+V only: Ctrl+Insert is the insert command here, not the platform's copy.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        copyToClipboard();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_V) {
        GetClipboard();
        return;
    }
    // The key is reduced to the four keys the grid commands know, and `gridKeyCommand` decides
    // from the cursor position, the grid's size and `m_options`.
    GridKey key = GridKey::Other;
    switch (event->key()) {
    case Qt::Key_Down:
        key = GridKey::Down;
        break;
    case Qt::Key_Tab:
        key = GridKey::Tab;
        break;
    case Qt::Key_Insert:
        key = GridKey::Insert;
        break;
    case Qt::Key_Delete:
        key = GridKey::Delete;
        break;
    default:
        break;
    }
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (gridKeyCommand(key, shift, ctrl, currentRow(), currentColumn(), rowCount(), columnCount(),
                           m_options)) {
    case GridCommand::AppendRow:
        appendRowOnly();
        // After an append the key is still passed on, so Down or Tab then moves into the new row.
        break;
    case GridCommand::InsertRow:
        InsertRow(std::max(currentRow(), 0));
        // Insert and Delete are consumed here and do not reach the base class.
        return;
    case GridCommand::DeleteRow:
        DeleteRow(std::max(currentRow(), 0));
        return;
    case GridCommand::None:
        break;
    }
    QTableWidget::keyPressEvent(event);
}

void TEmiStringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // Opens modally at the pointer; `aboutToShow` updates the items first.
    PopupMenu1->exec(event->globalPos());
}

void TEmiStringGrid::PopupMenu1Popup()
{
    // Append always stays available; inserting and deleting need at least one row.
    const bool rows = rowCount() > 0;
    InsertRow1->setEnabled(rows);
    DeleteRow1->setEnabled(rows);
}

void TEmiStringGrid::copyToClipboard()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The block spanned by the selection (one rectangle in practice).
    int top = rowCount(), bottom = -1, left = columnCount(), right = -1;
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
        left = std::min(left, range.leftColumn());
        right = std::max(right, range.rightColumn());
    }
    CellBlock block;
    if (bottom >= top && right >= left && (bottom > top || right > left)) {
        for (int row = top; row <= bottom; ++row) {
            std::vector<std::string> cells;
            for (int column = left; column <= right; ++column)
                cells.push_back(us(cellText(row, column)));
            block.push_back(std::move(cells));
        }
    } else {
        // An invalid current cell has no item and copies as empty text.
        block.push_back({us(cellText(currentRow(), currentColumn()))});
    }
    clipboard->setText(qs(copyBlockText(block)));
}

void TEmiStringGrid::GetClipboard()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return;
    // The pasted text is split into rows and cells with the locale's decimal separator in mind.
    const CellBlock block = parseClipboardBlock(us(mime->text()), m_separator);
    // `planPaste` counts rows with the fixed rows included, so the anchor is shifted by
    // `kEditorFixedRows` and every planned cell is shifted back when it is written.
    const int row = std::max(currentRow(), 0) + kEditorFixedRows;
    const int column = std::max(currentColumn(), 0);
    const PastePlan plan = planPaste(block, row, column, rowCount() + kEditorFixedRows, columnCount(),
                                     kEditorFixedRows, m_pasteAppends);
    // Rows are appended first so that every planned cell has a row to go into.
    for (int i = 0; i < plan.appendRows; ++i)
        appendRowOnly();
    for (const PasteCell& cell : plan.cells) {
        const QString text = qs(cell.text);
        setCellText(cell.row - kEditorFixedRows, cell.column, text);
        // Each pasted cell is reported on its own, in the order the plan lists them.
        emit cellPasted(cell.row - kEditorFixedRows, cell.column, text);
    }
}

} // namespace velor
