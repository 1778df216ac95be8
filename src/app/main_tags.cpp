// The tag commands that need no element dialog: fixed markup around the
// selection or at the caret, font sizes and colours, the quick image and
// link, the page's title and META headers, and named anchors at lines.

#include "app/main.h"

#include "files/FileMan.h"

#include "app/Childwin.h"
#include "app/CommandSender.h"
#include "app/MarkupKeys.h"
#include "app/TagCommands.h"
#include "dialogs/page/Etiquet.h"
#include "platform/Dialogs.h"
#include "platform/UpdateLock.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <memory>

using namespace platform;

namespace {

const QString Dq = QStringLiteral("\"");

// One command of a handler that serves several: its menu item, its item of
// the icon bar's drop-down list, and its markup.
struct TagChoice
{
    const char *item;
    const char *listItem;
    const char *beginText;
    const char *endText;
};

// The header element of a META name: "<META NAME="Name"".
QString MetaKey(const char *Name) { return QLatin1String("<META NAME=") + Dq + QLatin1String(Name) + Dq; }

QString MetaElement(const char *Name, const QString &Content)
{
    return MetaKey(Name) + QLatin1String(" CONTENT=") + Dq + Content + Dq + u'>';
}

} // namespace

// ----- Fixed markup ------------------------------------------------------------------------

namespace {

// Inserts the markup of the choice whose item or list item is Sender;
// nothing when none is.
bool InsertChoice(TMainForm *F, QObject *Sender, const TagChoice *Choices, int Count)
{
    if (!Sender)
        return false;
    for (int i = 0; i < Count; ++i) {
        const TagChoice &c = Choices[i];
        if (Sender == F->Item(QLatin1String(c.item)) || Sender == F->Item(QLatin1String(c.listItem))) {
            const QString end = QLatin1String(c.endText);
            F->InsertTagAroundSelection(QLatin1String(c.beginText), end, end.isEmpty() ? 1 : 2, true, true);
            return true;
        }
    }
    return false;
}

} // namespace

void TMainForm::BoldClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<B>"), QStringLiteral("</B>"), 2, true, true);
}

void TMainForm::ItaliqueClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<I>"), QStringLiteral("</I>"), 2, true, true);
}

void TMainForm::SouligneClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<U>"), QStringLiteral("</U>"), 2, true, true);
}

void TMainForm::AlignLeftClick(QObject *Sender)
{
    if (!ActiveMDIChild())
        return;
    if (app::IsCommand(Sender, Item(QStringLiteral("Centre1")), QStringLiteral("Center")))
        InsertTagAroundSelection(QStringLiteral("<CENTER>"), QStringLiteral("</CENTER>"), 2, true, true);
    else if (app::IsCommand(Sender, Item(QStringLiteral("AlignLeft1")), QStringLiteral("Align Left")))
        InsertTagAroundSelection(QStringLiteral("<DIV ALIGN=left>"), QStringLiteral("</DIV>"), 2, true, true);
    else if (app::IsCommand(Sender, Item(QStringLiteral("AlignRight1")), QStringLiteral("Aligner Right")))
        InsertTagAroundSelection(QStringLiteral("<DIV ALIGN=right>"), QStringLiteral("</DIV>"), 2, true, true);
}

void TMainForm::JustifierClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QLatin1String("<DIV STYLE=") + Dq + QLatin1String("text-align:justify;") + Dq + u'>',
                                 QStringLiteral("</DIV>"), 2, true, true);
}

void TMainForm::QuoteClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<BLOCKQUOTE>"), QStringLiteral("</BLOCKQUOTE>"), 2, true, true);
}

void TMainForm::PreClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<PRE>"), QStringLiteral("</PRE>"), 2, true, true);
}

void TMainForm::PClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<P>"), QString(), 1, true, true);
}

void TMainForm::BrClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<BR>"), QString(), 1, true, true);
}

void TMainForm::CommentClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ActiveMDIChild())
        InsertTagAroundSelection(QStringLiteral("<!-- "), QStringLiteral(" -->"), 2, true, true);
}

