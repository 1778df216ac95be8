#pragma once

// The width and height edits of the table and cell dialogs, each paired
// with a "%" check box.

class QCheckBox;
namespace platform {
class TUpDownEdit;
}

// Bounds the edit by its check box: 0 to 100 (three digits, a larger value
// brought down to 100) in percent, else 0 to 9999 (four digits).
void PercentRule(platform::TUpDownEdit *Edit, QCheckBox *Percent);
