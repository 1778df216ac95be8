/*
 * Keeps one heap-allocated item behind each combo entry and draws the entries itself. AddItem
 * creates the item and AddEntry stores its pointer in the model, so from then on the entry owns
 * it. When rows are removed or the model is reset, EntriesGoing takes the pointer out and hands it
 * to the virtual DeleteData, which frees it here. The drop-down list, through its delegate, and
 * the closed face, through paintEvent, both end in DrawItem. While automatic height is on, the row
 * height follows the font and the pictures.
 */
#include "files/shell/ShellImageCombo.h"

#include "controls/ImageList.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

namespace {
// QComboBox uses Qt::UserRole itself as the default role for item data, so the pointer sits one
// role above it.
constexpr int kEntryDataRole = Qt::UserRole + 1;

// The drop-down list's entries, drawn by their combo.
class TShImageComboDelegate : public QAbstractItemDelegate
{
public:
    explicit TShImageComboDelegate(TShCustomImageCombo *Combo)
        : QAbstractItemDelegate(Combo)
        , m_combo(Combo)
    {
    }

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        m_combo->DrawItem(Painter, Option.rect, Index.row(), Option.state & QStyle::State_Selected, false);
    }

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        Q_UNUSED(Option);
        // With indent 2 at 12 pixels, a 50 pixel caption and 16 pixel pictures, this gives 8 + 24
        // + 50 + 16 + 4 = 102.
        int width = 8;
        if (TShImageComboItem *item = m_combo->Items(Index.row())) {
            width += item->Indent * m_combo->IndentPixels() + m_combo->fontMetrics().horizontalAdvance(item->Caption);
            if (m_combo->Images())
                width += m_combo->Images()->Width() + 4;
        }
        return QSize(width, m_combo->ItemHeight());
    }

private:
    TShCustomImageCombo *m_combo;
};

// The picture blended half with Color, as a selected entry shows it.
QPixmap Blended(const QPixmap &Picture, const QColor &Color)
{
    QPixmap out = Picture;
    QPainter g(&out);
    // SourceAtop paints only where the picture already has pixels, so its transparent parts stay
    // transparent. Alpha 128 of 255 makes the mix about half.
    g.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QColor half = Color;
    half.setAlpha(128);
    g.fillRect(out.rect(), half);
    return out;
}
} // namespace

// ----- Items -------------------------------------------------------------------------

void TShImageComboItem::SetOverlayIndex(int Overlay)
{
    if (m_overlayIndex == Overlay)
        return;
    m_overlayIndex = Overlay;
    if (Combo)
        Combo->update();
}

// ----- The combo with notifications --------------------------------------------------

TShCustomCombobox::TShCustomCombobox(QWidget *Parent)
    : QComboBox(Parent)
{
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &Parent, int First, int Last) {
                // An invalid parent means top-level rows, which are the combo's entries.
                if (!Parent.isValid())
                    EntriesGoing(First, Last);
            });
    // A reset names no rows, so every entry counts as going. It must be caught before the reset,
    // while the pointers can still be read.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { EntriesGoing(0, count() - 1); });
    // Clearing the flag here keeps the timer started by hidePopup from reporting a cancel after a
    // real choice.
    connect(this, &QComboBox::activated, this, [this](int) {
        m_awaitingEnd = false;
        if (OnSelEndOk)
            OnSelEndOk(this);
    });
}

TShCustomCombobox::~TShCustomCombobox()
{
    // What the model says while the combo goes reaches no half-gone control.
    disconnect(model(), nullptr, this, nullptr);
}

void *TShCustomCombobox::EntryData(int Index) const
{
    if (Index < 0 || Index >= count())
        return nullptr;
    // An entry that has no data stored converts to 0 and so also yields nullptr.
    return reinterpret_cast<void *>(itemData(Index, kEntryDataRole).value<quintptr>());
}

// The caller gets back the last row, since addItem appends. Until setItemData has run, EntryData
// gives nullptr for the new row.
int TShCustomCombobox::AddEntry(void *Data)
{
    addItem(QString());
    const int index = count() - 1;
    setItemData(index, QVariant::fromValue(reinterpret_cast<quintptr>(Data)), kEntryDataRole);
    return index;
}

