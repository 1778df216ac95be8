#pragma once

// Fields that show a value read from the page. A field's limit is for what
// the user types: a value read from the page goes in whole (the limit
// widens to it), so that a field left alone gives back what the page holds
// and one edited starts from all of it.

#include <QString>

class QComboBox;
class QLineEdit;

namespace platform {

void SetFieldText(QLineEdit *Field, const QString &Text);
// The edit text of an editable combo box.
void SetFieldText(QComboBox *Field, const QString &Text);

} // namespace platform
