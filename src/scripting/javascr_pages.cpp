// The library dialog's pages at work: the banner preview, the time and date
// samples, the item lists kept in step with their values, the picture
// previews, the browse buttons and the note and news previews.

#include "scripting/javascr.h"

#include "dialogs/page/Lien.h"
#include "dialogs/page/Lienint.h"

#include "app/Childwin.h"
#include "app/TagCommands.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "files/FileMan.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

using namespace platform;

namespace {

// Shows string Id under the shared title, string 5000. The list buttons below use 73 when a field
// they need is empty and 72 when no usable item is selected.
void TellJs(int Id) { MessageBox(LoadStr(Id), LoadStr(5000), MB_OK | MB_ICONINFORMATION); }

} // namespace

// ----- Plain rules --------------------------------------------------------------------------

QString BannerScrollText(const QString &Text)
{
    // Each pass joins the label to itself with a space, so length L becomes 2L + 1, and shorter
    // texts get more passes. "Hello" has 5 characters: 80 / 15 gives 5 passes and the lengths 11,
    // 23, 47, 95, 191. From 71 characters on k is 0 and the text comes back unchanged. An empty
    // text takes 8 passes and comes back as 255 spaces, not as an empty string.
    QString label = Text;
    const int k = 80 / (int(Text.size()) + 10);
    for (int i = 0; i < k; ++i)
        label = label + u' ' + label;
    return label;
}

// Gives pixels at 8 per character. Text that is no number or is below 1 counts as 72, which is
// also the upper limit: "40" gives 320, while "", "0" and "100" give 576.
int BannerPreviewWidth(const QString &WidthText)
{
    bool ok = false;
    int w = WidthText.trimmed().toInt(&ok);
    if (!ok || w < 1)
        w = 72;
    return std::min(w, 72) * 8;
}

// Finds the sample by comparing Format with the same loaded strings that RadioButton1Click puts in
// the combo. Each sample stands at the index of its string id, so ids and samples have to change
// together, here and there. A format that matches none gives an empty string.
QString StyleSample(bool Date, const QString &Format)
{
    static const int times[] = {770, 771, 772, 773};
    static const int dates[] = {765, 766, 767, 768, 769};
    if (!Date) {
        const QString samples[] = {QStringLiteral("12:00:00"), QStringLiteral("12:00"), QStringLiteral("12 h 00"),
                                   QStringLiteral("12 ") + LoadStr(8000) + QStringLiteral(" 00")};
        for (int i = 0; i < 4; ++i)
            if (Format.compare(LoadStr(times[i]), Qt::CaseInsensitive) == 0)
                return samples[i];
    } else {
        const QString samples[] = {QStringLiteral("31 ") + LoadStr(8001) + QStringLiteral(" 1997"), QStringLiteral("31/01/97"),
                                   QStringLiteral("97/01/31"), QStringLiteral("31-01-97"), QStringLiteral("97-01-31")};
        for (int i = 0; i < 5; ++i)
            if (Format.compare(LoadStr(dates[i]), Qt::CaseInsensitive) == 0)
                return samples[i];
    }
    return QString();
}

// 56 columns make 56 * 8 + 7 = 455, so the limit meets the formula without a jump: 55 columns give
// 447, 56 and more give 455. Rows are held to 1 to 9. A font height of 16 with 4 rows gives (16 +
// 3) * 4 + 6 = 82, and a height of -16 gives the same.
QSize NewsBoxSize(int Columns, int Rows, int FontHeight)
{
    const int cols = std::max(1, Columns);
    const int rows = std::clamp(Rows, 1, 9);
    const int width = cols >= 56 ? 455 : cols * 8 + 7;
    return QSize(width, (std::abs(FontHeight) + 3) * rows + 6);
}

// ----- Pictures and files -------------------------------------------------------------------

void TJavaScriptsFrm::ShowPicture(TPictureBox *Box, const QString &File)
{
    // A GIF goes through the shared GIFImage1 and the box gets its first frame as a still. The
    // suffix is put in upper case first, so "a.gif" and "A.GIF" take the same way.
    if (QFileInfo(File).suffix().toUpper() == QLatin1String("GIF")) {
        GIFImage1->SetFileName(File);
        Box->SetPicture(GIFImage1->GetFirstFrameBitmap());
    } else {
        Box->SetImageName(File);
    }
}

