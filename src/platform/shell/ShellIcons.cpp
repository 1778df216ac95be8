/*
 * Turns a shell item into an index that serves two image lists, one of 16 and one of 32 pixels.
 * ItemIconIndex picks a text key and a maker function for the item's kind; IconIndexFor looks the
 * key up and runs the maker only on a miss, adding the picture to both lists. The lists and the
 * key table are one shared static, set up on first use with the two overlay pictures, so the
 * application object must exist by then. A picture added to one list must be added to the other as
 * well, or the indexes drift apart.
 */
#include "platform/shell/ShellIcons.h"

#include "controls/ImageList.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/shell/ShellNamespaceInternal.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <functional>

namespace platform::shell {

namespace {
// The overlay pictures, drawn in the lower left corner of a Size square.
QPixmap SharedHandPicture(int Size)
{
    QPixmap p(Size, Size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The coordinates are written for a 16-unit square and scaled: at Size 32, u is 2 and the
    // point (4, 11) lands on (8, 22).
    const qreal u = Size / 16.0;
    // A hand held out flat under the icon: the palm and a cuff.
    QPainterPath hand;
    hand.moveTo(1 * u, 15 * u);
    hand.lineTo(1 * u, 12 * u);
    hand.lineTo(4 * u, 11 * u);
    hand.lineTo(11 * u, 11 * u);
    hand.quadTo(13 * u, 11 * u, 12.5 * u, 12.5 * u);
    hand.lineTo(8 * u, 13 * u);
    hand.lineTo(13 * u, 13 * u);
    hand.quadTo(15 * u, 13.5 * u, 13 * u, 15 * u);
    hand.closeSubpath();
    // The outline never gets thinner than one pixel: at 16 the computed 0.8 becomes 1, at 32 it is
    // 1.6.
    g.setPen(QPen(Qt::black, qMax(1.0, u * 0.8)));
    g.setBrush(QColor(0xFF, 0xE0, 0xB0));
    g.drawPath(hand);
    g.setBrush(QColor(0x30, 0x50, 0xC0));
    g.drawRect(QRectF(0.5 * u, 11.5 * u, 2 * u, 4 * u));
    return p;
}

QPixmap ShortcutArrowPicture(int Size)
{
    QPixmap p(Size, Size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    // The arrow box does not scale evenly: it takes 8 of 16 pixels but only 14 of 32, where its
    // top is at 18.
    const int box = Size <= 16 ? 8 : 14;
    const QRect r(0, Size - box, box, box);
    g.fillRect(r, Qt::white);
    g.setPen(Qt::black);
    // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height; the
    // smaller rectangle keeps the frame inside the box.
    g.drawRect(r.adjusted(0, 0, -1, -1));
    g.setRenderHint(QPainter::Antialiasing);
    // A bent arrow from the lower left up to the upper right.
    const qreal m = box / 8.0;
    QPainterPath arrow;
    arrow.moveTo(r.left() + 2 * m, r.bottom() - 1 * m);
    arrow.quadTo(r.left() + 2 * m, r.top() + 3 * m, r.left() + 5 * m, r.top() + 3 * m);
    g.setPen(QPen(Qt::black, qMax(1.0, m)));
    g.setBrush(Qt::NoBrush);
    g.drawPath(arrow);
    QPolygonF head;
    head << QPointF(r.left() + 4.5 * m, r.top() + 1.2 * m) << QPointF(r.left() + 7 * m, r.top() + 3 * m)
         << QPointF(r.left() + 4.5 * m, r.top() + 4.8 * m);
    g.setBrush(Qt::black);
    g.drawPolygon(head);
    return p;
}

// The two lists hold the same icons at the same indexes, so an item's index
// serves in either size.
struct IconLists
{
    TImageList *Small = nullptr;
    TImageList *Large = nullptr;
    QHash<QString, int> Index; // icon key -> picture
};

IconLists &Icons()
{
    static IconLists lists;
    if (!lists.Small) {
        lists.Small = new TImageList(16, 16, qApp);
        lists.Large = new TImageList(32, 32, qApp);
        for (TImageList *l : {lists.Small, lists.Large}) {
            // The overlays are ordinary list entries too; adding them to both lists in the same
            // order keeps later indexes equal.
            l->SetOverlayImage(l->Add(SharedHandPicture(l->Width())), 0);
            l->SetOverlayImage(l->Add(ShortcutArrowPicture(l->Width())), 1);
        }
    }
    return lists;
}

// Tries the theme's icon Name, then Generic unless it is empty, and last the icon provider's
// picture for Fallback.
QIcon ThemeIcon(const QString &Name, const QString &Generic, QFileIconProvider::IconType Fallback)
{
    QIcon icon = QIcon::fromTheme(Name);
    if (icon.isNull() && !Generic.isEmpty())
        icon = QIcon::fromTheme(Generic);
    if (icon.isNull()) {
        static QFileIconProvider provider;
        icon = provider.icon(Fallback);
    }
    return icon;
}

// Make is called only when Key is new, so all callers using one key must mean the same picture.
int IconIndexFor(const QString &Key, const std::function<QIcon()> &Make)
{
    IconLists &l = Icons();
    const auto it = l.Index.constFind(Key);
    if (it != l.Index.constEnd())
        return it.value();
    const QIcon icon = Make();
    // A theme without the larger size gives a smaller picture: scaled up.
    auto picture = [&icon](int Size) {
        const QPixmap p = icon.pixmap(Size, Size);
        // pixmap may return less than was asked for, say 22 pixels for 32, which is then enlarged.
        // A null picture is passed on as it is.
        return p.width() < Size && !p.isNull() ? p.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation) : p;
    };
    const int index = l.Small->Add(picture(16));
    l.Large->Add(picture(32));
    l.Index.insert(Key, index);
    return index;
}
} // namespace

TImageList *SystemImageList(bool Small)
{
    return Small ? Icons().Small : Icons().Large;
}

int ItemIconIndex(const ItemIdList &Absolute, quint32 Flags)
{
    const bool open = Flags & SHGFI_OPENICON;
    // The empty list stands for the desktop and is answered before any lookup.
    if (Absolute.isEmpty()) {
        return IconIndexFor(QStringLiteral("user-desktop"), [] {
            return ThemeIcon(QStringLiteral("user-desktop"), QString(), QFileIconProvider::Desktop);
        });
    }
    QByteArray path;
    ItemInfo info;
    // An item that cannot be resolved has no picture: -1 instead of an index.
    if (!ResolveIdList(Absolute, path, &info))
        return -1;
    switch (info.Kind) {
    case ItemComputer:
        return IconIndexFor(QStringLiteral("computer"), [] {
            return ThemeIcon(QStringLiteral("computer"), QString(), QFileIconProvider::Computer);
        });
    case ItemHome:
        return IconIndexFor(QStringLiteral("user-home"), [] {
            return ThemeIcon(QStringLiteral("user-home"), QStringLiteral("folder"), QFileIconProvider::Folder);
        });
    case ItemVolume: {
        const VolumeInfo v = VolumeOf(info.Name);
        // Removable is tested first, so it wins for a volume that is both. The name is also the
        // key, so volumes of one sort share a picture.
        const QString name = v.Removable  ? QStringLiteral("drive-removable-media")
                             : v.Network ? QStringLiteral("folder-remote")
                                         : QStringLiteral("drive-harddisk");
        return IconIndexFor(name, [name] {
            return ThemeIcon(name, QStringLiteral("drive-harddisk"), QFileIconProvider::Drive);
        });
    }
    default:
        break;
    }
    if (info.IsFolder()) {
        if (open) {
            return IconIndexFor(QStringLiteral("folder-open"), [] {
                // The icon provider has no type for an open folder, so the fallback comes from the
                // style.
                QIcon icon = QIcon::fromTheme(QStringLiteral("folder-open"));
                return icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon) : icon;
            });
        }
        return IconIndexFor(QStringLiteral("folder"), [] {
            return ThemeIcon(QStringLiteral("folder"), QString(), QFileIconProvider::Folder);
        });
    }
    static QMimeDatabase db;
    // Only the name is matched; the file's content is not read.
    const QMimeType mime = db.mimeTypeForFile(DecodeFileName(info.Name), QMimeDatabase::MatchExtension);
    // Files of one type share an entry: "a.png" and "b.png" both use "mime:image/png". The prefix
    // keeps these keys apart from the icon names used above.
    return IconIndexFor(QStringLiteral("mime:") + mime.name(), [mime] {
        return ThemeIcon(mime.iconName(), mime.genericIconName(), QFileIconProvider::File);
    });
}

} // namespace platform::shell
