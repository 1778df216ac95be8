#pragma once

// The HTML tag reference: a floating tool window listing the tags of the
// program folder's "ref/htmltags.ref", with the description of the chosen
// tag, letter buttons that jump to the tags of a letter, and the insertion
// of the chosen tag into the active document.
//
// The reference file holds two lines per tag: the tag line (an icon code,
// then the tag text as it is inserted) and the description line (a blank,
// then the description). The reading, the search and the insertion texts
// are plain functions.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTextEdit;
class QTreeWidget;
class TFlatButton;
class TImageList;

// One tag of the reference: its text, its icon code's image (-1 none, or
// the default when the code is not known: -2) and the line it came from.
struct TTagRefNode
{
    QString Text;
    int Image = -2;
    int Line = 0;
    bool operator==(const TTagRefNode &) const = default;
};

// The file's lines: UTF-8 when valid, else Windows-1252; any line end.
QStringList SplitRefLines(const QByteArray &Data);
// A node for every tag line (not starting with a blank, not empty), when
// the file has at least two lines.
QList<TTagRefNode> ReadTagNodes(const QStringList &Lines);
// The description of the tag whose text is Text: the line after the last
// tag line holding it, without its first character; empty when there is
// none.
QString TagDescription(const QStringList &Lines, const QString &Text);
// What the insertion of a tag text puts before and after the selection: a
// comment opener gives "<!-- " and " -->"; otherwise the text up to its
// second "<" goes before, the rest after (a text that does not start with
// "<" goes wholly after).
void SplitTagText(const QString &Text, QString &BeginText, QString &EndText);
// The node a letter button chooses, with node Selected chosen now (-1 for
// none): the first tag whose name (three characters from the second) sorts
// at or after Letter, from the tag after Selected when both have Letter as
// their first name character; the last node when none does. -1 without
// nodes.
int LetterTarget(const QList<TTagRefNode> &Nodes, int Selected, QChar Letter);

class TTagFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TTagFrm(QWidget *Parent = nullptr);
    ~TTagFrm() override;

    // ----- Components -------------------------------------------------------------
    QTreeWidget *TreeView1 = nullptr;
    QSplitter *MilieuBar = nullptr;
    QTextEdit *RichEdit1 = nullptr;
    QWidget *Panel1 = nullptr;
    std::array<TFlatButton *, 26> ExplorerButtons{}; // ExplorerButton1..26: A to Z
    QPushButton *Button1 = nullptr;                  // Insert
    QStatusBar *StatusBar1 = nullptr;
    TImageList *ImageList1 = nullptr;

    QStringList RefLines;
    QList<TTagRefNode> Nodes;

    // The reference file of the program folder.
    static QString RefFile();

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void ListBox1Click(QObject *Sender);
    void ListBox1DblClick(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void Button12MouseUp(QObject *Sender);
    // A letter typed in the tree: the letter button's jump.
    void JumpToLetter(QChar Letter);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    int SelectedNode() const;
};

// The window while it is open.
extern TTagFrm *TagFrm;