// Turns a chosen file into the path written in the page: a copy in the document's folder when Copy
// or NoRelativePaths asks for it, otherwise a relative path. Without an active document there is
// nothing to be relative to and the result is empty, which several callers take as a reason to
// stop.
QString TJavaScriptsFrm::PagePath(const QString &File, bool Copy)
{
    if (File.isEmpty() || !MainForm || !MainForm->ActiveMDIChild())
        return QString();
    QString path = (Copy || MainForm->NoRelativePaths) ? MainForm->CopyFileToDocumentFolder(File)
                                                       : MainForm->MakeRelativePath(File);
    raise();
    activateWindow();
    return path;
}

// The way back from PagePath, needed to load a picture from a stored path. With the document in
// /site, "img/a.gif" becomes "/site/img/a.gif". An empty or absolute path, or one with no document
// active, is returned as it came.
QString TJavaScriptsFrm::FullPath(const QString &PagePath) const
{
    if (PagePath.isEmpty() || QFileInfo(PagePath).isAbsolute() || !MainForm || !MainForm->ActiveMDIChild())
        return PagePath;
    const QString folder = QFileInfo(MainForm->GetDocumentFileName()).absolutePath();
    return QDir(folder).absoluteFilePath(PagePath);
}

// Returns an empty string when the dialog gives no file. Dimensions may be null; when given, it is
// written only if the dialog has a size on show, so the caller's string otherwise keeps its old
// value.
QString TJavaScriptsFrm::Browse(quint8 Mode, QString *Dimensions)
{
    if (!MainForm)
        return QString();
    QString file;
    TMainForm::FileDialogHooks hooks;
    // The hook keeps the bare pointer, so the caller's string has to live until ExecuteFileDialog
    // returns.
    if (Dimensions)
        hooks.Read = [Dimensions](TFileManFrm &Form) {
            // A hidden label holds the size of no picture on show.
            if (!Form.DimensionsLabel->isHidden())
                *Dimensions = Form.DimensionsLabel->text();
        };
    if (!MainForm->ExecuteFileDialog(Mode, QString(), file, hooks))
        return QString();
    return file;
}

// Splits at the first small "x": "320x240" puts 320 in Width and 240 in Height. Text without an
// "x", such as the empty string left when no size was on show, leaves both fields alone.
void TJavaScriptsFrm::TakeDimensions(const QString &Dimensions, TUpDownEdit *Width, TUpDownEdit *Height)
{
    const qsizetype x = Dimensions.indexOf(u'x');
    if (x < 0)
        return;
    Width->SetText(Dimensions.left(x));
    Height->SetText(Dimensions.mid(x + 1));
}

void TJavaScriptsFrm::ColorButtonDblClick(QObject *Sender)
{
    auto *button = qobject_cast<TColorPickButton *>(Sender);
    if (!button)
        return;
    ChooseButtonColour(button, button->Color());
}

// ----- Banner -------------------------------------------------------------------------------

void TJavaScriptsFrm::RebuildBannerLabel()
{
    // The bar and PreviewPos go back to zero together, because Timer1Timer counts on from
    // PreviewPos and sets the bar from it.
    ScrollBox1->horizontalScrollBar()->setValue(0);
    PreviewPos = 0;
    // An index of -1, no style chosen, counts as the scrolling style here and in Timer1Timer.
    if (RadioGroup3->ItemIndex() <= 0) {
        const QString text = BannerScrollText(Edit2->text());
        PreviewWidth = int(text.size()) * 8;
        // The label runs on past its width by one box, so that the box never
        // shows an empty end before it scrolls back.
        QString shown = text;
        // 576 is the widest box BannerPreviewWidth allows, and 8 is one character more. For
        // "Hello" the text has 191 characters and PreviewWidth is 1528, so the label needs at
        // least 2112 pixels, or 264 characters; one pass brings it to 383.
        while (!text.isEmpty() && shown.size() * 8 < PreviewWidth + 576 + 8)
            shown += u' ' + text;
        Label4->setText(shown);
    } else {
        PreviewWidth = 0;
        Label4->clear();
    }
    Label4->adjustSize();
    // The label is never left smaller than the box less 4 pixels in height, even when the typing
    // style has just cleared it.
    Label4->resize(std::max(Label4->width(), ScrollBox1->width()), std::max(Label4->height(), ScrollBox1->height() - 4));
}