void TMainForm::H1Click(QObject *Sender)
{
    static const TagChoice choices[] = {
        {"H11", "pp1", "<H1>", "</H1>"}, {"H21", "pp2", "<H2>", "</H2>"}, {"H31", "pp3", "<H3>", "</H3>"},
        {"H41", "pp4", "<H4>", "</H4>"}, {"H51", "pp5", "<H5>", "</H5>"}, {"H61", "pp6", "<H6>", "</H6>"},
    };
    if (ActiveMDIChild())
        InsertChoice(this, Sender, choices, int(std::size(choices)));
}

void TMainForm::PRE1Click(QObject *Sender)
{
    static const TagChoice choices[] = {
        {"PRE11", "pp1", "<PRE>", "</PRE>"},
        {"PRE21", "pp2", "<PRE WIDTH=40>", "</PRE>"},
        {"PRE31", "pp3", "<PRE WIDTH=132>", "</PRE>"},
    };
    if (ActiveMDIChild())
        InsertChoice(this, Sender, choices, int(std::size(choices)));
}

void TMainForm::BR1Click(QObject *Sender)
{
    static const TagChoice choices[] = {
        {"BR11", "pp1", "<BR>", ""},
        {"BR21", "pp2", "<BR CLEAR=right>", ""},
        {"BR31", "pp3", "<BR CLEAR=left>", ""},
        {"BR41", "pp4", "<BR CLEAR=all>", ""},
        {"NOBR51", "pp5", "<NOBR>", "</NOBR>"},
    };
    if (ActiveMDIChild())
        InsertChoice(this, Sender, choices, int(std::size(choices)));
}

void TMainForm::PMenu1Click(QObject *Sender)
{
    static const TagChoice choices[] = {
        {"Pmenu11", "pp1", "<P>", ""},
        {"Pmenu21", "pp2", "<P ALIGN=left>", "</P>"},
        {"Pmenu31", "pp3", "<P ALIGN=center>", "</P>"},
        {"Pmenu41", "pp4", "<P ALIGN=right>", "</P>"},
        {"PMenu51", "pp5", "<P STYLE=\"text-align:justify;\">", "</P>"},
    };
    if (ActiveMDIChild())
        InsertChoice(this, Sender, choices, int(std::size(choices)));
}

void TMainForm::Police71Click(QObject *Sender)
{
    static const TagChoice choices[] = {
        {"Tailledepolice72", "pp1", "<FONT SIZE=-7>", "</FONT>"},
        {"Tailledepolice63", "pp2", "<FONT SIZE=-6>", "</FONT>"},
        {"Tailledepolice53", "pp3", "<FONT SIZE=-5>", "</FONT>"},
        {"Tailledepolice43", "pp4", "<FONT SIZE=-4>", "</FONT>"},
        {"Tailledepolice33", "pp5", "<FONT SIZE=-3>", "</FONT>"},
        {"Tailledepolice23", "pp6", "<FONT SIZE=-2>", "</FONT>"},
        {"Tailledepolice13", "pp7", "<FONT SIZE=-1>", "</FONT>"},
        {"Tailledepolice14", "pp8", "<FONT SIZE=+1>", "</FONT>"},
        {"Tailledepolice24", "pp9", "<FONT SIZE=+2>", "</FONT>"},
        {"Tailledepolice34", "pp10", "<FONT SIZE=+3>", "</FONT>"},
        {"Tailledepolice44", "pp11", "<FONT SIZE=+4>", "</FONT>"},
        {"Tailledepolice54", "pp12", "<FONT SIZE=+5>", "</FONT>"},
        {"Tailledepolice64", "pp13", "<FONT SIZE=+6>", "</FONT>"},
        {"Tailledepolice73", "pp14", "<FONT SIZE=+7>", "</FONT>"},
    };
    if (ActiveMDIChild())
        InsertChoice(this, Sender, choices, int(std::size(choices)));
}

// ----- Colour ------------------------------------------------------------------------------

