#pragma once

// The image readers: JPEG, GIF (its first picture), BMP and PNG files into a
// picture at a chosen colour depth, through Qt's image readers. Every part of
// the program that reads a picture file goes through these four functions.

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

#include <functional>

class QPaintDevice;

// The colour depth asked of the readers, as the image control names it.
enum TLoadResolution { lColorVga, lMonoChrome, lColor16, lColor256, lColorTrue, lAutoMatic };

// The one colour table of the program handed to every read: when it holds
// colours, a picture read at 8 bits is mapped onto it. Empty: none. The
// readers never change it.
extern QList<QRgb> ImagePalette;

// Called now and then while a picture is read, with the part read so far in
// percent (100 once it is read); returns 0 to stop the read, anything else to
// go on.
using TReadCallback = std::function<int(int Percent)>;

// Each reads FileName as its own format only. Resolution is the colour depth
// in bits: 0 the sixteen colours of a VGA screen, 1 black and white, 4 sixteen
// and 8 up to 256 colours chosen for the picture (8: ImagePalette's when set),
// 24 true colour (the picture's alpha kept). Dither spreads the error of the
// nearest colour over the neighbouring pixels. On success Bitmap receives the
// picture (an indexed picture carries its colour table) and the result is
// true; on failure, or when Callback stops the read, the result is false and
// Bitmap is left as it was.
bool ReadJpgFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback = nullptr);
bool ReadGifFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback = nullptr);
bool ReadBmpFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback = nullptr);
bool ReadPngFile(const QString &FileName, int Resolution, bool Dither, QImage &Bitmap, const TReadCallback &Callback = nullptr);

// The resolution to ask of the readers for a device (the primary screen when
// Device is null): 4 below 5 bits a pixel, 8 at 8 bits, 24 at 16 bits or
// more, 8 otherwise.
int ScreenColorBits(const QPaintDevice *Device = nullptr);
int ScreenColorBits(int BitsPerPixel);

// The conversion the readers apply to what they read.
QImage ConvertToResolution(const QImage &Picture, int Resolution, bool Dither, const QList<QRgb> &Palette = {});