// One tick of the preview. The scrolling style moves the bar on by one character cell; the other
// style shows one more character of the text.
void TJavaScriptsFrm::Timer1Timer(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString text = Edit2->text();
    if (RadioGroup3->ItemIndex() <= 0) {
        PreviewPos += 8;
        // Both the step and PreviewWidth are multiples of 8, so the last position shown is
        // PreviewWidth - 8 and the next tick starts again at 0.
        if (PreviewPos >= PreviewWidth)
            PreviewPos = 0;
        ScrollBox1->horizontalScrollBar()->setValue(PreviewPos);
    } else {
        QString shown = Label4->text();
        // The label itself holds the progress: "abc" shows as "a", "ab", "abc", then blank, then
        // "a" again. Only the length of the shown part is used, and the characters are taken
        // afresh from Edit2.
        if (shown == text)
            shown.clear();
        else
            shown = text.left(shown.size() + 1);
        Label4->setText(shown);
        Label4->adjustSize();
    }
}

void TJavaScriptsFrm::Edit2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    RebuildBannerLabel();
}

// Each click puts the delay back to the default of the chosen style, over whatever was typed: 10
// for the second style, 100 for the others.
void TJavaScriptsFrm::RadioGroup3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int style = RadioGroup3->ItemIndex();
    if (style == 0)
        EditDelai->SetText(QStringLiteral("100"));
    else if (style == 1)
        EditDelai->SetText(QStringLiteral("10"));
    else
        EditDelai->SetText(QStringLiteral("100"));
    // PreviewStyle is kept at 0 or above, so no choice (-1) is stored as the first style.
    PreviewStyle = std::max(0, style);
    RebuildBannerLabel();
}

void TJavaScriptsFrm::EditWidthChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    bool ok = false;
    const int w = EditWidth->Text().trimmed().toInt(&ok);
    // An empty field is left alone so that it can be cleared and typed anew; the preview then
    // takes the full 576 pixels. Other text that is no number from 1 up is replaced by 72.
    if (!EditWidth->Text().isEmpty() && (!ok || w < 1))
        EditWidth->SetText(QStringLiteral("72"));
    // The field is read again, as the line above may have changed it. The box gets its width
    // before the rebuild, because RebuildBannerLabel fits the label to the box.
    ScrollBox1->setFixedWidth(BannerPreviewWidth(EditWidth->Text()));
    RebuildBannerLabel();
}

void TJavaScriptsFrm::EditDelaiChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    bool ok = false;
    const int d = EditDelai->Text().trimmed().toInt(&ok);
    // A delay that is no number from 1 up runs the preview at 100 ms without touching the field.
    // An interval of 0 would make the timer fire on every pass of the event loop.
    Timer1->setInterval(ok && d >= 1 ? d : 100);
}

// ----- Time and date ------------------------------------------------------------------------

void TJavaScriptsFrm::RadioButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Clearing and filling the combo changes its current item several times. With its signals held
    // back, the sample is made once, by the direct call at the end.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    if (RadioButton1->isChecked()) {
        for (int id : {770, 771, 772, 773})
            ComboBox1->addItem(LoadStr(id));
    } else {
        for (int id : {765, 766, 767, 768, 769})
            ComboBox1->addItem(LoadStr(id));
    }
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change(ComboBox1);
}

void TJavaScriptsFrm::ComboBox1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    Edit1->setText(StyleSample(RadioButton2->isChecked(), ComboBox1->currentText()));
}

// ----- URL menu -----------------------------------------------------------------------------

void TJavaScriptsFrm::SpeedButton1Click(QObject *Sender)
{
    const QString file = Browse(1);
    if (file.isEmpty())
        return;
    const QString path = PagePath(file);
    // Two pages share this handler: SpeedButton5 fills ComboBox12, the link of a rotating image,
    // and other senders fill ComboBox3 on the menu page.
    if (Sender == SpeedButton5)
        ComboBox12->setEditText(path);
    else
        ComboBox3->setEditText(path);
}

