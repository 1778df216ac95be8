/*
 * Bounds a size box by its percent check box; a text of 250 becomes 100 before the range narrows
 * to 0 to 100.
 */
#include "dialogs/structure/SizeEdits.h"

#include "platform/FormParts.h"

#include <QCheckBox>

void PercentRule(platform::TUpDownEdit *Edit, QCheckBox *Percent)
{
    if (Percent->isChecked()) {
        if (Edit->Text().toInt() > 100)
            Edit->SetText(QStringLiteral("100"));
        Edit->SetRange(0, 100);
        Edit->SetMaxLength(3);
    } else {
        Edit->SetRange(0, 9999);
        Edit->SetMaxLength(4);
    }
}