void TShCustomCombobox::hidePopup()
{
    QComboBox::hidePopup();
    m_awaitingEnd = true;
    if (OnCloseUp)
        OnCloseUp(this);
    // A choice made in the list is reported right after the list closes;
    // when none came, the list was closed without one.
    QTimer::singleShot(0, this, [this] {
        // Already false when activated arrived between the closing and this timer.
        if (!m_awaitingEnd)
            return;
        m_awaitingEnd = false;
        if (OnSelEndCancel)
            OnSelEndCancel(this);
    });
}

void TShCustomCombobox::DeleteData(void *Data)
{
    if (OnDeleteData)
        OnDeleteData(this, Data);
}

void TShCustomCombobox::EntriesGoing(int First, int Last)
{
    for (int i = First; i <= Last; ++i) {
        void *data = EntryData(i);
        if (!data)
            continue;
        // Cleared first, so that nothing reaches the freed data again.
        model()->blockSignals(true);
        // The model's signals are blocked around this call, so no dataChanged goes out in the
        // middle of a removal or reset.
        setItemData(i, QVariant(), kEntryDataRole);
        model()->blockSignals(false);
        DeleteData(data);
    }
}

void TShCustomCombobox::DeleteAllData()
{
    EntriesGoing(0, count() - 1);
}

// ----- The image combo ---------------------------------------------------------------

TShCustomImageCombo::TShCustomImageCombo(QWidget *Parent)
    : TShCustomCombobox(Parent)
{
    auto *delegate = new TShImageComboDelegate(this);
    setItemDelegate(delegate);
    view()->setItemDelegate(delegate);
    UpdateItemHeight();
}

// The items must be freed in this destructor: once it is over, DeleteData resolves to the base
// class, which only raises OnDeleteData and deletes nothing.
TShCustomImageCombo::~TShCustomImageCombo()
{
    // Every entry is removed before the control goes, so every item is freed.
    DeleteAllData();
    // A picture list among the children goes after this part of the control.
    if (m_images)
        disconnect(m_images, nullptr, this, nullptr);
}

// Switching it off keeps the last computed height, as UpdateItemHeight then returns at once.
void TShCustomImageCombo::SetAutoItemHeight(bool On)
{
    m_autoItemHeight = On;
    UpdateItemHeight();
}

void TShCustomImageCombo::SetImages(TImageList *Images)
{
    if (m_images == Images)
        return;
    // The previous list may live on, so its later changes must no longer reach this combo.
    if (m_images)
        disconnect(m_images, nullptr, this, nullptr);
    m_images = Images;
    if (m_images) {
        connect(m_images, &TImageList::Changed, this, [this] { UpdateItemHeight(); });
        // QPointer is already null when destroyed is emitted, so the height is recomputed from the
        // font alone.
        connect(m_images, &QObject::destroyed, this, [this] { UpdateItemHeight(); });
    }
    UpdateItemHeight();
}

void TShCustomImageCombo::SetIndentPixels(int Pixels)
{
    m_indentPixels = Pixels;
    update();
}

TShImageComboItem *TShCustomImageCombo::AddItem(const QString &Caption, int ImageIndex, int Indent)
{
    auto *item = new TShImageComboItem(this);
    item->Caption = Caption;
    item->ImageIndex = ImageIndex;
    item->Indent = Indent;
    // Index is set once here; removing earlier entries does not renumber it.
    item->Index = AddEntry(item);
    return item;
}

TShImageComboItem *TShCustomImageCombo::Items(int Index) const
{
    return static_cast<TShImageComboItem *>(EntryData(Index));
}

// Replaces the base version without calling it, so OnDeleteData is not raised for image combos.
// The handler still sees a whole item, but must not keep the pointer.
void TShCustomImageCombo::DeleteData(void *Data)
{
    auto *item = static_cast<TShImageComboItem *>(Data);
    if (OnDeleteItem)
        OnDeleteItem(this, item);
    delete item;
}