void TMainForm::CouleurClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    TRichEdit *memo = child->Memo1;
    // 1.
    SelectedText.clear();
    // 3. A colour value selected in the page is replaced by the one chosen.
    if (memo->SelLength() > 0) {
        const int s = memo->SelStart();
        const int l = memo->SelLength();
        SaveSelectedText();
        const qsizetype hash = SelectedText.indexOf(u'#');
        if (hash < 0) {
            // 4. Six digits without a hash.
            if (app::IsHexDigits(SelectedText, 6)) {
                ColorDialog1Color = HtmlToColor(SelectedText);
                QColor color = ColorDialog1Color;
                if (ChooseColor(color)) {
                    ColorDialog1Color = color;
                    InsertTagAroundSelection(ColorToHtml(color).mid(1), QString(), 12, true, true);
                }
                return;
            }
        } else {
            // 5. A hash and the six digits after it.
            memo->SetSel(s + int(hash), 7);
            const QString value = memo->SelText();
            if (value.size() == 7 && app::IsHexDigits(value.mid(1), 6)) {
                ColorDialog1Color = HtmlToColor(value);
                QColor color = ColorDialog1Color;
                if (ChooseColor(color)) {
                    ColorDialog1Color = color;
                    InsertTagAroundSelection(ColorToHtml(color), QString(), 12, true, true);
                }
                return;
            }
            memo->SetSel(s, l);
        }
    }
    // 6. Otherwise the selection (or the caret) gets a font colour.
    QColor color = ColorDialog1Color;
    if (!ChooseColor(color))
        return;
    ColorDialog1Color = color;
    InsertTagAroundSelection(QLatin1String("<FONT COLOR=") + Dq + ColorToHtml(color) + Dq + u'>',
                             QStringLiteral("</FONT>"), 2, true, true);
}

// ----- Quick image and link ------------------------------------------------------------------

namespace {

// Asks for a file in Mode and gives the path to write into the page: the
// copy in the document's folder or the relative path, as the settings say;
// empty when nothing is to be inserted. Both are worked out while the file
// dialog still lives (an untitled document is saved through it first);
// Dimensions receives the picture's size as the dialog's preview shows it.
QString ChosenSource(TMainForm *F, quint8 Mode, QString *Dimensions)
{
    QString name;
    QString source;
    TMainForm::FileDialogHooks hooks;
    hooks.Read = [&](TFileManFrm &Form) {
        const QString chosen = Form.FileNameCombo->currentText();
        if (chosen.isEmpty())
            return;
        if (Dimensions && !Form.DimensionsLabel->isHidden())
            *Dimensions = Form.DimensionsLabel->text();
        const QString full = QFileInfo(chosen).absoluteFilePath();
        source = F->NoRelativePaths ? F->CopyFileToDocumentFolder(full) : F->MakeRelativePath(full);
    };
    if (!F->ExecuteFileDialog(Mode, QString(), name, hooks))
        return QString();
    return source;
}

} // namespace

void TMainForm::ImageRapide1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    QString dimensions;
    const QString source = ChosenSource(this, 5, &dimensions);
    if (!source.isEmpty())
        InsertTagAroundSelection(app::QuickImageTag(source, dimensions), QString(), 1, true, true);
}

void TMainForm::Lienexternerapide1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    const QString source = ChosenSource(this, 1, nullptr);
    if (!source.isEmpty())
        InsertTagAroundSelection(QLatin1String("<A HREF=") + Dq + source + Dq + u'>', QStringLiteral("</A>"), 2, true,
                                 true);
}

// ----- Title and META headers ------------------------------------------------------------------