// Adds a menu entry in two halves: the label from ComboBox4 goes to the list on show and its
// address from ComboBox3 to ItemValues. Entry i of the list and ItemValues[i] belong together, so
// whatever adds, removes or reorders one has to do the same to the other.
void TJavaScriptsFrm::AjouterBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ComboBox3->currentText().isEmpty() || ComboBox4->currentText().isEmpty()) {
        TellJs(73);
        return;
    }
    if (RadioButton4->isChecked())
        ListBox1->addItem(ComboBox4->currentText());
    else
        ComboBox2->addItem(ComboBox4->currentText());
    // An entry added is not selected.
    ComboBox2->setCurrentIndex(-1);
    ListBox1->setCurrentRow(-1);
    ItemValues << ComboBox3->currentText();
    if (MainForm) {
        // The histories are given the combos while these still hold the entry; the fields are
        // cleared after that.
        MainForm->AddToComboHistory(ComboBox3);
        MainForm->AddToComboHistory(ComboBox4);
    }
    ComboBox3->setEditText(QString());
    ComboBox4->setEditText(QString());
}

void TJavaScriptsFrm::ModifierBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ComboBox3->currentText().isEmpty() || ComboBox4->currentText().isEmpty()) {
        TellJs(73);
        return;
    }
    const bool list = RadioButton4->isChecked();
    const int i = list ? ListBox1->currentRow() : ComboBox2->currentIndex();
    // The row is checked against ItemValues too, since it indexes both the list and the values. -1
    // means that nothing is selected.
    if (i < 0 || i >= ItemValues.size()) {
        TellJs(72);
        return;
    }
    if (list) {
        ListBox1->item(i)->setText(ComboBox4->currentText());
        // The selection is dropped after the change, so a second click needs a new choice and
        // otherwise shows message 72.
        ListBox1->setCurrentRow(-1);
    } else {
        ComboBox2->setItemText(i, ComboBox4->currentText());
        ComboBox2->setCurrentIndex(-1);
    }
    ItemValues[i] = ComboBox3->currentText();
}

void TJavaScriptsFrm::CopierBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool list = RadioButton4->isChecked();
    const int i = list ? ListBox1->currentRow() : ComboBox2->currentIndex();
    if (i < 0 || i >= ItemValues.size()) {
        TellJs(72);
        return;
    }
    // The reverse of AjouterBtnClick: both halves go back to the fields for editing, and the entry
    // stays in the list until ModifierBtnClick overwrites it.
    ComboBox4->setEditText(list ? ListBox1->item(i)->text() : ComboBox2->itemText(i));
    ComboBox3->setEditText(ItemValues.at(i));
}

void TJavaScriptsFrm::EffacerBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool list = RadioButton4->isChecked();
    const int i = list ? ListBox1->currentRow() : ComboBox2->currentIndex();
    if (i < 0 || i >= ItemValues.size()) {
        TellJs(72);
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here; removeItem frees
    // its own.
    if (list)
        delete ListBox1->takeItem(i);
    else
        ComboBox2->removeItem(i);
    ItemValues.removeAt(i);
}

// Switches between drop-down and list box. Only the labels move, in their order, so ItemValues
// still fits and isn't touched. A click that doesn't change the kind finds the other list empty
// and moves nothing.
void TJavaScriptsFrm::RadioButton3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool list = RadioButton4->isChecked();
    // The items move to the list now shown.
    if (list && ComboBox2->count() > 0) {
        for (int i = 0; i < ComboBox2->count(); ++i)
            ListBox1->addItem(ComboBox2->itemText(i));
        ComboBox2->clear();
    } else if (!list && ListBox1->count() > 0) {
        for (int i = 0; i < ListBox1->count(); ++i)
            ComboBox2->addItem(ListBox1->item(i)->text());
        ListBox1->clear();
    }
    // Qt selects the first item added to an empty combo, so the selection is taken away after the
    // move.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setVisible(!list);
    ListBox1->setVisible(list);
    LinesLabel->setVisible(list);
    Edit3->setVisible(list);
    TitleLabel->setVisible(!list);
    Edit5->setVisible(!list);
    Edit3Change(Edit3);
}

