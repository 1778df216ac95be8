// Coloured loading and recolouring: the HTML-to-RTF conversion into the
// main window's stream, streaming a converted piece over the selection,
// recolouring after an edit, typing formats for markup, and Recolor Tags.

#include "app/main.h"
#include "platform/StrUtils.h"

#include "app/Childwin.h"
#include "app/ColouredRtf.h"
#include "controls/ColorButtons.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

using namespace platform;

namespace {

// Takes a copy of the form's fonts and colours as they are now. A writer is built from it for each
// conversion, so changed preferences apply from the next one on.
app::TRtfColouring ColouringOf(const TMainForm *F)
{
    app::TRtfColouring c;
    c.FontName = F->EditorFontName;
    c.FontSize = F->EditorFontSize;
    c.TextColor = F->TextColor;
    c.CommentColor = F->CommentColor;
    c.MarkupColor = F->MarkupColor;
    c.MarkupStyle = F->MarkupStyle;
    c.CommentStyle = F->CommentStyle;
    return c;
}

// Trim as the program's texts are trimmed: blanks and control characters
// at both ends.
// The caption of the progress panel, made on first use.
QLabel *GaugeCaption(TMainForm *F)
{
    // The label is found again by its object name, so no field is needed; the panel owns it.
    auto *label = F->GaugePn->findChild<QLabel *>(QStringLiteral("GaugeCaption"));
    if (!label) {
        label = new QLabel(F->GaugePn);
        label->setObjectName(QStringLiteral("GaugeCaption"));
        // Index 0 puts the caption before the progress bar. The panel's layout must be a
        // QHBoxLayout, as the cast is not checked.
        static_cast<QHBoxLayout *>(F->GaugePn->layout())->insertWidget(0, label);
    }
    return label;
}

} // namespace

// ----- Colour states ---------------------------------------------------------------

TColor TMainForm::StateColor(quint8 State) const
{
    // The states used throughout are 1 for markup, 2 for a comment and 0 for plain text; any other
    // value counts as plain.
    return State == 1 ? MarkupColor : State == 2 ? CommentColor : TextColor;
}

quint8 TMainForm::StateStyle(quint8 State) const
{
    // Plain text has no style of its own, so its style is 0 whatever the preferences say.
    return State == 1 ? MarkupStyle : State == 2 ? CommentStyle : 0;
}

bool TMainForm::AttributesHaveState(const TCharAttributes &A, quint8 State) const
{
    // A comment wins over markup. If both are set to the same colour and style, such text counts
    // as state 2 and never as 1.
    const bool comment = A.Matches(CommentColor, CommentStyle);
    switch (State) {
    case 2:
        return comment;
    case 1:
        return !comment && A.Matches(MarkupColor, MarkupStyle);
    default:
        // Plain text must match the text colour with style 0 and be neither of the others, so text
        // formatted some other way has none of the three states.
        return !comment && !A.Matches(MarkupColor, MarkupStyle) && A.Matches(TextColor, 0);
    }
}

// Gives a state for any attributes. What is neither comment nor markup becomes 0, even where
// AttributesHaveState would deny state 0.
quint8 TMainForm::StateOfAttributes(const TCharAttributes &A) const
{
    if (AttributesHaveState(A, 2))
        return 2;
    if (AttributesHaveState(A, 1))
        return 1;
    return 0;
}

// ----- The conversion ----------------------------------------------------------------

void TMainForm::HtmlToRtf(const QString &Text, bool ShowProgress)
{
    if (!RtfStream)
        return;
    const app::TColouredRtfWriter writer(ColouringOf(this));
    if (ShowProgress) {
        Gauge->setValue(0);
        GaugePn->show();
        StatusBar1->hide();
        // Lets the panel appear before the long work begins. The user may close the window during
        // this call, hence the check right after it.
        QApplication::processEvents();
        if (Closing)
            return;
    }
    const qsizetype length = Text.size();
    if (ShowProgress)
        GaugeCaption(this)->setText(QStringLiteral("  ") + QString::number(length) + LoadStr(884));
    // Without progress the function stays empty. The timer is captured by reference, which holds
    // because the conversion ends before this method returns.
    std::function<bool(int)> progress;
    QElapsedTimer breathe;
    if (ShowProgress) {
        breathe.start();
        progress = [this, &breathe](int Percent) {
            Gauge->setValue(Percent);
            // The interface breathes between pieces, every tenth of a second
            // at most, so that repainting does not slow a large text down.
            if (breathe.elapsed() >= 100) {
                QApplication::processEvents();
                breathe.restart();
            }
            // The answer turns false once the window is closing, which the events handled just
            // above may have brought about.
            return !Closing;
        };
    }
    // LoadColourState goes in as the state before the text and comes out as the state after it, so
    // a text converted in pieces carries an open comment or tag from one to the next.
    LoadColourState = writer.Convert(Text, LoadColourState, *RtfStream, progress);
    if (ShowProgress) {
        // The status bar returns only if its menu item is ticked; a user who switched it off does
        // not get it back through a load.
        if (QAction *status = Item(QStringLiteral("Barredestatus1")); status && status->isChecked())
            StatusBar1->show();
        GaugePn->hide();
    }
}

