#pragma once

// An owner-drawn combo box whose entries carry a picture, an overlay and an
// indent: the base of the shell's folder combo ("Look in").
//
// TShCustomCombobox adds the combo's notifications as events and tells its
// subclasses when an entry goes (DeleteData). TShCustomImageCombo keeps one
// TShImageComboItem per entry (the combo's own strings stay empty), draws
// them, and frees them when they are removed: by clear(), by removeItem()
// or when the combo is destroyed.
//
// Drawing an entry (DrawItem, unless OnDrawItem draws it):
//   - the indent is the item's Indent in the drop-down list, 0 on the face
//     of the closed combo;
//   - the rectangle is filled with the window colour;
//   - the picture at x = Indent x IndentPixels + left + 2, centred upright,
//     blended with the highlight colour when selected, with its overlay
//     when OverlayIndex is not negative;
//   - the caption in a rectangle from (picture width + 4, or 4 without
//     pictures) + Indent x IndentPixels + left + 2 - 1, the text's width
//     + 3 wide, filled with the highlight colour when selected, the text one
//     pixel right and down inside it.
// Item height with AutoItemHeight: the font's height + 2, raised to the
// pictures' height when they are taller.

#include <QComboBox>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class TImageList;
class TShCustomImageCombo;

// One entry of an image combo.
class TShImageComboItem
{
public:
    explicit TShImageComboItem(TShCustomImageCombo *Combo)
        : Combo(Combo)
    {
    }

    TShCustomImageCombo *Combo = nullptr;
    void *Data = nullptr;   // the owner's record of the entry (not owned here)
    int Index = -1;         // the position it was added at
    int Indent = 0;         // levels
    int ImageIndex = -1;
    QString Caption;

    int OverlayIndex() const { return m_overlayIndex; }
    // -1 for none; repaints the combo.
    void SetOverlayIndex(int Overlay);

private:
    int m_overlayIndex = -1;
};

class TShCustomCombobox : public QComboBox
{
    Q_OBJECT

public:
    explicit TShCustomCombobox(QWidget *Parent = nullptr);
    ~TShCustomCombobox() override;

    // The data of an entry that goes (raised by DeleteData of this class).
    std::function<void(QObject *Sender, void *Data)> OnDeleteData;
    std::function<void(QObject *Sender)> OnCloseUp;      // the drop-down list closed
    std::function<void(QObject *Sender)> OnSelEndCancel; // it closed without a choice
    std::function<void(QObject *Sender)> OnSelEndOk;     // an entry was chosen

    // The data pointer of entry Index (nullptr outside).
    void *EntryData(int Index) const;
    // Adds an entry with an empty string and Data; its index.
    int AddEntry(void *Data);

    void hidePopup() override;

protected:
    // An entry with Data is going (its data is already cleared from the
    // entry); here: raises OnDeleteData.
    virtual void DeleteData(void *Data);
    // Every entry's data goes (subclasses call it in their destructor).
    void DeleteAllData();

private:
    void EntriesGoing(int First, int Last);

    bool m_awaitingEnd = false;
};

class TShCustomImageCombo : public TShCustomCombobox
{
    Q_OBJECT

public:
    explicit TShCustomImageCombo(QWidget *Parent = nullptr);
    ~TShCustomImageCombo() override;

    bool AutoItemHeight() const { return m_autoItemHeight; }
    void SetAutoItemHeight(bool On);
    TImageList *Images() const { return m_images; }
    // The pictures (nullptr: none); forgotten when the list is destroyed.
    void SetImages(TImageList *Images);
    int IndentPixels() const { return m_indentPixels; }
    void SetIndentPixels(int Pixels);
    int ItemHeight() const { return m_itemHeight; }

    // Raised before an entry's item is freed.
    std::function<void(QObject *Sender, TShImageComboItem *Item)> OnDeleteItem;
    // Draws an entry instead of DrawItem when set.
    std::function<void(TShCustomImageCombo *Sender, QPainter *Canvas, const QRect &Rect, int Index, bool Selected,
                       bool EditPart)>
        OnDrawItem;

    // Adds an entry; OverlayIndex -1.
    TShImageComboItem *AddItem(const QString &Caption, int ImageIndex, int Indent);
    // The item of entry Index; nullptr outside.
    TShImageComboItem *Items(int Index) const;

    // Draws entry Index into Rect: of the drop-down list, or (EditPart) of
    // the closed combo's face. A negative Index is only filled.
    void DrawItem(QPainter *Canvas, const QRect &Rect, int Index, bool Selected, bool EditPart);

    // The geometry of DrawItem.
    struct TItemLayout
    {
        int ImageX = 0;
        int ImageY = 0;
        QRect TextRect;
    };
    static TItemLayout ItemLayout(const QRect &Rect, int Indent, int IndentPixels, int ImageWidth, int ImageHeight,
                                  int TextWidth, bool HasImages);
    // The item height rule: FontHeight + 2, raised to ImageHeight (0: none).
    static int ComputeItemHeight(int FontHeight, int ImageHeight);

protected:
    void DeleteData(void *Data) override;
    void paintEvent(QPaintEvent *Event) override;
    void changeEvent(QEvent *Event) override;

private:
    void UpdateItemHeight();

    bool m_autoItemHeight = true;
    QPointer<TImageList> m_images;
    int m_indentPixels = 12;
    int m_itemHeight = 16;
};