void TJavaScriptsFrm::Edit3Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int rows = Edit3->Position();
    // With a font height of 16 and 5 rows, the box is (16 + 2) * 5 + 4 = 94 pixels high.
    const int item = ListBox1->fontMetrics().height() + 2;
    ListBox1->setFixedHeight(item * rows + 4);
}

// ----- Image list ---------------------------------------------------------------------------

int TJavaScriptsFrm::ImageListIndex() const
{
    // CheckBox6 decides which of the two widgets holds the images. The index is -1 when nothing is
    // selected and otherwise also points into ItemValues.
    return CheckBox6->isChecked() ? ListBox2->currentRow() : ComboBox5->currentIndex();
}

int TJavaScriptsFrm::ImageListCount() const { return CheckBox6->isChecked() ? ListBox2->count() : ComboBox5->count(); }

// Gives the names in the order of their paths in ItemValues. Button8Click blanks the row it edits,
// so that name has to come from m_editedName.
QStringList TJavaScriptsFrm::ImageListItems() const
{
    QStringList items;
    const bool list = CheckBox6->isChecked();
    for (int i = 0; i < ImageListCount(); ++i)
        items << (list ? ListBox2->item(i)->text() : ComboBox5->itemText(i));
    // The entry under edit keeps its name until the edit ends.
    if (list && EditedItem >= 0 && EditedItem < items.size())
        items[EditedItem] = m_editedName;
    return items;
}

void TJavaScriptsFrm::Edit16Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    Button7->setEnabled(!Edit16->text().isEmpty());
}

void TJavaScriptsFrm::Button7Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // An edit still open is stored first. This also brings the buttons back to their normal state
    // before a row is added.
    EndItemEdit(true);
    if (Edit16->text().isEmpty())
        return;
    QString dimensions;
    const QString file = Browse(5, &dimensions);
    if (file.isEmpty())
        return;
    // The first picture gives the preview its size.
    if (ComboBox5->count() == 0 && ListBox2->count() == 0)
        TakeDimensions(dimensions, Edit7, Edit8);
    const QString path = PagePath(file);
    if (path.isEmpty())
        return;
    // The path is stored before the row is added and selected, so that ImageListSelect, when a
    // selection runs it, finds a value at the new index.
    ItemValues << path;
    if (CheckBox6->isChecked()) {
        ListBox2->addItem(Edit16->text());
        ListBox2->setCurrentRow(ListBox2->count() - 1);
    } else {
        ComboBox5->addItem(Edit16->text());
        ComboBox5->setCurrentIndex(ComboBox5->count() - 1);
    }
    ShowPicture(ImageSel, file);
    Edit16->clear();
    UpdateMoveButtons();
}

// Renames a row in place: EditEdit4 is laid over it, and EndItemEdit takes the result. EditedItem
// is the row under edit, or negative when there is none, and a second edit can't start before the
// first has ended.
void TJavaScriptsFrm::Button8Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int i = ListBox2->currentRow();
    if (!CheckBox6->isChecked() || i < 0 || EditedItem >= 0)
        return;
    EditedItem = i;
    m_editedName = ListBox2->item(i)->text();
    // The row is blanked so that its old name doesn't show beside or behind the edit field.
    ListBox2->item(i)->setText(QString());
    EditEdit4->setGeometry(ListBox2->visualItemRect(ListBox2->item(i)));
    EditEdit4->setText(m_editedName);
    EditEdit4->show();
    EditEdit4->setFocus();
    EditEdit4->selectAll();
    // Adding, deleting or moving rows could make EditedItem point to another row, so these buttons
    // stay off until EndItemEdit.
    for (QWidget *w : std::initializer_list<QWidget *>{Button7, Button8, Button9, HautBtn, BasBtn})
        w->setEnabled(false);
}

// Ends the rename, with the new name or, when Store is false, the old one. Without an edit it does
// nothing, so other handlers can call it first without asking.
void TJavaScriptsFrm::EndItemEdit(bool Store)
{
    if (EditedItem < 0)
        return;
    const int i = EditedItem;
    // Cleared before the field is hidden, so a further call that comes in meanwhile returns at
    // once.
    EditedItem = -1;
    EditEdit4->hide();
    if (i < ListBox2->count())
        ListBox2->item(i)->setText(Store ? EditEdit4->text() : m_editedName);
    Button8->setEnabled(true);
    Button9->setEnabled(true);
    // Button7 and the move buttons depend on more than the edit, so their own rules decide whether
    // they come back on.
    Edit16Change(Edit16);
    UpdateMoveButtons();
}

