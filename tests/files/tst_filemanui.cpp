// The file dialog's tool buttons, folder tree, popup menu, new folders, the
// bank button, deleting for good and its help.

#include "FileDialogSupport.h"
#include "TestSupport.h"

#include "controls/PictureBox.h"
#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "files/shell/ShellTree.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

namespace {

// A folder with two pages, a picture and two sub-folders.
QString Fixture()
{
    const QString folder = NewFolder(QStringLiteral("filemanui"));
    const QDir dir(folder);
    // The sub-folder has to exist before the loop below, because opening a file for writing does
    // not make missing parent folders: without it sub/inner.htm could not be written.
    dir.mkdir(QStringLiteral("sub"));
    dir.mkdir(QStringLiteral("bank"));
    for (const char *name : {"a.htm", "b.htm", "sub/inner.htm"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write("<p>x");
    }
    // The two sides differ on purpose of the check in foldersAndPreviewShareTheArea(), which
    // expects "7x5" in the dimensions label: width first, then height.
    QImage(7, 5, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("pic.png")));
    return folder;
}

// The order is part of the contract. viewButtonsAndPopupSetTheStyle() uses the number of a view
// style as index here, so a button must stand at the number of its own style, and the list of
// popup items there has to keep the same order.
QList<QToolButton *> ViewButtons(TFileManFrm &Form)
{
    return {Form.LargeIconsSpdBtn, Form.SmallIconsSpdBtn, Form.ListSpdBtn, Form.DetailsSpdBtn};
}

} // namespace

