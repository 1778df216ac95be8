/*
 * Puts text into a line edit or an editable combo box, raising the field's maximum length first
 * because QLineEdit cuts text that exceeds it.
 */
#include "platform/FieldText.h"

#include <QComboBox>
#include <QLineEdit>

namespace platform {

namespace {

void Widen(QLineEdit *Field, const QString &Text)
{
    // A combo box that is not editable has no line edit, so Field can be null.
    if (Field && Text.size() > Field->maxLength())
        Field->setMaxLength(int(Text.size()));
}

} // namespace

void SetFieldText(QLineEdit *Field, const QString &Text)
{
    Widen(Field, Text);
    Field->setText(Text);
}

void SetFieldText(QComboBox *Field, const QString &Text)
{
    Widen(Field->lineEdit(), Text);
    Field->setEditText(Text);
}

} // namespace platform
