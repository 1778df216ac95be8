/*
 * Keeps the icons of one menu's actions in step with an image list. Setting a menu, a list or a
 * font name leads to Dress, which walks the actions and their submenus, while ItemIcon builds each
 * icon from the tag and the two lists. A list's Changed signal runs the same walk again through
 * Redress, and the event filter that Dress installs catches actions added later. The menu and the
 * lists are not owned: they are held in QPointers, which read as null once the object is gone.
 */
#include "controls/ImageMenus.h"

#include "controls/ImageList.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

TImageMenu::TImageMenu(QObject *Owner) : QObject(Owner), m_fontName(QApplication::font().family()) {}

TImageMenu::~TImageMenu()
{
    // The menu may live on without this object, so its pictures are taken off; if it went first,
    // m_menu is null.
    if (m_menu)
        Dress(m_menu, false);
}

int TImageMenu::Tag(const QAction *Item)
{
    const QVariant tag = Item->property("imageIndex");
    // An action without the property counts as -2, so DressItem leaves its icon alone.
    return tag.isValid() ? tag.toInt() : -2;
}

QPixmap TImageMenu::Embossed(const QPixmap &Picture, const QColor &Highlight, const QColor &Shadow)
{
    // The picture's shape as a mask (every pixel that is not transparent and
    // not near white), painted twice: in the highlight one pixel down and to
    // the right, then in the shadow in place.
    const QImage src = Picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage shape(src.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            // 0xC0 is 192: a black pixel of alpha 128 counts, an opaque grey of 200 does not.
            const bool ink = qAlpha(p) > 96 && qGray(p) < 0xC0;
            if (ink)
                shape.setPixel(x, y, 0xFF000000);
        }
    auto tinted = [&shape](const QColor &C) {
        QImage t = shape;
        QPainter p(&t);
        // SourceIn keeps the alpha already in the copy, so the fill colours the shape and leaves
        // the rest transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(t.rect(), C);
        return t;
    };
    QImage out(src.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(1, 1, tinted(Highlight));
    // Drawn second, the shadow covers the highlight except along the lower right edges.
    p.drawImage(0, 0, tinted(Shadow));
    p.end();
    return QPixmap::fromImage(out);
}

QIcon TImageMenu::ItemIcon(const QAction *Item) const
{
    const int tag = Tag(Item);
    if (tag < 0 || !m_images)
        return QIcon();
    const QPixmap picture = m_images->Picture(tag);
    if (picture.isNull())
        return QIcon();
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Active);
    QPixmap disabled;
    // A picture absent from this list gives a null pixmap; no disabled picture is then added and
    // Qt greys the normal one itself.
    if (m_disabledImages)
        disabled = m_disabledImages->Picture(tag);
    else {
        const QPalette pal = QApplication::palette();
        disabled = Embossed(picture, pal.color(QPalette::Light), pal.color(QPalette::Dark));
    }
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

void TImageMenu::DressItem(QAction *Item, bool On)
{
    if (Item->isSeparator())
        return;
    // Items with a negative tag keep whatever icon they have, both when dressing and when
    // undressing.
    if (Tag(Item) >= 0)
        Item->setIcon(On ? ItemIcon(Item) : QIcon());
    if (QMenu *sub = Item->menu())
        Dress(sub, On);
}

void TImageMenu::Dress(QWidget *Menu, bool On)
{
    // Saved and put back, not just cleared: Dress calls itself for submenus, and an inner call
    // must not end the outer walk's guard.
    const bool was = m_dressing;
    m_dressing = true;
    if (On) {
        // Installing the same filter again does not double it, so Redress can repeat this.
        Menu->installEventFilter(this);
        QFont f = Menu->font();
        f.setFamily(m_fontName);
        Menu->setFont(f);
    } else {
        Menu->removeEventFilter(this);
    }
    const QList<QAction *> items = Menu->actions();
    for (QAction *a : items)
        DressItem(a, On);
    m_dressing = was;
}

void TImageMenu::Redress()
{
    if (m_menu)
        Dress(m_menu, true);
}

void TImageMenu::SetMenu(QWidget *Value)
{
    if (m_menu == Value)
        return;
    // The old menu must be undressed while m_menu still points to it.
    if (m_menu)
        Dress(m_menu, false);
    m_menu = Value;
    if (m_menu)
        Dress(m_menu, true);
}

void TImageMenu::SetImages(TImageList *Value)
{
    if (m_images)
        disconnect(m_images, nullptr, this, nullptr);
    m_images = Value;
    if (Value)
        connect(Value, &TImageList::Changed, this, &TImageMenu::Redress);
    Redress();
}

void TImageMenu::SetDisabledImages(TImageList *Value)
{
    if (m_disabledImages)
        disconnect(m_disabledImages, nullptr, this, nullptr);
    m_disabledImages = Value;
    if (Value)
        connect(Value, &TImageList::Changed, this, &TImageMenu::Redress);
    Redress();
}

void TImageMenu::SetFontName(const QString &Value)
{
    if (m_fontName != Value) {
        m_fontName = Value;
        Redress();
    }
}

bool TImageMenu::eventFilter(QObject *Watched, QEvent *Event)
{
    // An item added to a served menu is dressed like the others.
    if (!m_dressing && Event->type() == QEvent::ActionAdded) {
        // Keeps the filter from answering events that the dressing itself sets off.
        m_dressing = true;
        DressItem(static_cast<QActionEvent *>(Event)->action(), true);
        m_dressing = false;
    }
    // The event is passed on, so the menu still handles its new action.
    return QObject::eventFilter(Watched, Event);
}
