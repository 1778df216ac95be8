#pragma once

// The image map's markup without the editor: a MAP element with its AREA
// lines and the image after it, read back and written; the zones' AREA text
// and the figures their coordinates describe; the closing of a polygon drawn
// point by point.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

struct TMapText
{
    QString Name;
    QString ImageTag;  // "<IMG ... >" without its USEMAP; empty without image
    QStringList Areas; // each AREA tag whole, as written
    // As written, to write back what the user leaves alone:
    QString MapTag;        // the MAP start tag
    QString Inner;         // what stands between it and "</MAP>" (null when never closed)
    QString ImageOriginal; // the image tag, USEMAP and all
};

// A map and the image after it, as the map launcher takes them: the name
// from the MAP tag's NAME (empty: nothing else is read), each AREA tag (any
// case, blanks and line breaks inside) before "</MAP>" (one without ">"
// ends the reading), and the first IMG tag after the map without its
// USEMAP attribute.
TMapText ReadMapText(const QString &Text);

// The markup OK writes over a map read from the page: the MAP tag with its
// other attributes kept (and its name as written unless changed), the map's
// content as written while the zones are the ones read (else each zone on a
// line of its own), "</MAP>", and the image as written while neither it nor
// the name changed (else with USEMAP). Read without a MAP tag: as
// BuildMapMarkup.
QString BuildEditedMapMarkup(const TMapText &Read, const QString &Name, const QStringList &Areas, const QString &ImageTag);

// Tag without its first USEMAP attribute (any case), quoted or not, and the
// blank before it.
QString RemoveUseMap(const QString &Tag);

enum TZoneShape { zsRectangle, zsCircle, zsPolygon, zsNone };

struct TZone
{
    TZoneShape Shape = zsNone;
    QRect Frame;           // rectangle, or a circle's bounding square
    int Radius = 0;        // circle
    QVector<QPoint> Points; // polygon, closed: its last point repeats the first
};

// The figure of an AREA tag: SHAPE (RECT, RECTANGLE, CIRCLE, CIRC, POLY,
// POLYGON, any case; the attributes read by name, any quoting) and COORDS, the leading integer of each
// comma-separated item (0 when it has none). An unknown shape is zsNone.
TZone ReadZone(const QString &Area);

// The AREA text of a zone: a rectangle at X, Y of W x H; a circle whose
// bounding square starts at X, Y with radius R (in W); a polygon's points.
QString AreaText(TZoneShape Shape, int X, int Y, int W, int H, const QVector<QPoint> &Points = {});

// A zone's whole AREA tag: Area (from AreaText) with its link. Kind 0: an
// external link, TARGET Text1 when given and HREF Text2 (empty Text2: no
// zone); kind 1: HREF Text1 (empty: no zone); kind 2: NOHREF. Empty when no
// zone is made.
QString ZoneTag(const QString &Area, const QString &Text1, const QString &Text2, int Kind);

// A zone redrawn with the link and events of an earlier one: Area (from
// AreaText) followed by what Kept holds after its COORDS value (its TARGET,
// HREF or NOHREF and events, up to its ">").
QString ZoneWithPreviousData(const QString &Area, const QString &Kept);

// The zone's text cut before its event handlers ("  ONCLICK=..." and the
// others written after two blanks), ending in ">".
QString ZoneWithoutEvents(const QString &Zone);
// The zone with Attributes (" onClick=..." ...) before its ">", after the
// handlers it had are cut off.
QString ZoneWithEvents(const QString &Zone, const QString &Attributes);

// The markup OK writes: the MAP tag, each zone on a line of its own after
// two blanks, "</MAP>", and the image tag with USEMAP (when there is one).
QString BuildMapMarkup(const QString &Name, const QStringList &Areas, const QString &ImageTag);

// The closing test after point N of Points (N >= 3) was placed: the edge
// from point N-1 to N is intersected with each earlier edge but the one next
// to it, the latest first. At a crossing, points N and J-2 become the
// crossing point and the points before J-2 are dropped; true is returned and
// Points holds the closed polygon (its last point repeating the first).
bool CheckPolygonClosure(QVector<QPoint> &Points, int N);
