// The editor helpers shared with the dialogs: caret and selection of the
// active document, searches in its text, the copy of the tag under edit,
// combo histories, paths for the page, colours in HTML notation and plain
// identifiers.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/MarkupKeys.h"
#include "platform/CharClass.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cctype>

using namespace platform;

namespace {

// Upper case character by character, so that positions stay where they are.
QString Upper(const QString &S)
{
    QString r = S;
    for (QChar &c : r)
        c = c.toUpper();
    return r;
}

// The folder part of a path, with its last separator, as the old
// platform's ExtractFilePath gave it; empty for a bare name. Only "/"
// separates folders: a backslash is part of a name.
QString FolderPart(const QString &Path)
{
    const qsizetype i = Path.lastIndexOf(u'/');
    if (i >= 0)
        return Path.left(i + 1);
    if (Path.size() >= 2 && Path.at(1) == u':' && Path.at(0).isLetter())
        return Path.left(2);
    return QString();
}

QString NamePart(const QString &Path) { return Path.mid(FolderPart(Path).size()); }

// The root a folder (with "/" separators) lies under: "X:" for a drive
// letter, "/" for the one tree of this platform; empty for anything else
// (a network path, a relative one), which the path rules leave alone.
QString RootOf(const QString &Folder)
{
    if (Folder.size() >= 3 && Folder.at(0).unicode() < 128 && Folder.at(0).isLetter() && Folder.at(1) == u':'
        && Folder.at(2) == u'/')
        return Folder.left(2);
#ifndef Q_OS_WIN
    if (Folder.startsWith(u'/') && !Folder.startsWith(QLatin1String("//")))
        return QStringLiteral("/");
#endif
    return QString();
}

// The root's part of the drive comparison: the drive letter, or nothing on
// the one tree.
QString DriveOf(const QString &Root) { return Root == QLatin1String("/") ? QString() : Root; }

// The first match of a markup key that starts on Line, as a 1-based
// position; 0 when none starts there. Starts holds every match's start.
int MarkupKeyOnLine(TRichEdit *Memo, const QList<qsizetype> &Starts, int Line)
{
    const qsizetype from = Memo->LineIndex(Line);
    const qsizetype to = Line + 1 < Memo->LineCount() ? Memo->LineIndex(Line + 1) : Memo->TextLength() + 1;
    const auto it = std::lower_bound(Starts.begin(), Starts.end(), from);
    return it != Starts.end() && *it < to ? int(*it) + 1 : 0;
}

} // namespace

// ----- Caret and selection -----------------------------------------------------------------

int TMainForm::GetEditorSelStart() { return ActiveMDIChild()->Memo1->SelStart(); }
void TMainForm::SetEditorSelStart(int Value) { ActiveMDIChild()->Memo1->SetSelStart(Value); }
int TMainForm::GetEditorSelLength() { return ActiveMDIChild()->Memo1->SelLength(); }
void TMainForm::SetEditorSelLength(int Value) { ActiveMDIChild()->Memo1->SetSelLength(Value); }
QString TMainForm::GetEditorSelText() { return ActiveMDIChild()->Memo1->SelText(); }

bool TMainForm::LineBreakAfterSelection()
{
    const TRichEdit *memo = ActiveMDIChild()->Memo1;
    const int end = memo->SelStart() + memo->SelLength();
    return memo->TextRange(end, end + 2) == QLatin1String("\r\n");
}
QString TMainForm::GetDocumentFileName() { return ActiveMDIChild()->Caption(); }

// ----- Searches ---------------------------------------------------------------------------------

// Keys of markup ("<TITLE>", "</HEAD>", "<META NAME=...") are found however
// the page breaks its tags over lines (app::FindMarkupKey); other texts as
// they stand.

bool TMainForm::DocumentContains(const QString &Text)
{
    TRichEdit *memo = ActiveMDIChild()->Memo1;
    if (app::IsMarkupKey(Text))
        return app::FindMarkupKey(memo->Text(), Text).found();
    return memo->FindText(Text, 0, GetEditorTextLength(), 0) >= 0;
}