void TJavaScriptsFrm::Button9Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    EndItemEdit(true);
    const int i = ImageListIndex();
    if (i < 0 || i >= ItemValues.size())
        return;
    if (CheckBox6->isChecked())
        delete ListBox2->takeItem(i);
    else
        ComboBox5->removeItem(i);
    ItemValues.removeAt(i);
    UpdateMoveButtons();
}

void TJavaScriptsFrm::HautBtnClick(QObject *Sender)
{
    const int i = ListBox2->currentRow();
    // Serves both directions: HautBtn moves the row up, any other sender down. BasBtnClick passes
    // its sender on for this reason.
    const int j = Sender == HautBtn ? i - 1 : i + 1;
    if (i < 0 || j < 0 || j >= ListBox2->count() || j >= ItemValues.size() || i >= ItemValues.size())
        return;
    // The rows stay in place and swap texts, and their paths swap with them. With A, B, C and B
    // selected, moving up gives B, A, C with row 0 selected. The paths are swapped before the
    // selection moves, so the preview is looked up in the new order.
    const QString a = ListBox2->item(i)->text();
    ListBox2->item(i)->setText(ListBox2->item(j)->text());
    ListBox2->item(j)->setText(a);
    ItemValues.swapItemsAt(i, j);
    ListBox2->setCurrentRow(j);
    UpdateMoveButtons();
}

void TJavaScriptsFrm::BasBtnClick(QObject *Sender) { HautBtnClick(Sender); }

void TJavaScriptsFrm::UpdateMoveButtons()
{
    const bool list = CheckBox6->isChecked();
    const int i = ListBox2->currentRow();
    HautBtn->setVisible(list);
    BasBtn->setVisible(list);
    // The first row can't go up and the last can't go down; with no row selected (-1) both buttons
    // are off.
    HautBtn->setEnabled(list && i > 0);
    BasBtn->setEnabled(list && i >= 0 && i < ListBox2->count() - 1);
}

void TJavaScriptsFrm::CheckBox6Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The rename works on ListBox2 whatever CheckBox6 now says, so the name is stored before the
    // rows are copied to the combo.
    EndItemEdit(true);
    const bool list = CheckBox6->isChecked();
    {
        // The inner block holds the signals back while one list is half filled and the other not
        // yet cleared. The paths in ItemValues keep their order and need no change.
        const QSignalBlocker b1(ComboBox5);
        const QSignalBlocker b2(ListBox2);
        if (list && ComboBox5->count() > 0) {
            // Read before clear(), which would lose the selection.
            const int at = ComboBox5->currentIndex();
            for (int i = 0; i < ComboBox5->count(); ++i)
                ListBox2->addItem(ComboBox5->itemText(i));
            ComboBox5->clear();
            ListBox2->setCurrentRow(at);
        } else if (!list && ListBox2->count() > 0) {
            const int at = ListBox2->currentRow();
            for (int i = 0; i < ListBox2->count(); ++i)
                ComboBox5->addItem(ListBox2->item(i)->text());
            ListBox2->clear();
            ComboBox5->setCurrentIndex(at);
        }
    }
    ComboBox5->setVisible(!list);
    ListBox2->setVisible(list);
    UpdateMoveButtons();
}

void TJavaScriptsFrm::ImageListSelect(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Comes before the early return, so the move buttons also follow a selection that has gone.
    UpdateMoveButtons();
    const int i = ImageListIndex();
    if (i < 0 || i >= ItemValues.size())
        return;
    ShowPicture(ImageSel, FullPath(ItemValues.at(i)));
    // The new picture may have another size, which counts when a field holds "0".
    Edit7Change(Edit7);
}