// Text is a path when FromFile is true and the text itself otherwise. LoadColourState must hold
// the starting state beforehand, as nothing here resets it.
bool TMainForm::BuildColouredRtf(const QString &Text, bool FromFile, bool ShowProgress)
{
    // With no stream there is nothing to build, and that counts as success; only an unreadable
    // file gives false.
    if (!RtfStream)
        return true;
    QString text = Text;
    if (FromFile) {
        // A file that cannot be read whole (a binary one) is not converted.
        platform::TextFormat format;
        // This return comes before the header and the stream are touched, so a failed read leaves
        // their earlier content alone.
        if (platform::ReadDocument(Text, text, format) != platform::ReadStatus::Read)
            return false;
    }
    const QByteArray header = app::TColouredRtfWriter(ColouringOf(this)).Header();
    RtfHeader = QString::fromLatin1(header);
    RtfStream->clear();
    // The header has to stand first, as HtmlToRtf only adds the body. An empty text leaves the
    // header alone in the stream.
    RtfStream->append(header);
    if (!text.isEmpty())
        HtmlToRtf(text, ShowProgress);
    ColourState = LoadColourState;
    return true;
}

// Does the work of BuildColouredRtf for a text in memory but returns formatted text and leaves
// RtfStream alone. The starting state is again the caller's to set, and both states end up at the
// state after the text.
platform::TFormattedText TMainForm::BuildColouredText(const QString &Text, bool ShowProgress)
{
    const app::TColouredRtfWriter writer(ColouringOf(this));
    RtfHeader = QString::fromLatin1(writer.Header());
    platform::TFormattedText out;
    // An empty text has nothing to convert (and shows no progress).
    if (Text.isEmpty()) {
        ColourState = LoadColourState;
        return out;
    }
    if (ShowProgress) {
        Gauge->setValue(0);
        GaugePn->show();
        StatusBar1->hide();
        QApplication::processEvents();
        if (Closing) {
            ColourState = LoadColourState;
            return out;
        }
        GaugeCaption(this)->setText(QStringLiteral("  ") + QString::number(Text.size()) + LoadStr(884));
    }
    std::function<bool(int)> progress;
    QElapsedTimer breathe;
    if (ShowProgress) {
        breathe.start();
        progress = [this, &breathe](int Percent) {
            // The bar moves (repainting itself at once) and the interface
            // breathes every tenth of a second, not at every step.
            if (breathe.elapsed() >= 100) {
                Gauge->setValue(Percent);
                QApplication::processEvents();
                breathe.restart();
            }
            return !Closing;
        };
    }
    LoadColourState = writer.Colour(Text, LoadColourState, out, progress);
    if (ShowProgress) {
        if (QAction *status = Item(QStringLiteral("Barredestatus1")); status && status->isChecked())
            StatusBar1->show();
        GaugePn->hide();
    }
    ColourState = LoadColourState;
    return out;
}

bool TMainForm::LoadColouredText(TMDIChild *Child, const QString &Text, bool ShowProgress)
{
    if (!Child)
        return false;
    // A whole document starts as plain text, whatever state the last conversion ended in.
    LoadColourState = 0;
    platform::TFormattedText coloured = BuildColouredText(Text, ShowProgress);
    Child->Memo1->LoadFormatted(std::move(coloured));
    return true;
}

void TMainForm::InsertColouredText(const QString &Text)
{
    TMDIChild *child = ActiveMDIChild();
    // An empty text ends here too, so it does not delete the selection.
    if (Text.isEmpty() || !child)
        return;
    const bool wait = Text.size() > 65536;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // 1.
    LoadColourState = StateOfAttributes(child->Memo1->SelAttributes());
    // Kept now because BuildColouredText overwrites ColourState. The text behind the caret is
    // recoloured when the inserted piece ends inside markup or a comment, unless the state before
    // was already a comment. A piece that opens a comment in plain text goes from 0 to 2 and so
    // recolours what follows.
    const quint8 remembered = ColourState;
    // 2. and 3. The converted text replaces the selection.
    child->Memo1->InsertFormatted(BuildColouredText(Text, false));
    // 4.
    if (ColourState != 0 && remembered != 2)
        child->RecolourFromCaret(ColourState);
    if (wait)
        QApplication::restoreOverrideCursor();
}

