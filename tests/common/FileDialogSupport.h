#pragma once

// Driving the program's own file dialog from a scripted modal answer: the
// dialog goes to Folder, selects Name (so that its preview shows the file)
// and is closed with OK on that file.

#include <QDialog>
#include <QString>

#include <functional>

// The handler for DialogScript::modal(). Before OK, Touch (when given) may
// change the live form, e.g. what its preview shows.
std::function<int(QDialog *)> ChooseInFileDialog(const QString &Folder, const QString &Name,
                                                 std::function<void(QDialog *)> Touch = {});