void TJavaScriptsFrm::Edit7Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // "0" takes the picture's own size.
    auto size = [](TUpDownEdit *Edit, int Own, int Default) {
        bool ok = false;
        const int v = Edit->Text().trimmed().toInt(&ok);
        if (!ok)
            return Default;
        return v == 0 ? Own : v;
    };
    // With a 200 x 100 picture, "0" in Edit7 gives a width of 200 and an empty Edit8 a height of
    // 240. Without a picture "0" falls back to 320 and 240. A negative number is raised to 1 by
    // the clamp below.
    const QSize own = ImageSel->Picture().size();
    const int w = size(Edit7, own.width() > 0 ? own.width() : 320, 320);
    const int h = size(Edit8, own.height() > 0 ? own.height() : 240, 240);
    ImageSel->setFixedSize(std::clamp(w, 1, 9999), std::clamp(h, 1, 9999));
}

bool TJavaScriptsFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Return stores the name and Escape restores the old one. Both keys are swallowed, since the
    // dialog would otherwise take them for its default button and for cancel.
    if (Watched == EditEdit4 && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EndItemEdit(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            EndItemEdit(false);
            return true;
        }
    } else if (Watched == ListBox2->viewport() && Event->type() == QEvent::MouseButtonPress) {
        // The press isn't swallowed: the edit ends first, then the list handles the click as
        // usual.
        EndItemEdit(true);
    } else if (Watched == Image1 && Event->type() == QEvent::MouseMove) {
        // The pictures change places only when an over picture is loaded; otherwise hiding Image1
        // would leave the area empty.
        if (!Image2->Picture().isNull()) {
            Image2->show();
            Image1->hide();
        }
    } else if (Watched == Image1->parent() && Event->type() == QEvent::MouseMove) {
        // Moves over the over picture reach its area too: they keep it.
        const QPoint at = static_cast<QMouseEvent *>(Event)->position().toPoint();
        if (!(Image2->isVisible() && Image2->geometry().contains(at))) {
            Image1->show();
            Image2->hide();
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// ----- Rollover -----------------------------------------------------------------------------

void TJavaScriptsFrm::Image1BtnClick(QObject *Sender)
{
    const QString file = Browse(5);
    if (file.isEmpty())
        return;
    const QString path = PagePath(file);
    if (path.isEmpty())
        return;
    // The page path is kept for the script, while the preview loads the file by the path the
    // dialog gave.
    if (Sender == Image2Btn) {
        OverImageFile = path;
        ShowPicture(Image2, file);
    } else {
        OutImageFile = path;
        ShowPicture(Image1, file);
    }
    // The over picture takes the out picture's place and size.
    Image1->move(0, 0);
    Image2->setGeometry(0, 0, Image1->width(), Image1->height());
    Image1->show();
    Image2->hide();
}

void TJavaScriptsFrm::LienBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    PopupMenu1->popup(LienBtn->mapToGlobal(QPoint(0, LienBtn->height())));
}

void TJavaScriptsFrm::LienExterne1Click(QObject *Sender)
{
    // The link's start tag, empty when the link dialog was cancelled.
    if (Sender == LienInterne1) {
        TLienIntFrm form(this);
        form.CallerMode = 1;
        form.BitBtn2->setEnabled(false);
        form.DestinationCtlPage->SetActivePage(form.TabSheet1);
        ShowModal(&form);
        // Taken over whatever the dialog returned, so cancelling also removes a link chosen
        // before.
        RolloverLink = form.LinkText;
    } else {
        TlienFrm form(this);
        form.CallerMode = 1;
        form.BitBtn2->setEnabled(false);
        ShowModal(&form);
        RolloverLink = form.LinkText;
    }
}

// ----- Note window --------------------------------------------------------------------------

void TJavaScriptsFrm::SpeedButton2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString file = Browse(5);
    if (!file.isEmpty())
        ComboBox6->setEditText(PagePath(file));
}

void TJavaScriptsFrm::NotePreview(QObject *Sender)
{
    Q_UNUSED(Sender);
    QFont font(FontName2->currentText());
    const int n = ComboBox8->currentText().toInt();
    // Turns the size number into points with whole-number division: 1 gives 7, 3 gives 45 / 10 + 6
    // = 10, and text that is no number counts as 0 and gives 6. QFont doesn't accept a point size
    // of 0 or less, hence the lower limit.
    font.setPointSize(std::max(1, n * 15 / 10 + 6));
    Memo1->setFont(font);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, ColorButton1->Color());
    p.setColor(QPalette::Base, ColorButton2->Color());
    Memo1->setPalette(p);
}