void TMainForm::MoveCaretToText(const QString &Text, bool AtStart)
{
    TRichEdit *memo = ActiveMDIChild()->Memo1;
    if (app::IsMarkupKey(Text)) {
        const app::MarkupMatch m = app::FindMarkupKey(memo->Text(), Text);
        if (m.found())
            memo->SetSelStart(int(AtStart ? m.at : m.end()));
        return;
    }
    const int count = memo->LineCount();
    for (int i = 0; i < count; ++i) {
        const qsizetype p = Upper(memo->Line(i)).indexOf(Text);
        if (p >= 0) {
            memo->SetSelStart(memo->LineIndex(i) + int(p) + (AtStart ? 0 : int(Text.size())));
            return;
        }
    }
}

int TMainForm::FindTextBefore(const QString &Text)
{
    TRichEdit *memo = ActiveMDIChild()->Memo1;
    const int caret = memo->SelStart();
    const int caretLine = memo->LineFromChar(caret);
    if (app::IsMarkupKey(Text)) {
        const QList<qsizetype> starts = app::MarkupKeyStarts(memo->Text(), Text);
        for (int i = caretLine; i >= 0 && !starts.isEmpty(); --i) {
            const int at = MarkupKeyOnLine(memo, starts, i);
            if (at > 0 && (i != caretLine || at < caret))
                return at;
        }
        return 0;
    }
    const QString t = Upper(Text);
    for (int i = caretLine; i >= 0; --i) {
        const qsizetype p = Upper(memo->Line(i)).indexOf(t);
        if (p < 0)
            continue;
        const int at = memo->LineIndex(i) + int(p) + 1;
        if (i != caretLine || at < caret)
            return at;
    }
    return 0;
}

int TMainForm::FindTextAfter(const QString &Text)
{
    TRichEdit *memo = ActiveMDIChild()->Memo1;
    const int caret = memo->SelStart();
    const int caretLine = memo->LineFromChar(caret);
    const int count = memo->LineCount();
    if (app::IsMarkupKey(Text)) {
        const QList<qsizetype> starts = app::MarkupKeyStarts(memo->Text(), Text);
        for (int i = caretLine; i < count && !starts.isEmpty(); ++i) {
            const int at = MarkupKeyOnLine(memo, starts, i);
            if (at > 0 && (i != caretLine || at > caret))
                return at;
        }
        return 0;
    }
    const QString t = Upper(Text);
    for (int i = caretLine; i < count; ++i) {
        const qsizetype p = Upper(memo->Line(i)).indexOf(t);
        if (p < 0)
            continue;
        const int at = memo->LineIndex(i) + int(p) + 1;
        if (i != caretLine || at > caret)
            return at;
    }
    return 0;
}

bool TMainForm::SelectBetween(const QString &BeginText, const QString &EndText, bool Inclusive)
{
    TRichEdit *memo = ActiveMDIChild()->Memo1;
    const QString text = memo->Text();
    const app::MarkupMatch b = app::FindMarkupKey(text, BeginText);
    if (!b.found())
        return false;
    const app::MarkupMatch e = app::FindMarkupKey(text, EndText, b.at);
    if (!e.found())
        return false;
    if (Inclusive)
        memo->SetSel(int(b.at), int(e.end() - b.at));
    else
        memo->SetSel(int(b.end()), int(e.at - b.end()));
    return true;
}

