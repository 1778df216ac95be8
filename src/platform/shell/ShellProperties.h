#pragma once

// The properties of shell items: a small read-only dialog with the items'
// icon, name, type, place, size, modification time, a link's target and
// whether they are hidden or read-only.

#include "platform/shell/ShellNamespace.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::shell {

class TShellPropertiesDlg : public QDialog
{
    Q_OBJECT

public:
    // The properties of Items (relative lists) of Folder; with no items, of
    // Folder itself.
    TShellPropertiesDlg(const ShellFolder &Folder, const QList<ItemIdList> &Items, QWidget *Parent = nullptr);

    QLabel *IconLabel = nullptr;
    QLineEdit *NameEdit = nullptr;
    QLabel *TypeValue = nullptr;
    QLabel *LocationValue = nullptr;
    QLabel *SizeValue = nullptr;
    QLabel *ModifiedValue = nullptr;
    QLabel *LinkLabel = nullptr;
    QLabel *LinkValue = nullptr;
    QCheckBox *ReadOnlyCheck = nullptr;
    QCheckBox *HiddenCheck = nullptr;
    QPushButton *CloseBtn = nullptr;
};

// Shows the dialog modally (through platform::ShowModal).
void ShowShellProperties(QWidget *Owner, const ShellFolder &Folder, const QList<ItemIdList> &Items);

// "1.5 KiB (1,536 bytes)".
QString SizeWithBytes(qint64 Bytes);

} // namespace platform::shell
