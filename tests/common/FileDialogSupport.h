#pragma once

// Driving the program's own file dialog from a scripted modal answer: the
// dialog goes to Folder, selects Name (so that its preview shows the file)
// and is closed with OK on that file.

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

// The handler for DialogScript::modal(). Before OK, Touch (when given) may
// change the live form, e.g. what its preview shows.
std::function<int(QDialog *)> ChooseInFileDialog(const QString &Folder, const QString &Name,
                                                 std::function<void(QDialog *)> Touch = {});

// The handler for DialogScript::modal() that notes in Shown the folder the
// dialog opened in, then types Name and presses Open (Cancel when Name is
// empty).
std::function<int(QDialog *)> NoteFolderAndChoose(QStringList &Shown, const QString &Name);

class TFileManFrm;

// The names of the items the dialog's list shows, sorted.
QStringList ListedNames(TFileManFrm &Form);

// Selects the items named as a click in the list does (their first column
// only, the last one current), nothing else.
void ClickSelect(TFileManFrm &Form, const QStringList &Names);

// A GIF of Width x Height pixels, all of colour 0, its codes kept at three
// bits by a clear code after every two pixels (a file that decodes slowly
// for its size).
QByteArray ClearedGif(int Width, int Height);