int TShCustomImageCombo::ComputeItemHeight(int FontHeight, int ImageHeight)
{
    // A font height of 13 gives 15, which 16 pixel pictures raise to 16. qAbs lets a negative font
    // height count by its size.
    return qMax(qAbs(FontHeight) + 2, ImageHeight);
}

void TShCustomImageCombo::UpdateItemHeight()
{
    if (!m_autoItemHeight)
        return;
    const int height = ComputeItemHeight(fontMetrics().height(), m_images ? m_images->Height() : 0);
    if (height == m_itemHeight)
        return;
    // Stored before the layout is redone, because the delegate's sizeHint reads it through
    // ItemHeight.
    m_itemHeight = height;
    view()->doItemsLayout();
    updateGeometry();
    update();
}

void TShCustomImageCombo::changeEvent(QEvent *Event)
{
    TShCustomCombobox::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        UpdateItemHeight();
}

// For a rectangle at left 0, top 0 and height 18, with indent 1 at 12 pixels and 16 x 16 pictures,
// the picture lands at x 14, y 1, and the text rectangle starts at 16 + 4 + 12 + 0 + 2 - 1 = 33.
TShCustomImageCombo::TItemLayout TShCustomImageCombo::ItemLayout(const QRect &Rect, int Indent, int IndentPixels,
                                                                 int ImageWidth, int ImageHeight, int TextWidth,
                                                                 bool HasImages)
{
    TItemLayout l;
    const int indent = Indent * IndentPixels;
    l.ImageX = indent + Rect.left() + 2;
    l.ImageY = Rect.top() + (Rect.height() - ImageHeight) / 2;
    const int textLeft = (HasImages ? ImageWidth + 4 : 4) + indent + Rect.left() + 2 - 1;
    l.TextRect = QRect(textLeft, Rect.top(), TextWidth + 3, Rect.height());
    return l;
}

void TShCustomImageCombo::DrawItem(QPainter *Canvas, const QRect &Rect, int Index, bool Selected, bool EditPart)
{
    // A handler takes over the whole entry, background included, and may be given index -1 from
    // the closed face.
    if (OnDrawItem) {
        OnDrawItem(this, Canvas, Rect, Index, Selected, EditPart);
        return;
    }
    Canvas->fillRect(Rect, palette().color(QPalette::Base));
    TShImageComboItem *item = Items(Index);
    if (!item)
        return;
    const int indent = EditPart ? 0 : item->Indent;
    const bool images = m_images != nullptr;
    const TItemLayout l =
        ItemLayout(Rect, indent, m_indentPixels, images ? m_images->Width() : 0, images ? m_images->Height() : 0,
                   fontMetrics().horizontalAdvance(item->Caption), images);
    const QColor highlight = palette().color(QPalette::Highlight);
    if (images && item->ImageIndex >= 0) {
        // Picture and overlay are first joined on a transparent pixmap, so that the highlight
        // blends over both together.
        QPixmap picture(m_images->Width(), m_images->Height());
        picture.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the pixmap is blended or drawn.
            QPainter g(&picture);
            m_images->Draw(&g, 0, 0, item->ImageIndex, item->OverlayIndex());
        }
        Canvas->drawPixmap(l.ImageX, l.ImageY, Selected ? Blended(picture, highlight) : picture);
    }
    if (!item->Caption.isEmpty()) {
        // The highlight covers the text rectangle only, not the full row.
        if (Selected)
            Canvas->fillRect(l.TextRect, highlight);
        Canvas->setPen(palette().color(Selected ? QPalette::HighlightedText : QPalette::Text));
        Canvas->setFont(font());
        Canvas->drawText(l.TextRect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         item->Caption);
    }
}

void TShCustomImageCombo::paintEvent(QPaintEvent *Event)
{
    Q_UNUSED(Event);
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style draws just the frame and arrow; text and icon are emptied because DrawItem paints
    // the content.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The face looks selected only while the combo has focus and its list is closed. With no
    // current entry the index is -1, and DrawItem just fills the field.
    DrawItem(&painter, edit, currentIndex(), hasFocus() && !view()->isVisible(), true);
}