// Qt Test runs a slot once for every row of the slot with the same name and _data. A test makes
// its dialog as a local object, so nothing of the dialog passes from one row to the next. The Help
// instance is shared by the whole program, which is why the test that opens help quits it again.
class TestFileManUi : public QObject
{
    Q_OBJECT

private slots:
    void buttonsOfEveryMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("images");
        QTest::addColumn<QString>("sounds");
        QTest::addColumn<bool>("bank");
        // Both banks are set in this row and the button is still hidden: modes 0, 3, 14 and 16
        // have no bank to go to. Modes 5, 12 and 13 look at the images folder, modes 6 and 7 at
        // the sounds folder, so mode 5 with just "snd" set expects false, as does mode 6 with just
        // "img".
        QTest::newRow("0 open") << 0 << "img" << "snd" << false;
        QTest::newRow("3 save") << 3 << "img" << "snd" << false;
        QTest::newRow("5 picture, bank set") << 5 << "img" << "" << true;
        QTest::newRow("5 picture, no bank") << 5 << "" << "snd" << false;
        QTest::newRow("6 sound, bank set") << 6 << "" << "snd" << true;
        QTest::newRow("6 sound, only images") << 6 << "img" << "" << false;
        QTest::newRow("7 sound") << 7 << "" << "snd" << true;
        QTest::newRow("12 manager") << 12 << "img" << "" << true;
        QTest::newRow("13 page or picture") << 13 << "img" << "" << true;
        QTest::newRow("14 style sheet") << 14 << "img" << "snd" << false;
        QTest::newRow("16 no mode") << 16 << "img" << "snd" << false;
    }
    void buttonsOfEveryMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, images);
        QFETCH(QString, sounds);
        QFETCH(bool, bank);
        const QString folder = Fixture();
        TFileManFrm form(nullptr, quint8(mode), folder, folder);
        form.ImagesFolder = images;
        form.SoundsFolder = sounds;
        form.FormCreate(); // the mode read again with the banks known
        // This dialog is not shown in this test, so isVisible() would be false for its children
        // whatever the mode. isVisibleTo() tells whether the button would appear if the form did.
        QCOMPARE(form.SpeedButton1->isVisibleTo(&form), bank);
        // The views start on List, the tree up.
        QCOMPARE(form.FilesListView->ViewStyle(), vsList);
        QVERIFY(form.ListSpdBtn->isChecked());
        QVERIFY(!form.LargeIconsSpdBtn->isChecked() && !form.SmallIconsSpdBtn->isChecked()
                && !form.DetailsSpdBtn->isChecked());
        QVERIFY(!form.FoldersSpdBtn->isChecked());
        // Typing starts in the file-name box.
        QVERIFY(form.focusWidget() == form.FileNameCombo || form.focusWidget() == form.FileNameCombo->lineEdit());
    }

    void everyButtonHasItsHelpTopic()
    {
        TFileManFrm form(nullptr, 5, QString(), QString());
        // The order follows the help topics, which run on from 866: the first button,
        // UpOneLevelSpdBtn, has 866 and the tenth, SpeedButton1, has 866 + 9 = 875. The next
        // number, 876, belongs to the folder tree. A button put in the middle of the list shifts
        // the topic expected of those after it.
        const QList<QToolButton *> buttons = {form.UpOneLevelSpdBtn, form.LargeIconsSpdBtn, form.SmallIconsSpdBtn,
                                              form.ListSpdBtn,       form.DetailsSpdBtn,    form.PropertiesSpdBtn,
                                              form.PreviewSpdBtn,    form.NewFolderSpdBtn,  form.FoldersSpdBtn,
                                              form.SpeedButton1};
        const QString help95 = ProgramFolder() + QStringLiteral("help/help95.hlp");
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->property("helpContext").toInt(), 866 + i);
            QVERIFY2(!buttons[i]->toolTip().isEmpty(), qPrintable(buttons[i]->objectName()));
            QVERIFY(QFileInfo::exists(Help::TopicPage(help95, 866 + i)));
        }
        QCOMPARE(form.LargeIconsSpdBtn->toolTip(), QStringLiteral("Large icons"));
        QCOMPARE(form.DetailsSpdBtn->toolTip(), QStringLiteral("Details"));
        QCOMPARE(form.SpeedButton1->toolTip(), QStringLiteral("Icon bank directory"));
        QVERIFY(QFileInfo::exists(Help::TopicPage(help95, 876))); // the folder tree
    }

    void helpButtonAndF1OpenTheModesTopic_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("topic");
        // The topic goes with the kind of work and not with the single mode: modes 0 and 5 open
        // and share 86, modes 3, 4 and 15 save and share 162, and mode 12 has 350 to itself.
        QTest::newRow("open") << 0 << 86;
        QTest::newRow("picture") << 5 << 86;
        QTest::newRow("save") << 3 << 162;
        QTest::newRow("save project") << 4 << 162;
        QTest::newRow("save style sheet") << 15 << 162;
        QTest::newRow("manager") << 12 << 350;
    }
    void helpButtonAndF1OpenTheModesTopic()
    {
        QFETCH(int, mode);
        QFETCH(int, topic);
        const QString folder = Fixture();
        TFileManFrm form(nullptr, quint8(mode), folder, folder);
        form.show();
        QVERIFY(QFileInfo::exists(Help::TopicPage(ProgramFolder() + QStringLiteral("help/Moravel.hlp"), topic)));
        // The slash in front makes the comparison cover the whole page name: for topic 86 a page
        // called 186.html does not pass as "/86.html".
        const QString page = QStringLiteral("/%1.html").arg(topic);
        form.Button3->click();
        QVERIFY2(Help::Instance().LastShown().endsWith(page), qPrintable(Help::Instance().LastShown()));
        Help::Instance().Quit();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The help file is reset before the key, so the name ending in help95.hlp that is found
        // afterwards was set while F1 was handled. The page shown still has to be the one of the
        // mode's topic, the same as for the button.
        Help::Instance().SetHelpFile(QString());
        QTest::keyClick(form.FilesListView->View(), Qt::Key_F1);
        QVERIFY2(Help::Instance().LastShown().endsWith(page), qPrintable(Help::Instance().LastShown()));
        QVERIFY(Help::Instance().HelpFile().endsWith(QStringLiteral("help95.hlp")));
        Help::Instance().Quit();
    }

    void viewButtonsAndPopupSetTheStyle_data()
    {
        // The style travels as a plain number because the test uses it as an index into the
        // buttons and the popup items as well as comparing it with ViewStyle().
        QTest::addColumn<int>("style");
        QTest::newRow("large icons") << int(vsIcon);
        QTest::newRow("small icons") << int(vsSmallIcon);
        QTest::newRow("list") << int(vsList);
        QTest::newRow("details") << int(vsReport);
    }
    void viewButtonsAndPopupSetTheStyle()
    {
        QFETCH(int, style);
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        ClickSelect(form, {"b.htm"});
        ViewButtons(form)[style]->click();
        QCOMPARE(int(form.FilesListView->ViewStyle()), style);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ViewButtons(form)[i]->isChecked(), i == style);
        // The selection survives the change of view.
        QCOMPARE(form.FilesListView->SelectedShellData()->FileName(), QStringLiteral("b.htm"));
        // The popup checks the pressed button's item, and its items switch too.
        const QList<QAction *> items = {form.LargeIcons1, form.SmallIcons1, form.List1, form.Details1};
        // The marks are taken off before LvPopupPopup() runs, so that the mark checked below is
        // owed to that call and not to the button pressed earlier.
        for (QAction *a : items)
            a->setChecked(false);
        form.LvPopupPopup();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(items[i]->isChecked(), i == style);
        // The next style, going round at the end: from 3 it is (3 + 1) % 4 = 0. It differs from
        // the current one in every row, so an item that did nothing when triggered would be
        // noticed.
        const int other = (style + 1) % 4;
        items[other]->trigger();
        QCOMPARE(int(form.FilesListView->ViewStyle()), other);
        QVERIFY(ViewButtons(form)[other]->isChecked());
        QVERIFY(!ViewButtons(form)[style]->isChecked());
        QCOMPARE(form.FilesListView->PopupMenu.data(), form.LvPopup);
    }

    void foldersAndPreviewShareTheArea()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 5, folder, folder); // preview on
        form.show();
        ClickSelect(form, {"pic.png"});
        QVERIFY(form.PreviewSpdBtn->isChecked());
        QVERIFY(form.PictureView->isVisible());

        // Pressing one of the two buttons has to release the other, as both views use the same
        // panel. The preview also lets go of its file, so PreviewPath is empty while the tree is
        // up.
        form.FoldersSpdBtn->click();
        QVERIFY(form.FoldersSpdBtn->isChecked());
        QVERIFY(!form.PreviewSpdBtn->isChecked());
        QVERIFY(form.FolderTree);
        QVERIFY(form.FolderTree->isVisible());
        QVERIFY(form.ViewsPanel->isVisible());
        QVERIFY(!form.PictureView->isVisible());
        QVERIFY(form.PreviewPath.isEmpty());
        QCOMPARE(form.FolderTree->property("helpContext").toInt(), 876);
        // The combo drives the tree, the tree the list.
        QCOMPARE(form.FolderCombo->ShellTree(), form.FolderTree);
        QCOMPARE(form.FolderTree->ShellList(), form.FilesListView);
        // Paths are compared as QDir objects, so that two spellings of one folder, such as with
        // and without a slash at the end, count as equal.
        QCOMPARE(QDir(form.FolderTree->SelectedPath()), QDir(folder));
        // The path is given to the combo alone. That the list and the tree both end up in "sub"
        // shows that the change is passed along the chain linked above.
        form.FolderCombo->Folder()->SetPath(QDir(folder).filePath("sub"));
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(QDir(folder).filePath("sub")));
        QCOMPARE(QDir(form.FolderTree->SelectedPath()), QDir(QDir(folder).filePath("sub")));
        form.UpOneLevelSpdBtn->click();
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(folder));
        // A typed folder path goes through the tree to the list.
        form.FileNameCombo->setEditText(QDir(folder).filePath("bank"));
        // The handler is called directly here, without a key. The list may reach the folder after
        // the call has returned, so the check repeats while events are processed.
        form.FileNameComboEnter();
        QTRY_COMPARE(QDir(form.FilesListView->CurrentPath()), QDir(QDir(folder).filePath("bank")));
        // Enter typed in the box, as the user does.
        form.FileNameCombo->setEditText(folder);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.FileNameCombo->setFocus();
        // The key goes to whatever widget has the focus, since that may be the combo or the line
        // edit inside it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QDir(form.FilesListView->CurrentPath()), QDir(folder));
        // Enter on a folder path moves the list and must not accept the dialog, whose result stays
        // 0 until it is closed.
        QCOMPARE(form.result(), 0);

        // The preview takes the area back and shows the selection again.
        ClickSelect(form, {"pic.png"});
        form.PreviewSpdBtn->click();
        QVERIFY(!form.FoldersSpdBtn->isChecked());
        QVERIFY(!form.FolderTree->isVisible());
        QVERIFY(form.PictureView->isVisible());
        // The size of pic.png from Fixture(). It shows that the preview has loaded the selected
        // picture again after its path was emptied for the tree.
        QCOMPARE(form.DimensionsLabel->text(), QStringLiteral("7x5"));
        // With the tree put away, typed paths still move the list.
        form.FileNameCombo->setEditText(QDir(folder).filePath("sub"));
        form.FileNameComboEnter();
        QTRY_COMPARE(QDir(form.FilesListView->CurrentPath()), QDir(QDir(folder).filePath("sub")));
        // Back to the folder that holds pic.png, which the selection below needs.
        form.UpOneLevelSpdBtn->click();
        QTRY_COMPARE(QDir(form.FilesListView->CurrentPath()), QDir(folder));
        ClickSelect(form, {"pic.png"});
        TShellTree *tree = form.FolderTree;
        // Both up: the area goes; the tree, once made, stays.
        form.PreviewSpdBtn->click();
        QVERIFY(!form.ViewsPanel->isVisible());
        form.FoldersSpdBtn->click();
        QCOMPARE(form.FolderTree, tree);
        QVERIFY(form.ViewsPanel->isVisible() && tree->isVisible());
        // The tree's button was the one still pressed, so releasing it leaves nothing to show and
        // the panel goes as it did for the preview.
        form.FoldersSpdBtn->click();
        QVERIFY(!form.ViewsPanel->isVisible());
    }

    void managerOpensWithTheTree()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 12, folder, folder);
        // Construction alone does not make the tree, even in mode 12. It has to exist once show()
        // has returned, so code that runs between the two must allow for a null FolderTree.
        QVERIFY(!form.FolderTree);
        form.show();
        QVERIFY(form.FoldersSpdBtn->isChecked());
        QVERIFY(form.FolderTree && form.FolderTree->isVisible());
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(folder));
        // A second mode on the live form puts the tree away.
        form.Mode = 3;
        // FormCreate() is what applies a changed Mode to the buttons and panels. It hides the tree
        // and does not delete it, so the pointer can still be used below.
        form.FormCreate();
        QVERIFY(!form.FoldersSpdBtn->isChecked());
        QVERIFY(!form.FolderTree->isVisible());
    }

    void bankButtonGoesToTheBank_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("pictures") << 5;
        QTest::newRow("sounds") << 6;
        QTest::newRow("manager") << 12;
    }
    void bankButtonGoesToTheBank()
    {
        QFETCH(int, mode);
        const QString folder = Fixture();
        const QString bank = QDir(folder).filePath("bank");
        // The dialog starts in the parent of the bank, so the list has to move for the check after
        // the click to hold.
        TFileManFrm form(nullptr, quint8(mode), folder, folder);
        (mode == 6 ? form.SoundsFolder : form.ImagesFolder) = bank;
        // The bank has to be set before this call, because the button's visibility depends on the
        // mode together with the bank folder, as buttonsOfEveryMode() shows.
        form.FormCreate();
        form.show();
        QVERIFY(form.SpeedButton1->isVisible());
        form.SpeedButton1->click();
        QCOMPARE(QDir(form.FilesListView->CurrentPath()), QDir(bank));
        QVERIFY(form.FileNameCombo->currentText().isEmpty());
    }

    void newFolderIsUniqueAndRenamed()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 1, folder, folder);
        form.show();
        form.NewFolderSpdBtn->click();
        QVERIFY(QFileInfo(QDir(folder).filePath("New Folder")).isDir());
        // The name editor may open after the click has returned, so the test waits for it. The
        // focused row must be the new folder, otherwise the user would rename some other item.
        QTRY_VERIFY(form.FilesListView->IsEditing());
        QCOMPARE(form.FilesListView->ItemShellData(form.FilesListView->ItemFocused().row())->FileName(),
                 QStringLiteral("New Folder"));
        form.FilesListView->setFocus();
        QTest::keyClick(form.FilesListView->View(), Qt::Key_Escape);
        // The popup's item makes the next one.
        form.Folder1->trigger();
        // The first folder still has the plain name, so the second one gets a number, and the
        // numbering starts with 2.
        QVERIFY(QFileInfo(QDir(folder).filePath("New Folder (2)")).isDir());
    }

    void shiftDeleteAsksFirst_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("answer");
        QTest::newRow("one, yes") << QStringList{"a.htm"} << int(IDYES);
        QTest::newRow("one, no") << QStringList{"a.htm"} << int(IDNO);
        // "sub" holds inner.htm, so a yes here must remove a folder that is not empty along with
        // the two pages.
        QTest::newRow("two and a folder, yes") << QStringList{"a.htm", "b.htm", "sub"} << int(IDYES);
        QTest::newRow("two and a folder, no") << QStringList{"a.htm", "b.htm", "sub"} << int(IDNO);
    }
    void shiftDeleteAsksFirst()
    {
        QFETCH(QStringList, names);
        QFETCH(int, answer);
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 12, folder, folder);
        form.show();
        // Mode 12 comes up with the tree button pressed, so this click releases it.
        form.FoldersSpdBtn->click(); // the list alone
        ClickSelect(form, names);
        DialogScript script;
        // The answer is set before the key is sent, because the question is asked and answered
        // within keyClick(): the script is read right after it.
        script.answer(answer);
        form.FilesListView->View()->setFocus();
        QTest::keyClick(form.FilesListView->View(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(script.asked().size(), 1);
        // One item is named in the question, several are counted: three names give "these 3
        // items".
        QVERIFY(script.messages().first().contains(names.size() == 1 ? QStringLiteral("'a.htm'")
                                                                     : QStringLiteral("these 3 items")));
        // This holds for both answers. The list is filled with the chosen items and a no does not
        // empty it, so its size does not tell whether anything was deleted.
        QCOMPARE(form.DeleteList.size(), names.size());
        for (const QString &name : names)
            QCOMPARE(QFileInfo::exists(QDir(folder).filePath(name)), answer != IDYES);
        // Nothing else went.
        QVERIFY(QFileInfo::exists(QDir(folder).filePath("pic.png")));
    }

    void okTakesWhatAClickSelects()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 0, folder, folder);
        form.show();
        ClickSelect(form, {"b.htm", "a.htm"});
        form.OKBtnClick(form.OKBtn);
        QCOMPARE(form.result(), int(mrOk));
        QCOMPARE(form.FileNameCombo->count(), 2);
        // The names were passed with b.htm first, yet a.htm is the first entry: the entries do not
        // follow the order of that call. They are full paths, not bare names.
        QCOMPARE(form.FileNameCombo->itemText(0), QDir(folder).filePath("a.htm"));
    }

    void shiftDeleteInTheTree()
    {
        const QString folder = Fixture();
        TFileManFrm form(nullptr, 12, folder, folder);
        form.show();
        const QString sub = QDir(folder).filePath("sub");
        // Moving the combo selects "sub" in the tree, and that selection is what the Delete key
        // acts on below.
        form.FolderCombo->Folder()->SetPath(sub);
        QCOMPARE(QDir(form.FolderTree->SelectedPath()), QDir(sub));
        {
            // Each script has a block of its own, so the first is gone before the second is made
            // and both count one question. The no comes first because a yes would leave no folder
            // to ask about again.
            DialogScript script;
            script.answer(IDNO);
            QTest::keyClick(form.FolderTree, Qt::Key_Delete, Qt::ShiftModifier);
            QCOMPARE(script.asked().size(), 1);
            QVERIFY(QFileInfo(sub).isDir());
        }
        {
            DialogScript script;
            script.answer(IDYES);
            QTest::keyClick(form.FolderTree, Qt::Key_Delete, Qt::ShiftModifier);
            QCOMPARE(script.asked().size(), 1);
            QVERIFY(!QFileInfo::exists(sub));
            // The folder around "sub" keeps its files: the delete took the selected folder and not
            // its parent.
            QVERIFY(QFileInfo::exists(QDir(folder).filePath("a.htm")));
        }
    }
};

// The .moc include after this line has to stay below the class, because the meta-object code in it
// needs the full definition of TestFileManUi.
TAVRION_TEST_MAIN(TestFileManUi)
#include "tst_filemanui.moc"