namespace {

// Where a header element stands in the page, from its first character to
// past its last; Start -1 when it is not there. The title runs from its
// start tag through "</TITLE>", the author and keywords from their META key
// to the next ">", the description from its key and CONTENT=" to the quote
// that closes the tag (never past the tag itself; without a quoted content,
// to the next ">"). Tags are found as the
// page writes them, broken over lines or not (app::FindMarkupKey); Content
// is the title's text between its tags.
struct TElementRange
{
    int Start = -1;
    int End = -1;
    int ContentStart = -1;
    int ContentEnd = -1;
};

TElementRange TitleRange(const QString &Text)
{
    const app::ElementSpan s = app::FindElementSpan(Text, QStringLiteral("TITLE"));
    if (!s.found())
        return TElementRange();
    return TElementRange{int(s.begin), int(s.end), int(s.contentBegin), int(s.contentEnd)};
}

// Where the tag from Start ends: past the first ">" after it; -1 when it
// never ends.
int PastNextGt(const QString &Text, qsizetype Start)
{
    const qsizetype e = Text.indexOf(u'>', Start);
    return e < 0 ? -1 : int(e + 1);
}

// A META element read from its key to the next ">".
TElementRange MetaKeyRange(const QString &Text, const char *Name)
{
    const app::MarkupMatch b = app::FindMarkupKey(Text, MetaKey(Name));
    const int e = b.found() ? PastNextGt(Text, b.end()) : -1;
    return e < 0 ? TElementRange() : TElementRange{int(b.at), e};
}

TElementRange MetaRange(const QString &Text, const char *Name)
{
    if (qstrcmp(Name, "Description") != 0)
        return MetaKeyRange(Text, Name);
    const app::MarkupMatch b = app::FindMarkupKey(Text, MetaKey(Name) + QLatin1String(" CONTENT=") + Dq);
    // A description without a quoted content is read up to its ">".
    if (!b.found())
        return MetaKeyRange(Text, Name);
    // The quote that closes the value, with only white space before the ">".
    int e = -1;
    for (qsizetype q = Text.indexOf(u'"', b.end()); q >= 0 && e < 0; q = Text.indexOf(u'"', q + 1)) {
        qsizetype g = q + 1;
        while (g < Text.size() && QStringView(u" \t\r\n\f").contains(Text.at(g)))
            ++g;
        if (g < Text.size() && Text.at(g) == u'>')
            e = int(g + 1);
    }
    const qsizetype open = Text.indexOf(u'<', b.at + 1);
    if (e < 0 || (open >= 0 && open < e)) {
        e = PastNextGt(Text, b.at);
        if (e < 0)
            e = int(Text.size());
    }
    return TElementRange{int(b.at), e};
}

QString RangeText(const QString &Text, const TElementRange &R)
{
    return R.Start < 0 ? QString() : Text.mid(R.Start, R.End - R.Start);
}

} // namespace

