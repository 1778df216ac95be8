/*
 * Reads the applet tree and the per-applet templates into structures. The steps chain:
 * ReadAppletCatalogue marks which nodes have children, IsApplet accepts the leaves,
 * AppletTemplateFile turns a leaf's name into a path, and ReadAppletTemplate loads that path and
 * parses it. Names are checked before they become part of a path, and a failed read gives an empty
 * catalogue or false.
 */
#include "dialogs/structure/AppletCatalogue.h"

#include <QRegularExpression>

namespace {

// A path below a folder of the program: relative, without "..".
bool StaysBelowProgram(const QString &Path)
{
    // The colon test also refuses drive forms such as "C:x", which start with no slash.
    if (Path.startsWith(u'/') || Path.startsWith(u'\\') || Path.contains(u':'))
        return false;
    static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
    const QStringList parts = Path.split(separator);
    for (const QString &p : parts)
        if (p.trimmed() == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

TAppletTemplate ParseAppletTemplate(const QString &Text)
{
    TAppletTemplate t;
    t.Text = Text;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = Text.split(lineEnd);
    bool ok = false;
    const int context = lines.value(0).trimmed().toInt(&ok);
    t.HelpContext = ok && context > 0 ? context : 0;
    const QStringList items = lines.value(1).split(u';');
    QString first = items.value(0).trimmed();
    first.replace(u'\\', u'/');
    if (first.isEmpty() || !StaysBelowProgram(first))
        return t;
    // "folder/First.class" gives "folder/" and "First.class"; without a slash the index is -1, so
    // Folder stays empty and the whole item is the file.
    const qsizetype slash = first.lastIndexOf(u'/');
    t.Folder = first.left(slash + 1);
    const QString firstFile = first.mid(slash + 1);
    if (!firstFile.isEmpty())
        t.ClassFiles.append(firstFile);
    for (qsizetype i = 1; i < items.size(); ++i) {
        // Later items share the first one's folder, so one with its own path is dropped.
        const QString f = items.at(i).trimmed();
        if (!f.isEmpty() && !f.contains(u'/') && !f.contains(u'\\') && StaysBelowProgram(f))
            t.ClassFiles.append(f);
    }
    return t;
}

bool TAppletCatalogue::IsApplet(int Index) const
{
    return Index >= 0 && Index < Nodes.size() && Index < HasChildren.size() && !HasChildren.at(Index);
}

TAppletCatalogue ReadAppletCatalogue(const QString &ProgramFolder)
{
    TAppletCatalogue c;
    QString text;
    if (platform::ReadReferenceFile(ProgramFolder + QStringLiteral("ref/appletse.ref"), text))
        c.Nodes = platform::ReadTreeText(text);
    c.HasChildren.fill(false, c.Nodes.size());
    for (const platform::TTreeTextNode &n : std::as_const(c.Nodes))
        if (n.Parent >= 0 && n.Parent < c.Nodes.size())
            c.HasChildren[n.Parent] = true;
    return c;
}

QString AppletTemplateFile(const QString &ProgramFolder, const QString &Node)
{
    const QString name = Node.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == QLatin1String("..")
        || name == QLatin1String("."))
        return QString();
    return ProgramFolder + QStringLiteral("EScripts/java/") + name + QStringLiteral(".scr");
}

bool ReadAppletTemplate(const QString &FileName, TAppletTemplate &Template)
{
    QString text;
    if (FileName.isEmpty() || !platform::ReadReferenceFile(FileName, text, 1024 * 1024))
        return false;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Template = ParseAppletTemplate(text);
    return true;
}