// ----- News box -----------------------------------------------------------------------------

void TJavaScriptsFrm::NewsPreview(QObject *Sender)
{
    Q_UNUSED(Sender);
    bool ok = false;
    for (TUpDownEdit *e : {Edit10, Edit11}) {
        const int v = e->Text().trimmed().toInt(&ok);
        // An empty field is left for typing, as in EditWidthChange; other text that is no number
        // from 1 up becomes 1. NewsBoxSize limits the values again, so 12 rows still show as 9.
        if (!e->Text().isEmpty() && (!ok || v < 1))
            e->SetText(QStringLiteral("1"));
    }
    Memo2->setFixedSize(NewsBoxSize(Edit10->Position(), Edit11->Position(), Memo2->fontMetrics().height()));
}

// ----- Rotating images ----------------------------------------------------------------------

void TJavaScriptsFrm::SpeedButton4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QString dimensions;
    const QString file = Browse(5, &dimensions);
    if (file.isEmpty())
        return;
    // The first picture sets the size; once the list has entries, the size fields are left as they
    // are.
    if (ComboBox13->count() == 0)
        TakeDimensions(dimensions, Edit13, Edit14);
    ComboBox11->setEditText(PagePath(file));
    ShowPicture(ImageSel2, file);
}

void TJavaScriptsFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ComboBox11->currentText().isEmpty() || ComboBox12->currentText().isEmpty()) {
        TellJs(73);
        return;
    }
    // On this page the list holds the picture paths and ItemValues the links, index by index.
    ComboBox13->addItem(ComboBox11->currentText());
    ItemValues << ComboBox12->currentText();
    // Qt selects the first item added to an empty combo; later additions leave the selection
    // alone. The fields aren't cleared here, so the next entry can start from them.
    if (ComboBox13->count() == 1)
        ComboBox13->setCurrentIndex(-1);
    if (MainForm) {
        MainForm->AddToComboHistory(ComboBox11);
        MainForm->AddToComboHistory(ComboBox12);
    }
}

void TJavaScriptsFrm::BitBtn3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (ComboBox11->currentText().isEmpty() || ComboBox12->currentText().isEmpty()) {
        TellJs(73);
        return;
    }
    const int i = ComboBox13->currentIndex();
    if (i < 0 || i >= ItemValues.size()) {
        TellJs(72);
        return;
    }
    ComboBox13->setItemText(i, ComboBox11->currentText());
    ItemValues[i] = ComboBox12->currentText();
}

void TJavaScriptsFrm::BitBtn4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int i = ComboBox13->currentIndex();
    if (i < 0 || i >= ItemValues.size()) {
        TellJs(72);
        return;
    }
    ComboBox11->setEditText(ComboBox13->itemText(i));
    ComboBox12->setEditText(ItemValues.at(i));
}

void TJavaScriptsFrm::BitBtn5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int i = ComboBox13->currentIndex();
    if (i < 0 || i >= ItemValues.size()) {
        TellJs(72);
        return;
    }
    ComboBox13->removeItem(i);
    ItemValues.removeAt(i);
    // Done last, as removing the current item moves the selection and may bring up another
    // picture. The preview ends empty.
    ImageSel2->SetPicture(QImage());
}

void TJavaScriptsFrm::ComboBox13Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int i = ComboBox13->currentIndex();
    // The item text is the picture's own path here, not a name as in the image list, so ItemValues
    // isn't needed.
    if (i >= 0)
        ShowPicture(ImageSel2, FullPath(ComboBox13->itemText(i)));
}

// ----- Password -----------------------------------------------------------------------------

void TJavaScriptsFrm::SpeedButton3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString file = Browse(1);
    if (file.isEmpty())
        return;
    // The protected document always goes beside the page.
    const QString name = PagePath(file, true);
    if (name.isEmpty())
        return;
    const QFileInfo info(name);
    // Splits off the last extension: "secret.htm" leaves "secret" in the field and ".htm" in the
    // tool tip, which is where the extension is kept. A name without one stays whole and the tool
    // tip is empty.
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    ComboBox7->setEditText(name.left(name.size() - extension.size()));
    ComboBox7->setToolTip(extension);
}