void TMainForm::TitleClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    TRichEdit *memo = child->Memo1;
    // 1. No element of the page is being edited through a dialog.
    SelectedText.clear();
    std::unique_ptr<TEtiquetteFrm> form(new TEtiquetteFrm(this));
    EtiquetteFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { EtiquetteFrm = nullptr; }
    } formVariable;
    const int s = memo->SelStart();
    const int l = memo->SelLength();
    const int firstVisible = memo->FirstVisibleLine();

    // 2. Each field is read from the element that OK replaces, as it stands
    // in the text: a header over several lines, or wider than the window,
    // is read whole, line breaks and all, and a long one is not cut to the
    // field's limit for typing.
    {
        const QString text = memo->Text();
        const TElementRange title = TitleRange(text);
        const QString titleText =
            title.Start < 0 ? QString() : text.mid(title.ContentStart, title.ContentEnd - title.ContentStart);
        TEtiquetteFrm::FillField(form->Edit1, titleText);
        TEtiquetteFrm::FillField(form->Edit4, app::MetaContentOf(RangeText(text, MetaRange(text, "Keywords"))));
        TEtiquetteFrm::FillField(form->Edit2, app::MetaContentOf(RangeText(text, MetaRange(text, "Description"))));
        TEtiquetteFrm::FillField(form->Edit3, app::MetaContentOf(RangeText(text, MetaRange(text, "Author"))));
    }
    // What each field read, so that an element whose field is left as it
    // was stays as the page writes it.
    const QString readTitle = form->Edit1->text();
    const QString readDescription = form->Edit2->text();
    const QString readAuthor = form->Edit3->text();
    const QString readKeywords = form->Edit4->text();

    // 4.
    if (ShowModal(form.get()) != mrOk)
        return;
    WindowUpdateLock lock(this);
    // e. Each element goes in as a step of its own; the user's caret and
    // selection follow the text they were on.
    int selStart = s;
    int selEnd = s + l;
    auto put = [&](const QString &Text) {
        const int at = memo->SelStart();
        const int removed = memo->SelLength();
        const int inserted = int(Text.size());
        selStart = app::PositionAfterEdit(selStart, at, removed, inserted);
        selEnd = std::max(selStart, app::PositionAfterEdit(selEnd, at, removed, inserted));
        InsertTagAroundSelection(Text, QString(), 1, true, true);
    };
    const QString crlf = QStringLiteral("\r\n");
    // a. The title replaces the old one, or goes in after the HEAD start
    // tag. Where neither is, it goes in at the caret, leaving the selection
    // alone. A field left empty adds no element: OK with nothing typed
    // leaves the page as it was.
    const QString titleElement = QLatin1String("<TITLE>") + form->Edit1->text() + QLatin1String("</TITLE>");
    if (const TElementRange r = TitleRange(memo->Text()); r.Start >= 0) {
        if (form->Edit1->text() != readTitle) {
            memo->SetSel(r.Start, r.End - r.Start);
            put(titleElement);
        }
    } else if (!form->Edit1->text().isEmpty()) {
        memo->SetSelLength(0);
        if (const qsizetype head = app::StartTagEndOf(memo->Text(), QStringLiteral("HEAD")); head >= 0)
            memo->SetSelStart(int(head));
        put(crlf + titleElement);
    }
    // b. to d. Each META replaces its old element or goes in after the
    // title, so that new ones read keywords, description, author.
    const struct
    {
        const char *name;
        const QLineEdit *field;
        const QString &read;
    } metas[] = {{"Author", form->Edit3, readAuthor},
                 {"Description", form->Edit2, readDescription},
                 {"Keywords", form->Edit4, readKeywords}};
    for (const auto &meta : metas) {
        const QString element = MetaElement(meta.name, meta.field->text());
        const QString text = memo->Text();
        const TElementRange r = MetaRange(text, meta.name);
        if (r.Start >= 0) {
            if (meta.field->text() != meta.read) {
                memo->SetSel(r.Start, r.End - r.Start);
                put(element);
            }
        } else if (!meta.field->text().isEmpty()) {
            // After the title; without one, after the HEAD start tag.
            memo->SetSelLength(0);
            const app::MarkupMatch title = app::FindMarkupKey(text, QStringLiteral("</TITLE>"));
            const qsizetype at = title.found() ? title.end() : app::StartTagEndOf(text, QStringLiteral("HEAD"));
            if (at >= 0)
                memo->SetSelStart(int(at));
            put(crlf + element);
        }
    }
    // f. The view back where it was.
    memo->SetSelStart(memo->LineIndex(memo->LineCount() - 1));
    memo->SetSelStart(memo->LineIndex(firstVisible));
    // g. The caret and selection where they were in the text.
    memo->SetSelStart(selStart);
    memo->SetSelLength(selEnd - selStart);
}

// ----- Named anchors at lines --------------------------------------------------------------------

void TMainForm::AddAnchorAtLine(const QString &Name, int Line)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child || Line < 0)
        return;
    TRichEdit *memo = child->Memo1;
    // 1.
    const int c = memo->SelStart();
    const int length = std::max(0, memo->SelLength());
    const bool wrapped = memo->WordWrap();
    memo->SetWordWrap(false);
    if (Line >= memo->LineCount()) {
        memo->SetWordWrap(wrapped);
        return;
    }
    // 2.
    const QString tag = QLatin1String("<A NAME=") + Dq + Name + Dq + u'>';
    const int lineStart = memo->LineIndex(Line);
    const int lineEnd = lineStart + memo->LineLength(lineStart);
    const int newStart = app::PositionAfterAnchor(c, lineStart, lineEnd, int(tag.size()));
    const int newEnd = app::PositionAfterAnchor(c + length, lineStart, lineEnd, int(tag.size()));
    // 3.
    memo->SetSel(lineStart, lineEnd - lineStart);
    InsertTagAroundSelection(tag, QStringLiteral("</A>"), 2, true, true);
    // 5.
    memo->SetWordWrap(wrapped);
    ApplyMargins();
    memo->SetSelStart(newStart);
    if (length > 0)
        memo->SetSelLength(newEnd - newStart);
}