QString TMainForm::GetTextBetween(const QString &BeginText, const QString &EndText)
{
    TRichEdit *memo = ActiveMDIChild()->Memo1;
    const int count = memo->LineCount();
    for (int i = 0; i < count; ++i) {
        const QString line = memo->Line(i);
        const qsizetype p = line.indexOf(BeginText, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        const QString rest = line.mid(p);
        const qsizetype q = rest.indexOf(EndText, 0, Qt::CaseInsensitive);
        if (q >= 0)
            return rest.left(q + EndText.size());
        if (rest.indexOf(u'<', 1) >= 0)
            return QString();
        for (int j = i + 1; j < count; ++j) {
            const QString lj = memo->Line(j);
            const qsizetype qj = lj.indexOf(EndText, 0, Qt::CaseInsensitive);
            if (qj < 0)
                continue;
            QString result = rest;
            for (int k = i + 1; k < j; ++k)
                result += u' ' + memo->Line(k);
            return result + lj.left(qj + EndText.size());
        }
    }
    return QString();
}

// ----- The copy of the tag under edit -----------------------------------------------------------

bool TMainForm::RemoveFromSelectedText(const QString &BeginText, const QString &EndText, bool Inclusive)
{
    const qsizetype p1 = SelectedText.indexOf(BeginText);
    if (p1 < 0 || BeginText.isEmpty())
        return false;
    const qsizetype p2 = SelectedText.indexOf(EndText, p1);
    if (p2 < 0)
        return false;
    if (Inclusive) {
        SelectedText.remove(p1, p2 + EndText.size() - p1);
    } else {
        const qsizetype from = p1 + BeginText.size();
        if (p2 > from)
            SelectedText.remove(from, p2 - from);
    }
    return true;
}

// ----- Small text operations -----------------------------------------------------------------

QString TMainForm::RemoveBlanksOutsideQuotes(const QString &S)
{
    QString r;
    r.reserve(S.size());
    bool quoted = false;
    for (QChar c : S) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u' ' && !quoted)
            continue;
        r += c;
    }
    return r;
}

void TMainForm::ReplaceSelection(const QString &Text)
{
    if (ActiveMDIChild()->Memo1->SelLength() > 0)
        InsertTagAroundSelection(Text, QString(), 12, true, true);
}

void TMainForm::AddToComboHistory(QComboBox *Combo)
{
    const QString text = Combo->currentText();
    if (text.isEmpty())
        return;
    Combo->setCurrentIndex(-1);
    Combo->setEditText(text);
    if (Combo->count() > 0) {
        const int same = Combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (same >= 0)
            Combo->removeItem(same);
        if (Combo->count() == 8)
            Combo->removeItem(7);
        Combo->insertItem(0, text);
    } else {
        Combo->addItem(text);
    }
    Combo->setCurrentIndex(-1);
    Combo->setEditText(text);
}

// ----- Paths for the page ---------------------------------------------------------------------

