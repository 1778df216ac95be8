// The tag reference without the window: the file's reading, the letter
// search and the insertion texts.

#include "dialogs/page/Tag.h"

#include "platform/TextCodec.h"

// Cuts the decoded text at CR, LF or the pair CR LF. Empty lines in the middle are kept, so that a
// tag line and the line after it stay neighbours.
QStringList SplitRefLines(const QByteArray &Data)
{
    const QString text = platform::DecodeText(Data);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // The LF of a pair is skipped; otherwise each such line end would add an empty line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A last line without a line end still counts, while a line end at the very end adds no empty
    // line.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QList<TTagRefNode> ReadTagNodes(const QStringList &Lines)
{
    QList<TTagRefNode> nodes;
    if (Lines.size() < 2)
        return nodes;
    for (int i = 0; i < Lines.size(); ++i) {
        const QString &line = Lines.at(i);
        // A leading blank marks a description line, which TagDescription reads later.
        if (line.isEmpty() || line.at(0) == u' ')
            continue;
        TTagRefNode n;
        n.Text = line.mid(1);
        n.Line = i;
        // The first character is the icon code and is not part of Text: 1<B></B> gives the text
        // <B></B> with picture 0.
        switch (line.at(0).unicode()) {
        case u'0': n.Image = -1; break;
        case u'1': n.Image = 0; break;
        case u'2': n.Image = 1; break;
        default: n.Image = -2; break;
        }
        nodes.append(n);
    }
    return nodes;
}

QString TagDescription(const QStringList &Lines, const QString &Text)
{
    QString description;
    // The loop stops one line early so that a following line exists. It does not stop at a match,
    // so a later one replaces an earlier one.
    for (int i = 0; i + 1 < Lines.size(); ++i) {
        const QString &line = Lines.at(i);
        if (!line.isEmpty() && QStringView(line).mid(1) == Text && !Lines.at(i + 1).isEmpty())
            description = Lines.at(i + 1).mid(1);
    }
    return description;
}

void SplitTagText(const QString &Text, QString &BeginText, QString &EndText)
{
    // Both results are emptied before Text is read, so neither may be the same string as Text.
    BeginText.clear();
    EndText.clear();
    if (Text.startsWith(QLatin1String("<!--"))) {
        BeginText = QStringLiteral("<!-- ");
        EndText = QStringLiteral(" -->");
        return;
    }
    // A text that does not start a tag (an entity) goes in whole after the
    // caret.
    if (!Text.startsWith(u'<')) {
        EndText = Text;
        return;
    }
    int opened = 0;
    for (const QChar c : Text) {
        // The count never goes down, so everything from the second < on belongs to the end:
        // <UL><LI></UL> gives <UL> and <LI></UL>.
        if (c == u'<')
            ++opened;
        if (opened == 1)
            BeginText += c;
        else
            EndText += c;
    }
}

int LetterTarget(const QList<TTagRefNode> &Nodes, int Selected, QChar Letter)
{
    const int last = int(Nodes.size()) - 1;
    if (last < 0)
        return -1;
    // A text too short to have a name gives a null character, which matches no letter.
    auto firstLetter = [&](int i) { return Nodes.at(i).Text.size() > 1 ? Nodes.at(i).Text.at(1) : QChar(); };
    int start = 0;
    // With <A>, <B>, <BIG>, <P> and the letter B, node 1 leads to 2; from 2 the next name differs,
    // so the search starts over and returns to 1.
    if (Selected >= 0 && Selected < last && firstLetter(Selected) == Letter && firstLetter(Selected + 1) == Letter)
        start = Selected + 1;
    const QString key(Letter);
    for (int i = start; i < last; ++i) {
        // The node's own tag line, so that a line out of step in the file
        // cannot send the search elsewhere.
        if (QStringView(Nodes.at(i).Text).mid(1, 3).compare(key) >= 0)
            return i;
    }
    // The loop leaves out the last node because it is the answer either way.
    return last;
}
