#pragma once

// The value editors of the form-element dialog, which show the values the
// way a browser would while the user builds them:
//
// - TElementBox: real check boxes or radio buttons, one under the other in
//   a scroll box, that the user adds, selects, edits in place, moves and
//   erases. A press on an element's box (its left 12 pixels) checks or
//   unchecks it; a press further right selects it, or deselects it.
// - TValueListBox: a list box of values with the same commands, edited in
//   place over the item.
//
// Both report every change of what can be done with changed(); the dialog
// then enables its buttons from Can...().

#include "dialogs/structure/FormMarkup.h"

#include <QListWidget>
#include <QScrollArea>
#include <QStringList>

#include <array>

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;

namespace structure {

// A text of the user's as a control's caption shows it as written: each
// "&" doubled, so that none is taken as an access-key mark.
QString ShownAsWritten(const QString &Text);

class TElementBox : public QScrollArea
{
    Q_OBJECT

public:
    enum TElementKind { CheckBoxes, RadioButtons };
    // The most elements a box holds.
    static constexpr int MaxElements = 40;
    // The width of an element's box: a press there checks or unchecks it,
    // and an element being edited shrinks to it.
    static constexpr int CheckZone = 12;
    static constexpr int BoxWidth = 15;

    explicit TElementBox(TElementKind Kind, QWidget *Parent = nullptr);

    // The elements in their slots 1 to Count(); each element's "Tag"
    // property is its slot.
    std::array<QAbstractButton *, MaxElements + 1> Elements{};
    int Count() const { return m_count; }
    // The selected element, or Count() when none is selected.
    int CurrentElement = 0;
    // Where the next element goes: the height of the elements above it.
    int NextTop = 0;
    // The in-place editor laid over the element being edited.
    QLineEdit *Editor = nullptr;

    bool HasSelection() const;
    bool Editing() const;
    bool CanEdit() const { return HasSelection() && !Editing(); }
    bool CanErase() const { return HasSelection() && !Editing(); }
    bool CanMoveUp() const { return CanEdit() && CurrentElement > 1; }
    bool CanMoveDown() const { return CanEdit() && CurrentElement < m_count; }

    // Appends an element (a visible editor is committed first and any
    // selection cleared); false, changing nothing, when the box is full.
    bool AddElement(const QString &Caption, bool Checked);
    // Removes every element.
    void Clear();
    // A mouse press on element Index at X pixels from its left edge.
    void PressElement(int Index, int X);
    // Erases the selected element; those after it move up one slot.
    void EraseElement();
    // Lays the editor over the selected element, holding its caption.
    void EditElement();
    // Ends the in-place edit, storing the editor's text when Store.
    void EndEdit(bool Store);
    // Commits a visible editor (its text becomes the caption).
    void CommitEdit();
    // Swaps the selected element with its neighbour; the selection follows.
    void MoveUp();
    void MoveDown();
    // The captions and checked states, in order.
    QList<TFormValue> Values() const;
    // The value an element shows, as the user wrote it.
    static QString Caption(const QAbstractButton *Element);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SetSelectedLook(QAbstractButton *Element, bool Selected);
    void Deselect();
    void Swap(int A, int B);
    void SetChecked(QAbstractButton *Element, bool Checked);

    TElementKind m_kind;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_count = 0;
    bool m_selected = false;
};

class TValueListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TValueListBox(QWidget *Parent = nullptr);

    // The in-place editor, the row it edits (-1 when none) and the text the
    // row had, which Escape gives back.
    QLineEdit *Editor = nullptr;
    int EditIndex = -1;
    QString OldText;

    bool Editing() const { return EditIndex >= 0; }
    // The height of one item.
    int ItemHeight() const;
    int SelectedRow() const;
    bool CanEdit() const { return SelectedRow() >= 0 && !Editing(); }
    bool CanErase() const { return CanEdit(); }
    bool CanMoveUp() const { return CanEdit() && SelectedRow() > 0; }
    bool CanMoveDown() const { return CanEdit() && SelectedRow() < count() - 1; }

    // Appends a value (a visible editor is committed first); nothing is
    // selected after.
    void AddValue(const QString &Text);
    void EditValue();
    void EndEdit(bool Store);
    void CommitEdit();
    void EraseValue();
    void MoveUp();
    void MoveDown();
    QStringList Values() const;
    void SetValues(const QStringList &Values);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;

private:
    void Swap(int Row, int Other);
    mutable int m_itemHeight = 0;
};

} // namespace structure