namespace {

enum class Untitled { Titled, No, Cancelled, Attempted };

// The untitled-document step of the path helpers: ask to save first, and
// save through the file dialog when the answer is Yes.
Untitled AskToSaveUntitled(TMainForm *F, TMDIChild *Child)
{
    if (!FolderPart(Child->Caption()).isEmpty())
        return Untitled::Titled;
    if (MessageBox(LoadStr(14) + u' ' + LoadStr(21), LoadStr(5000), MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return Untitled::No;
    F->FileDialogMode = 3;
    QString name;
    if (!F->ExecuteFileDialog(3, LoadStr(923), name))
        return Untitled::Cancelled;
    if (F->SaveActiveDocument(true, name)) {
        Child->SetCaption(name);
        F->AddRecentFile(name);
        F->SetActiveTabCaption(NamePart(name));
    }
    return Untitled::Attempted;
}

} // namespace

QString TMainForm::CopyFileToDocumentFolder(const QString &Source)
{
    TMDIChild *child = ActiveMDIChild();
    if (AskToSaveUntitled(this, child) == Untitled::Cancelled)
        return QString();
    const QString document = child->Caption();
    if (FolderPart(document).isEmpty()) {
        MessageBox(LoadStr(14), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return QString();
    }
    const QString name = NamePart(Source);
    QString result = name;
    if (FolderPart(Source) != FolderPart(document)) {
        // Written whole or not at all: a failed copy leaves a file of that
        // name in the document's folder as it was.
        QFile in(Source);
        QSaveFile out(FolderPart(document) + name);
        bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
        while (ok && !in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        }
        ok = ok && out.commit();
        if (!ok) {
            MessageBox(LoadStr(105) + name + u']', LoadStr(5000), MB_OK | MB_ICONERROR);
            result.clear();
        }
    }
    EnterDocumentFolder();
    return result;
}

QString TMainForm::MakeRelativePath(const QString &Path)
{
    TMDIChild *child = ActiveMDIChild();
    if (AskToSaveUntitled(this, child) == Untitled::No)
        return QString();
    // 1.
    const QString f = FolderPart(Path);
    // 2.
    if (f.size() <= 2 && f != QLatin1String("/")) {
        EnterDocumentFolder();
        return QString();
    }
    // 3. Paths outside the drives and the tree (network paths) stay as they are.
    const QString root = RootOf(f);
    if (root.isEmpty())
        return Path;
    // 4.
    QString d = FolderPart(child->Caption());
    if (d.isEmpty())
        return QString();
    // 5. A file on another drive is refused; this platform's one tree has no
    // drives, so nothing under "/" is refused for that.
    if (DriveOf(root) != DriveOf(RootOf(d))) {
        MessageBox(LoadStr(85), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return QString();
    }
    // 6. One "../" for each level up from the document's folder, until that
    // folder is where the file's folder begins.
    const int rootLength = int(RootOf(d).size());
    QString result;
    while (!d.isEmpty() && !f.startsWith(d)) {
        result += QLatin1String("../");
        const qsizetype cut = d.lastIndexOf(u'/', d.size() - 2);
        d = cut >= rootLength ? d.left(cut + 1) : d.left(rootLength);
    }
    // 7.
    result += f.mid(d.size()) + NamePart(Path);
    // 8.
    EnterDocumentFolder();
    return result;
}

// ----- Colours -----------------------------------------------------------------------------------

QString TMainForm::ColorToHtml(const TColor &Color)
{
    const QColor c = Color.toRgb();
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

TColor TMainForm::HtmlToColor(const QString &S)
{
    const int at = S.size() == 7 ? 1 : 0;
    const QString r = S.mid(at, 2);
    const QString g = S.mid(at + 2, 2);
    const QString b = S.mid(at + 4, 2);
    // "$" + blue + green + red read as one hexadecimal number: a TColor.
    const QString digits = (b + g + r).left(6);
    bool ok = !digits.isEmpty();
    for (QChar c : digits)
        ok = ok && c.unicode() < 128 && isxdigit(c.unicode());
    const uint v = ok ? digits.toUInt(nullptr, 16) : 0;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// ----- Plain names ---------------------------------------------------------------------------

QString TMainForm::MakePlainName(const QString &S)
{
    QString r;
    r.reserve(S.size());
    for (QChar ch : S) {
        const char16_t c = ch.unicode();
        const char *out = nullptr;
        if (c >= 192 && c <= 198) out = "A";
        else if (c == 199) out = "C";
        else if (c >= 200 && c <= 203) out = "E";
        else if (c >= 204 && c <= 207) out = "I";
        else if (c == 208) out = "D";
        else if (c == 209) out = "N";
        else if ((c >= 210 && c <= 214) || c == 216) out = "O";
        else if (c >= 217 && c <= 220) out = "U";
        else if (c == 221) out = "Y";
        else if (c == 222) out = "D";
        else if (c == 223) out = "b";
        else if (c >= 224 && c <= 230) out = "a";
        else if (c == 231) out = "c";
        else if ((c >= 232 && c <= 235) || c == 240) out = "e";
        else if (c >= 236 && c <= 239) out = "i";
        else if (c == 241) out = "n";
        else if ((c >= 242 && c <= 246) || c == 248) out = "o";
        else if (c >= 249 && c <= 252) out = "u";
        else if (c == 253 || c == 255) out = "y";
        else if (c == 254) out = "b";
        if (out)
            r += QLatin1String(out);
        else if (c == u'_' || IsLetterOrDigit(ch))
            r += ch;
    }
    return r;
}
