/*
 * Writes the lines of a new page and recognises or renews the modification stamp in its header
 * comment. DateToStr fixes the date at eight characters, which the length test in IsStampLine
 * relies on, and StampLineIndex relies on the line order that NewPageLines produces.
 */
#include "app/PageHeader.h"

#include "platform/StrUtils.h"

#include <QLocale>

namespace app {

namespace {

// A default QDate is invalid, so Today follows the clock until SetToday gives a valid date.
QDate g_today;

const QLatin1String kStampLabel("LAST MODIFIED: ");

// The system's short date form with every field made two digits wide.
QString TwoDigitShortFormat()
{
    const QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    QString out;
    // Works on runs of equal letters: "M/d/yyyy" becomes "MM/dd/yy". Runs of three or more "d" or
    // "M" stand for names and are copied as they are, which can make the date longer than eight
    // characters.
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f.at(i);
        qsizetype n = 1;
        while (i + n < f.size() && f.at(i + n) == c)
            ++n;
        if (c == u'd' && n <= 2)
            out += QLatin1String("dd");
        else if (c == u'M' && n <= 2)
            out += QLatin1String("MM");
        else if (c == u'y')
            out += QLatin1String("yy");
        else
            out += f.mid(i, n);
        i += n;
    }
    return out;
}

} // namespace

QString DateToStr(const QDate &Date)
{
    // The C locale keeps digits and names independent of the system's language; only the order and
    // separators come from the system.
    const QString s = QLocale::c().toString(Date, TwoDigitShortFormat());
    if (s.size() == 8)
        return s;
    return QLocale::c().toString(Date, QStringLiteral("MM/dd/yy"));
}

QDate Today() { return g_today.isValid() ? g_today : QDate::currentDate(); }

void SetToday(const QDate &Date) { g_today = Date; }

QStringList NewPageLines(const TPageHeaders &Headers, bool Prolog, bool Comment, const QString &Date)
{
    QStringList lines;
    if (Prolog)
        lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">");
    if (Comment) {
        // These five lines put the stamp at index 3, or at 4 after a DOCTYPE line, the two places
        // StampLineIndex chooses between.
        lines << QStringLiteral("<!-- ") + QString(49, u'*');
        lines << QStringLiteral("        TAVRION EDITOR");
        lines << QStringLiteral("        CREATION DATE: ") + Date;
        lines << QStringLiteral("        LAST MODIFIED: ") + Date;
        lines << QString(50, u'*') + QStringLiteral(" -->");
    }
    lines << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>");
    lines << QStringLiteral("<TITLE>") + Headers.Title + QStringLiteral("</TITLE>");
    const auto meta = [](const char *Name, const QString &Content) {
        return QStringLiteral("<META NAME=\"") + QLatin1String(Name) + QStringLiteral("\" CONTENT=\"") + Content
               + QStringLiteral("\">");
    };
    lines << meta("Author", Headers.Author);
    lines << meta("Description", Headers.Description);
    lines << meta("Keywords", Headers.Keywords);
    lines << QStringLiteral("</HEAD>") << QStringLiteral("<BODY>") << QString() << QString()
          << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lines;
}

int StampLineIndex(const QString &Line3)
{
    return platform::TrimBlanks(Line3).toUpper().contains(kStampLabel) ? 3 : 4;
}

bool IsStampLine(const QString &Line)
{
    const QString s = platform::TrimBlanks(Line).toUpper();
    return s.startsWith(kStampLabel) && s.size() == 23;
}

QString StampLine(const QString &Date) { return QStringLiteral("        LAST MODIFIED: ") + Date; }

bool StampIsCurrent(const QString &Line, const QString &Date)
{
    // The label and date are compared whole, so a stamp with extra text after the date is not
    // current.
    return platform::TrimBlanks(Line).toUpper() == (kStampLabel + Date).toUpper();
}

} // namespace app
