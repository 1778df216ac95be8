#pragma once

#include <QString>
#include <QStringView>

// Characters the editor cannot hold as themselves, and their stand-ins.
//
// The editor's text document takes three characters for its own structure:
// U+2029 (PARAGRAPH SEPARATOR) for a line break, U+FDD0 and U+FDD1 for the
// bounds of its frames. A document whose text holds them keeps each one as a
// stand-in while it is in the editor: a noncharacter that the document's
// text does not use (U+FDD2, U+FDD3 and U+FDD4 when they are free, else the
// next free ones of U+FDD5..U+FDEF, U+FFFE and U+FFFF), chosen when the
// document is read, and kept with it.
//
// Text crosses into the editor with ToEditor and out of it with FromEditor,
// with the document's stand-ins, at these places only:
//   - reading and writing the document's file (DecodeDocument and
//     EncodeDocument of DocumentFile.h, and so the preview pages too);
//   - the clipboard (copy, cut and paste) and the import of a file.
// A stand-in character that arrives there from outside is taken for the
// character it stands for. Text dragged in from another program does not
// pass here: there the three characters are line breaks.
namespace platform {

struct StandIns
{
    // The stand-ins of U+2029, U+FDD0 and U+FDD1, in that order.
    char16_t of[3] = {0xFDD2, 0xFDD3, 0xFDD4};

    bool operator==(const StandIns &) const = default;
};

// Whether C is one of the three characters the editor cannot hold.
bool NeedsStandIn(QChar C);

// Stand-ins that Text does not use.
StandIns ChooseStandIns(QStringView Text);

// Text with the three characters replaced by their stand-ins, and back.
QString ToEditor(QString Text, const StandIns &S);
QString FromEditor(QString Text, const StandIns &S);

} // namespace platform