void TMainForm::RecolourAfterEdit(const QString &Typed)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    TRichEdit *memo = child->Memo1;
    const int s = memo->SelStart();
    const QString w = child->ReadTextWindow(s, -5);
    // Moving the caret back lets the attributes in front of the edit be read. A line end there
    // takes a longer step: from 10 the caret goes to 7, otherwise to 9.
    const int back = w.mid(3, 2) == QLatin1String("\r\n") ? 3 : 1;
    memo->SetSelStart(std::max(0, s - back));
    // If the caret did not move, the edit is at the very start of the text. Nothing stands before
    // it, so the state is 0.
    if (memo->SelStart() != s) {
        child->SetTypingColours();
        LoadColourState = StateOfAttributes(memo->SelAttributes());
        // Only the state machine runs over the characters before the caret
        // and the typed text; no text is written.
        LoadColourState = app::TColouredRtfWriter::StateAfter(w.left(5) + Typed, LoadColourState);
        ColourState = LoadColourState;
    } else {
        ColourState = 0;
    }
    // The caret returns to its place first, since the recolouring starts from it.
    memo->SetSelStart(s);
    child->RecolourFromCaret(ColourState);
}

void TMainForm::SetTagTypingAttributes(const QString &Text)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    TRichEdit *memo = child->Memo1;
    // A text that is just the opening of a comment, blanks aside, gets the comment format. Other
    // markup gets its own, except inside a comment, where the format is left as it is.
    if (platform::TrimBlanks(Text) == QLatin1String("<!--"))
        memo->SetSelColorStyle(CommentColor, CommentStyle);
    else if (!AttributesHaveState(memo->SelAttributes(), 2))
        memo->SetSelColorStyle(MarkupColor, MarkupStyle);
}

void TMainForm::SetPlainTypingAttributes()
{
    if (TMDIChild *child = ActiveMDIChild())
        child->Memo1->SetSelColorStyle(TextColor, 0);
}

// ----- Recolor Tags -----------------------------------------------------------------------

void TMainForm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    TRichEdit *memo = child->Memo1;
    // 1.
    const bool savedTrack = child->TrackChanges;
    child->TrackChanges = false;
    BeginBusy();
    // What the reload would lose is noted first: the modified mark, the selection, the scroll
    // position and the wrapping.
    const bool modified = memo->Modified();
    const int selStart = memo->SelStart();
    const int selLength = memo->SelLength();
    const QPoint view = memo->ScrollPosition();
    const bool wrap = memo->WordWrap();
    // 2.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    memo->BeginUpdate();
    memo->SetWordWrap(false);
    // The conversion below shows progress and handles events as it runs. A disabled editor keeps
    // typing out of the text that is about to be replaced.
    memo->setEnabled(false);
    // 3.
    LoadColourState = 0;
    const QString text = GetEditorText();
    memo->LoadFormatted(BuildColouredText(text, true));
    // 4.
    EndBusy();
    memo->setEnabled(true);
    memo->SetWordWrap(wrap);
    // Runs after the old wrapping is back and has the last word on it: MarginOn decides whether
    // the text wraps, and the format rectangle is set anew.
    ApplyMargins();
    // 5.
    memo->SetSel(selStart, selLength);
    // The scroll position comes after the selection, which may scroll the text to show the caret,
    // and after the wrapping, which changes the lines.
    memo->SetScrollPosition(view);
    // 6.
    QApplication::restoreOverrideCursor();
    memo->EndUpdate();
    // Recolouring is no edit of the text, so the modified mark gets its former value once the
    // changes are over. Tracking follows after that.
    memo->SetModified(modified);
    child->TrackChanges = savedTrack;
    // Disabling the editor took the keyboard focus away from it.
    memo->setFocus();
}

// Lets the user pick a colour, beginning with Start. Cancelling returns false and changes neither
// the button nor the colour remembered in the main window.
bool ChooseButtonColour(TColorPickButton *Button, const QColor &Start)
{
    QColor colour = Start;
    if (!ChooseColor(colour))
        return false;
    // The colour is remembered only while there is a main window; the button takes it in either
    // case.
    if (MainForm)
        MainForm->ColorDialog1Color = colour;
    Button->SetColor(colour);
    return true;
}
