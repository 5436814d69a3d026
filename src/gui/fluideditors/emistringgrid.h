// The property grid of the fluid editors: a table of text cells under a two-line header (the
// column titles, then a row of widgets such as unit boxes), with row commands by keyboard and
// context menu, block copy and paste through the clipboard, and cells that accept only the
// characters of a number. Row numbers of this widget count data rows only; the editors add the
// two fixed rows where they speak of grid rows.
#pragma once

#include "core/editing/propertygrid.h"

#include <QColor>
#include <QTableWidget>

class QAction;
class QMenu;

namespace velor {

/// The decimal separator of the user's locale, as the value fields and the grids use it.
char localeDecimalSeparator();

class TEmiStringGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TEmiStringGrid(QWidget* parent = nullptr);

    /// Column titles (the header's first line).
    void setColTitles(const QStringList& titles);
    /// Widgets shown in the header's second line, one per column from the left.
    void setFixedRowWidgets(const QList<QWidget*>& widgets);

    TEmiStringGridOptions EmiStringGridOptions() const { return m_options; }
    void setEmiStringGridOptions(const TEmiStringGridOptions& options) { m_options = options; }
    int RowCountMin() const { return m_rowCountMin; }
    /// Stores max(0, value) and raises the row count to it when it is larger.
    void setRowCountMin(int value);
    /// Whether a paste larger than the grid appends rows (the liquid editor) or drops lines.
    void setPasteAppendsRows(bool append) { m_pasteAppends = append; }
    /// The decimal separator cells accept and pasted numbers are read with.
    void setDecimalSeparator(char separator) { m_separator = separator; }
    char decimalSeparator() const { return m_separator; }

    void AppendRow();
    void InsertRow(int row);
    void DeleteRow(int row);
    /// Copies the selected block (or the current cell) as clipboard text.
    void copyToClipboard();
    /// Pastes the clipboard's text block at the current cell.
    void GetClipboard();

    QString cellText(int row, int column) const;
    /// Sets a cell's text (aligned middle-right, in the grid's text colour).
    void setCellText(int row, int column, const QString& text);
    /// Empties every cell and sets the number of data rows.
    void resetRows(int rows);
    /// The text colour of every cell (black, or blue for interpolated tables).
    void setTextColor(const QColor& color);
    /// Marks one cell's text red (a text that is not a number) or back to the grid's colour.
    void setCellMarked(int row, int column, bool marked);
    bool isCellMarked(int row, int column) const;

    /// True when the last key typed into a cell was Enter.
    bool lastKeyWasEnter() const { return m_lastEnter; }
    /// The cell's text when its editing began.
    const QString& editStartText() const { return m_editStart; }

    QMenu* PopupMenu1 = nullptr;
    QAction* AppendRow1 = nullptr;
    QAction* InsertRow1 = nullptr;
    QAction* DeleteRow1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;

signals:
    void rowAppended();
    void rowInserted(int row);
    /// `removed` false: the row was only emptied.
    void rowDeleted(int row, bool removed);
    /// The text of the cell being edited changed (typed).
    void cellTextEdited(int row, int column, const QString& text);
    /// The edit of a cell ended with `text` (Enter, another cell, or focus elsewhere).
    void cellEditFinished(int row, int column, const QString& text);
    /// A paste wrote `text` into a cell.
    void cellPasted(int row, int column, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Delegate;
    void placeFixedRowWidgets();
    /// Appends a row without moving the current cell (the key that appended then moves).
    void appendRowOnly();
    void PopupMenu1Popup();

    TEmiStringGridOptions m_options{true, true, true};
    int m_rowCountMin = 0;
    bool m_pasteAppends = true;
    char m_separator = '.';
    bool m_lastEnter = false;
    QString m_editStart;
    QColor m_textColor = Qt::black;
    QList<QWidget*> m_fixedRowWidgets;
    int m_titleHeight = 20;
};

} // namespace velor
