#pragma once

// The parts of a page the file commands write themselves: the text of a new
// page, and the "LAST MODIFIED: " stamp of its header comment, kept current
// at every save.

#include <QDate>
#include <QString>
#include <QStringList>

namespace app {

// The date as the header comment shows it: the system's short date with
// two-digit day, month and year, always 8 characters ("MM/dd/yy" when the
// system's form would give another length).
QString DateToStr(const QDate &Date);

// Today's date; tests may fix it (an invalid date returns to the clock).
QDate Today();
void SetToday(const QDate &Date);

// The four texts of a page's headers.
struct TPageHeaders
{
    QString Title;
    QString Description;
    QString Author;
    QString Keywords;
};

// The lines of a new page: the DOCTYPE line (Prolog), the five lines of the
// header comment (Comment) dated Date, then HTML, HEAD, TITLE, the META lines
// of author, description and keywords, and the empty BODY with two empty
// lines. The texts go in as typed.
QStringList NewPageLines(const TPageHeaders &Headers, bool Prolog, bool Comment, const QString &Date);

// The index of the line that may hold the stamp: 3, or 4 when line 3 does
// not hold "LAST MODIFIED: " (a header after a DOCTYPE line). Line3 is the
// fourth line of the document (empty when it has none).
int StampLineIndex(const QString &Line3);

// Whether Line is a stamp this program keeps current: trimmed and in upper
// case it begins with "LAST MODIFIED: " and is 23 characters long (the label
// and an 8-character date).
bool IsStampLine(const QString &Line);

// The stamp line for Date: eight blanks, the label, the date.
QString StampLine(const QString &Date);

// Whether the stamp line Line already reads Date.
bool StampIsCurrent(const QString &Line, const QString &Date);

} // namespace app
