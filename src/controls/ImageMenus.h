#pragma once

// TImageMenu dresses the items of one menu (a menu bar or a pop-up menu)
// with the pictures of an image list: each item's Tag (its "imageIndex"
// property) picks its picture; disabled items show the picture of
// DisabledImages, or an embossed grey copy without that list. Tag -1 marks
// an entry of the menu bar and -2 an item that shows its check or radio mark
// instead of a picture; Qt draws the marks, the shortcut column, the
// default item in bold and the access keys.
//
// Items added to the menu later are dressed as they come.

#include <QIcon>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class TImageList;

class TImageMenu : public QObject
{
    Q_OBJECT
public:
    explicit TImageMenu(QObject *Owner = nullptr);
    ~TImageMenu() override;

    // The menu served: a QMenuBar or a QMenu. Not owned.
    QWidget *Menu() const { return m_menu; }
    void SetMenu(QWidget *Value);

    TImageList *Images() const { return m_images; }
    void SetImages(TImageList *Value);
    TImageList *DisabledImages() const { return m_disabledImages; }
    void SetDisabledImages(TImageList *Value);

    // The face the items are drawn in; the application's at construction.
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &Value);

    // An item's Tag: its image index, -1 or -2.
    static int Tag(const QAction *Item);
    // The picture an item shows as the component dresses it.
    QIcon ItemIcon(const QAction *Item) const;

    // An embossed grey copy of Picture: its shape lit from the top left.
    static QPixmap Embossed(const QPixmap &Picture, const QColor &Highlight, const QColor &Shadow);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Dress(QWidget *Menu, bool On);
    void DressItem(QAction *Item, bool On);
    void Redress();

    QPointer<QWidget> m_menu;
    QPointer<TImageList> m_images;
    QPointer<TImageList> m_disabledImages;
    QString m_fontName;
    bool m_dressing = false;
};
