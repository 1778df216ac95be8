/*
 * Shows the properties of one or more shell items in a modal dialog that changes nothing on disk.
 * The constructor first settles which items are meant, then gathers their facts in one loop:
 * names, attributes and paths come from ShellFolder, sizes and times from stat. Only after that
 * does it build the controls, since the results decide which rows appear. The values are a
 * snapshot and are not refreshed while the dialog is open. ShowShellProperties is the entry point
 * that creates the dialog and runs it.
 */
#include "platform/shell/ShellProperties.h"

#include "controls/ImageList.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/shell/ShellFileOps.h"
#include "platform/shell/ShellIcons.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::shell {

QString SizeWithBytes(qint64 Bytes)
{
    QLocale locale;
    // Some locales, the C locale among them, leave out group separators by default; clearing the
    // option makes 1536 read "1,536" in an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QObject::tr("%1 (%2 bytes)").arg(locale.formattedDataSize(Bytes), locale.toString(Bytes));
}

TShellPropertiesDlg::TShellPropertiesDlg(const ShellFolder &Folder, const QList<ItemIdList> &Items, QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("ShellPropertiesDlg"));
    ShellFolder folder = Folder;
    QList<ItemIdList> items = Items;
    // No items means the folder itself. It is described as an item of its parent, so that it goes
    // through the same loop as any other. The desktop has no parent and keeps the empty list, as
    // does a folder whose parent cannot be bound.
    if (items.isEmpty() && !Folder.IsDesktop()) {
        ShellFolder parent;
        if (ShellFolder::Bind(Folder.IdList().parent(), parent)) {
            folder = parent;
            items = {Folder.IdList().last()};
        }
    }

    // What the items are.
    QString name;
    QString type;
    qint64 size = 0;
    bool anySize = false;
    QString modified;
    QString linkTarget;
    // Both start as true and are narrowed by each item, so a box is ticked only if all items have
    // the attribute. Without items they start as false.
    bool readOnly = !items.isEmpty();
    bool hidden = !items.isEmpty();
    int icon = -1;
    if (items.isEmpty()) {
        folder.GetDisplayNameOf(ItemIdList::Desktop(), SHGDN_NORMAL, name);
        type = QObject::tr("System Folder");
        icon = ItemIconIndex(ItemIdList::Desktop(), SHGFI_LARGEICON);
    }
    QStringList types;
    for (const ItemIdList &item : items) {
        // An item that cannot be resolved gives 0 here and is then described as a system folder.
        const quint32 a = folder.Attributes(item, SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_LINK | SFGAO_GHOSTED
                                                      | SFGAO_READONLY);
        QString itemName;
        folder.GetDisplayNameOf(item, SHGDN_INFOLDER, itemName);
        const QByteArray path = folder.ItemPath(item);
        QString itemType;
        if (!(a & SFGAO_FILESYSTEM) || path.isEmpty()) {
            itemType = QObject::tr("System Folder");
        } else {
            ItemInfo info;
            DecodeItem(item.itemData(item.count() - 1), info);
            itemType = info.Kind == ItemVolume ? QObject::tr("Volume") : TypeName(NameOfPath(path), a & SFGAO_FOLDER);
        }
        if (!types.contains(itemType))
            types << itemType;
        struct stat st;
        // stat follows links, so size and date are those of the target, and a link without a
        // target adds neither. Folders add nothing to the total; their contents are not counted.
        if (!path.isEmpty() && ::stat(path.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                size += qint64(st.st_size);
                anySize = true;
            }
            modified = QLocale().toString(QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000), QLocale::LongFormat);
        }
        if ((a & SFGAO_LINK) && !path.isEmpty()) {
            // readlink adds no terminating zero, so the text is cut to the returned length. A
            // result that fills the buffer may be incomplete and is dropped.
            QByteArray target(4096, '\0');
            const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
            if (n > 0 && n < target.size())
                linkTarget = DisplayFileName(DecodeFileName(target.left(n)));
        }
        readOnly = readOnly && (a & SFGAO_READONLY);
        hidden = hidden && (a & SFGAO_GHOSTED);
        name = itemName;
        // The first item that yields an icon stands for the whole selection.
        if (icon < 0)
            icon = ItemIconIndex(folder.IdList() + item, SHGFI_LARGEICON);
    }
    // At this point the three texts come from single items of the loop and would mislead for a
    // group, so the name becomes a count and the others are cleared.
    if (items.size() > 1) {
        name = QObject::tr("%1 items").arg(items.size());
        modified.clear();
        linkTarget.clear();
    }
    if (!types.isEmpty())
        type = types.size() == 1 ? types.first() : QObject::tr("Multiple types");
    // Where the items lie: the folder of their own path, else the name of
    // the folder that shows them (Computer lies on the desktop).
    QString location;
    // The items all come from one folder, so the path of the first is enough.
    const QByteArray firstPath = items.isEmpty() ? folder.PathBytes() : folder.ItemPath(items.first());
    if (!firstPath.isEmpty())
        location = DisplayFileName(DecodeFileName(FolderOfPath(firstPath)));
    else
        folder.GetDisplayNameOf(ItemIdList::Desktop(), SHGDN_NORMAL, location);

    setWindowTitle(QObject::tr("%1 Properties").arg(name));

    IconLabel = MakeControl<QLabel>(this, "IconLabel");
    if (icon >= 0) {
        // The last argument of Draw is 1 only for a single item whose link target was read, as
        // linkTarget is empty for a group. The painter is ended before the pixmap is handed to the
        // label.
        QPixmap picture(32, 32);
        picture.fill(Qt::transparent);
        QPainter g(&picture);
        SystemImageList(false)->Draw(&g, 0, 0, icon, !linkTarget.isEmpty() ? 1 : -1);
        g.end();
        IconLabel->setPixmap(picture);
    }
    IconLabel->setFixedSize(36, 36);
    NameEdit = MakeControl<QLineEdit>(this, "NameEdit");
    NameEdit->setText(name);
    NameEdit->setReadOnly(true);
    auto *top = new QHBoxLayout;
    top->addWidget(IconLabel);
    top->addWidget(NameEdit, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // Makes a value label whose text can be selected and copied with the mouse and which wraps
    // long paths.
    auto value = [this](const char *Name, const QString &Text) {
        auto *l = MakeControl<QLabel>(this, Name);
        l->setText(Text);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setWordWrap(true);
        return l;
    };
    TypeValue = value("TypeValue", type);
    LocationValue = value("LocationValue", location);
    SizeValue = value("SizeValue", anySize ? SizeWithBytes(size) : QString());
    ModifiedValue = value("ModifiedValue", modified);
    LinkValue = value("LinkValue", linkTarget);
    auto *form = new QFormLayout;
    form->addRow(QObject::tr("Type:"), TypeValue);
    form->addRow(QObject::tr("Location:"), LocationValue);
    // Controls without a row still belong to the dialog and would show up outside the layout, so
    // they are hidden. A size of 0 keeps its row, because anySize and not the sum decides.
    if (anySize)
        form->addRow(QObject::tr("Size:"), SizeValue);
    else
        SizeValue->hide();
    if (!modified.isEmpty())
        form->addRow(QObject::tr("Modified:"), ModifiedValue);
    else
        ModifiedValue->hide();
    if (!linkTarget.isEmpty()) {
        LinkLabel = new QLabel(QObject::tr("Link to:"), this);
        form->addRow(LinkLabel, LinkValue);
    } else {
        LinkValue->hide();
    }

    ReadOnlyCheck = MakeControl<QCheckBox>(this, "ReadOnlyCheck");
    ReadOnlyCheck->setText(QObject::tr("&Read-only"));
    ReadOnlyCheck->setChecked(readOnly);
    // Both boxes are disabled because they only report; no code here writes attributes back.
    ReadOnlyCheck->setEnabled(false);
    HiddenCheck = MakeControl<QCheckBox>(this, "HiddenCheck");
    HiddenCheck->setText(QObject::tr("&Hidden"));
    HiddenCheck->setChecked(hidden);
    HiddenCheck->setEnabled(false);
    auto *attributes = new QHBoxLayout;
    attributes->addWidget(ReadOnlyCheck);
    attributes->addWidget(HiddenCheck);
    attributes->addStretch(1);
    form->addRow(QObject::tr("Attributes:"), attributes);

    CloseBtn = MakeControl<QPushButton>(this, "CloseBtn");
    CloseBtn->setText(QObject::tr("Close"));
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ButtonRow({CloseBtn}));
    setMinimumWidth(360);
}

// Blocks until the dialog is closed. The dialog lives on the stack, so it is gone when this
// returns and no pointer to it may be kept.
void ShowShellProperties(QWidget *Owner, const ShellFolder &Folder, const QList<ItemIdList> &Items)
{
    TShellPropertiesDlg dialog(Folder, Items, Owner);
    ShowModal(&dialog);
}

} // namespace platform::shell
