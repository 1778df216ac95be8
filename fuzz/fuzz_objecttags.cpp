// Random text read as an APPLET and as an OBJECT element: no crash, and
// the element written from what was read gives the same fields, and the
// same text, when read and written again. The same text read as the applet
// catalogue's tree text and as an applet template: whatever it holds, the
// class files stay below their folder.

#include "dialogs/structure/AppletCatalogue.h"
#include "dialogs/structure/ObjectTags.h"
#include "platform/TreeText.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

} // namespace

constexpr size_t MaxInput = 2048;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // An applet or object element with a dozen parameters.
    Size = std::min(Size, MaxInput);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));

    const TAppletFields applet = ReadAppletElement(text);
    const QString appletText =
        BuildObjectElement(BuildAppletTag(applet, scripting::EventAttributes(applet.Events)), applet.Body, QStringLiteral("</APPLET>"));
    // The same fields, and the same text when written again (what was read
    // of the attributes, as written, may differ: the first text may have had
    // no start tag).
    TAppletFields appletAgain = ReadAppletElement(appletText);
    Check(BuildObjectElement(BuildAppletTag(appletAgain, scripting::EventAttributes(appletAgain.Events)), appletAgain.Body,
                             QStringLiteral("</APPLET>"))
          == appletText);
    appletAgain.Read = applet.Read;
    Check(appletAgain == applet);

    const TObjectFields object = ReadObjectElement(text);
    const QString objectText =
        BuildObjectElement(BuildObjectTag(object, scripting::EventAttributes(object.Events)), object.Body, QStringLiteral("</OBJECT>"));
    TObjectFields objectAgain = ReadObjectElement(objectText);
    Check(BuildObjectElement(BuildObjectTag(objectAgain, scripting::EventAttributes(objectAgain.Events)), objectAgain.Body,
                             QStringLiteral("</OBJECT>"))
          == objectText);
    objectAgain.Read = object.Read;
    Check(objectAgain == object);

    const QList<platform::TTreeTextNode> nodes = platform::ReadTreeText(text);
    for (qsizetype i = 0; i < nodes.size(); ++i)
        Check(nodes.at(i).Parent < i);

    const TAppletTemplate t = ParseAppletTemplate(text);
    for (const QString &part : t.Folder.split(u'/'))
        Check(part.trimmed() != QLatin1String(".."));
    Check(!t.Folder.startsWith(u'/'));
    for (const QString &c : t.ClassFiles)
        Check(!c.contains(u'/') && !c.contains(u'\\') && c != QLatin1String(".."));
    return 0;
}
