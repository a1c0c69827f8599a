/*
 * Works the teacher's menu and its dialogs as a user would and compares what they leave behind:
 * the window's state, PDF and Moodle files, the results log and the remembered settings. Menu
 * items open modal dialogs, so a test first sets up a ModalScript whose steps handle the dialogs
 * in turn, then triggers the item, and asks Done() once the trigger has returned. Sheets are
 * checked against BuildWorksheet with the same kind, count, level and variant. The settings and
 * the temporary folder are shared by all tests, and a new ScriptedForm stands for the next run of
 * the program.
 */
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/teacherdesk.h"
#include "app/worksheetdialog.h"
#include "pdftools.h"
#include "teacher/moodlexml.h"
#include "teacher/worksheetpdf.h"
#include "teachersupport.h"
#include "testsupport.h"

class TeacherMenuTest : public QObject {
    Q_OBJECT

    IsolatedSettings settings_;
    // One folder for the whole test class, so each test has to use file names of its own.
    QTemporaryDir dir_;

    static QAction *Item(const ScriptedForm &f, const char *name) {
        return f.Find<QAction>(QLatin1String(name));
    }
    // Looks a widget up by type and object name together and gives null if either differs. The
    // names used below must therefore match those the dialogs set.
    template <typename T>
    static T *Named(QWidget *modal, const char *name) {
        return modal->findChild<T *>(QLatin1String(name));
    }
    // Picks the entry of a combo box by its text.
    static bool Choose(QComboBox *box, const QString &text) {
        // findText gives -1 when no entry has the text, and the box is then left as it is. Callers
        // that drop the result notice a missed choice later, when the sheet or the shown values
        // differ.
        const int index = box->findText(text);
        if (index < 0) return false;
        box->setCurrentIndex(index);
        return true;
    }

private slots:
    // Qt Test runs this first and skips the other tests if it fails, so none of them starts
    // without its settings and folder.
    void initTestCase() {
        QVERIFY(settings_.isValid());
        QVERIFY(dir_.isValid());
    }

    // "Учителю" comes after "О программе"; the entries before it are as they were.
    void menuComesAfterTheAboutEntry() {
        ScriptedForm f;
        QStringList bar;
        for (QAction *action : f.form->menuBar()->actions()) bar << action->text();
        QCOMPARE(bar, (QStringList{"Выход", "7 класс", "8 класс", "9 класс", "10-11", "О программе",
                                   "Учителю"}));
        auto *menu = f.Find<QMenu>("TeacherMenu");
        QVERIFY(menu);
        QCOMPARE(f.form->menuBar()->actions().last(), menu->menuAction());
        QStringList entries;
        for (QAction *action : menu->actions()) {
            // Hidden entries are in the menu too, so they are left out before the list is
            // compared.
            if (action->isVisible()) entries << action->text();
        }
        // The journal's waiting rows show only while there are any.
        QCOMPARE(entries, (QStringList{"Лист заданий…", "Вариант…", "Журнал результатов…",
                                       "Журнал класса…", "Сменить ученика…"}));
    }

    // A variant restarts every series as a menu choice does, and the tasks
    // that follow are the variant's.
    void variantRestartsTheSeries() {
        ScriptedForm f;
        f.form->show();
        // Four operands, then three operators. This is the only task the scripted source has to
        // supply in this test.
        f.random.Push({0, 1, 0, 1, 0, 1, 0});  // "X | Y"
        f.Trigger(5);                          // 9th-grade Euler circles
        ClickButton(Button(f, 4));
        // X is 11011000 and Y is 01101100, so X | Y colours 11111100. The right answer moves the
        // bar to 1, which gives the cancelled dialog something to leave alone and the variant
        // something to reset.
        ColourSectors(f.Surface(1), QStringLiteral("11111100"));
        ClickButton(Button(f, 3));
        QCOMPARE(f.Bar(1), 1);

        // The script has to exist before the trigger, because trigger() does not return until the
        // dialog has closed. A step that gets another window than its own returns false and leaves
        // it untouched.
        ModalScript cancel({[](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            if (!dialog || dialog->objectName() != QLatin1String("VariantDialog")) return false;
            dialog->reject();
            return true;
        }});
        Item(f, "VariantItem")->trigger();
        QVERIFY(cancel.Done());
        QCOMPARE(f.Bar(1), 1);  // nothing restarted
        QVERIFY(!f.form->TeacherDesk().Variant());

        QString asked;
        ModalScript choose({[&asked](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            if (!dialog || dialog->objectName() != QLatin1String("VariantDialog")) return false;
            asked = dialog->labelText();
            // The value is set before accept(), which closes the dialog with whatever it holds at
            // that moment.
            dialog->setIntValue(12);
            dialog->accept();
            return true;
        }});
        Item(f, "VariantItem")->trigger();
        QVERIFY(choose.Done());
        QVERIFY(asked.startsWith(QStringLiteral("Номер варианта")));
        QCOMPARE(f.form->TeacherDesk().Variant(), std::optional<int>(12));
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(f.form->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet8"));
        QCOMPARE(f.Bar(1), 0);

        f.Trigger(5);
        ClickButton(Button(f, 4));
        // The first Euler task after the restart has to be the first task on a sheet of one task
        // at level 1 for variant 12. This ties the window's tasks to the printed sheet.
        QCOMPARE(f.Find<QLabel>("Label2")->text(),
                 BuildWorksheet(ExerciseKind::Euler9, 1, 1, 12).tasks[0].text);
        // The seven scripted picks all went into the task before the variant. With no picks left
        // and no faults counted, the variant's task did not draw on the scripted source.
        QCOMPARE(f.random.Remaining(), std::size_t(0));
        QCOMPARE(f.random.Faults(), 0);
    }

    // The dialog offers every kind with its own levels and starts at the
    // window's variant; "Сохранить PDF…" writes the sheet it describes.
    void worksheetDialogSavesTheSheet() {
        ScriptedForm f;
        f.form->show();
        // Started before the dialog opens, so that the number the dialog shows can only have come
        // from the window.
        f.form->TeacherDesk().StartVariant(5);
        const QString pdf = dir_.filePath(QStringLiteral("карно.pdf"));
        QStringList kinds, sectorLevels;
        int variantShown = 0;
        ModalScript script({
            [&](QWidget *modal) {
                if (modal->objectName() != QLatin1String("WorksheetDialog")) return false;
                auto *kind = Named<QComboBox>(modal, "SheetKindBox");
                auto *level = Named<QComboBox>(modal, "SheetLevelBox");
                for (int i = 0; i < kind->count(); ++i) kinds << kind->itemText(i);
                variantShown = Named<QSpinBox>(modal, "SheetVariantBox")->value();
                // Choosing a kind refills the level box at once, so its entries can be read
                // straight away. For the same reason the kind has to be chosen before the level
                // below.
                Choose(kind, QStringLiteral("Таблица секторов"));
                for (int i = 0; i < level->count(); ++i) sectorLevels << level->itemText(i);
                Choose(kind, QStringLiteral("Карты Карно"));
                Choose(level, QStringLiteral("Уровень 3"));
                Named<QSpinBox>(modal, "SheetCountBox")->setValue(4);
                Named<QSpinBox>(modal, "SheetVariantBox")->setValue(77);
                // The click opens the file dialog and does not return until that closes. Posting
                // it through a zero timer lets this step finish first, so that the script can go
                // on to the step for the file dialog.
                QTimer::singleShot(0, Named<QPushButton>(modal, "SaveSheetButton"),
                                   &QPushButton::click);
                return true;
            },
            [&](QWidget *modal) {
                auto *files = qobject_cast<QFileDialog *>(modal);
                if (!files) return false;
                files->selectFile(pdf);
                static_cast<QDialog *>(files)->accept();  // through QDialog: protected here
                return true;
            },
        });
        Item(f, "WorksheetItem")->trigger();
        QVERIFY(script.Done());
        // No step closes the sheet dialog after the save, yet none may be open once the trigger
        // has returned.
        QVERIFY(!QApplication::activeModalWidget());

        QStringList titles;
        for (const ExerciseKindInfo &info : ExerciseKinds) titles << QString::fromUtf8(info.title);
        // The expected titles are read from ExerciseKinds, so a new kind needs no change here, but
        // the order in the box has to follow that table.
        QCOMPARE(kinds, titles);
        QCOMPARE(variantShown, 5);
        QCOMPARE(sectorLevels,
                 (QStringList{"Все задачи по порядку", "Задача 1", "Задача 2", "Задача 3",
                              "Задача 4", "Задача 5", "Задача 6", "Задача 7"}));

        const QString same = dir_.filePath(QStringLiteral("same.pdf"));
        // BuildWorksheet takes the count before the level: four tasks, level 3, variant 77. The
        // text of the two files is compared and not their bytes, since a PDF can also hold data
        // such as its time of creation.
        QVERIFY(WriteWorksheetPdf(BuildWorksheet(ExerciseKind::Karnaugh, 4, 3, 77), same, nullptr));
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(PdfText(pdf), PdfText(same));
    }

    // Printing paints the same pages; "Печать…" opens the system's print
    // dialog, and closing it prints nothing and keeps the sheet dialog open.
    void worksheetDialogPrints() {
        ScriptedForm f;
        f.form->show();
        // These flags carry results out of the steps. QVERIFY leaves a function with a plain
        // return, which a lambda that returns bool cannot do, so the checks wait until the script
        // is done.
        bool printDialogShown = false, stillOpen = false;
        const QString printed = dir_.filePath(QStringLiteral("printed.pdf"));
        ModalScript script({
            [&](QWidget *modal) {
                if (modal->objectName() != QLatin1String("WorksheetDialog")) return false;
                Choose(Named<QComboBox>(modal, "SheetKindBox"), QStringLiteral("Высказывания"));
                Choose(Named<QComboBox>(modal, "SheetLevelBox"), QStringLiteral("Уровень 14"));
                Named<QSpinBox>(modal, "SheetCountBox")->setValue(12);
                Named<QSpinBox>(modal, "SheetVariantBox")->setValue(3);
                // Posted and not called directly, as the print dialog would otherwise hold this
                // step open.
                QTimer::singleShot(0, Named<QPushButton>(modal, "PrintSheetButton"),
                                   &QPushButton::click);
                return true;
            },
            [&](QWidget *modal) {
                auto *print = qobject_cast<QPrintDialog *>(modal);
                if (!print) return false;
                printDialogShown = print->objectName() == QLatin1String("SheetPrintDialog");
                print->reject();
                return true;
            },
            [&](QWidget *modal) {
                // The sheet dialog turns up again only if it outlived the cancelled print dialog,
                // so reaching this step is itself the check.
                auto *sheet = qobject_cast<TWorksheetDialog *>(modal);
                if (!sheet) return false;
                stillOpen = true;
                // Printing goes to a PDF file, so the test needs no real printer and the result
                // can be read back. A full page puts the origin at the corner of the paper and not
                // at the edge of the printable area.
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(printed);
                printer.setPageSize(QPageSize(QPageSize::A4));
                printer.setFullPage(true);
                sheet->PrintOn(printer);
                // This step has to close the dialog itself, or the trigger below would never
                // return.
                sheet->reject();
                return true;
            },
        });
        Item(f, "WorksheetItem")->trigger();
        QVERIFY(script.Done());
        QVERIFY(printDialogShown);
        QVERIFY(stillOpen);

        const QString saved = dir_.filePath(QStringLiteral("saved.pdf"));
        QVERIFY(
            WriteWorksheetPdf(BuildWorksheet(ExerciseKind::Statements, 12, 14, 3), saved, nullptr));
        QCOMPARE(PdfText(printed), PdfText(saved));
    }

    // The dialog opens with the choices it was closed with, in the same window
    // and in the next run; a variant started in the window since replaces the
    // remembered one.
    void worksheetDialogRemembersItsChoices() {
        // The dialog's kind, level, count and variant as it shows them.
        using Shown = QStringList;
        // Opens the dialog, notes what it shows, then applies the change and closes it. The result
        // is thus the state before the change, and a change can be seen only by opening the dialog
        // again. If the script did not finish, the result is an empty list, which matches no
        // expected choice.
        auto open = [](const ScriptedForm &f, const std::function<void(QWidget *)> &change) {
            Shown shown;
            ModalScript script({[&](QWidget *modal) {
                if (modal->objectName() != QLatin1String("WorksheetDialog")) return false;
                shown = {Named<QComboBox>(modal, "SheetKindBox")->currentText(),
                         Named<QComboBox>(modal, "SheetLevelBox")->currentText(),
                         Named<QSpinBox>(modal, "SheetCountBox")->text(),
                         Named<QSpinBox>(modal, "SheetVariantBox")->text()};
                if (change) change(modal);
                // Clicked directly, because closing opens no further dialog. The choices are kept
                // although no sheet was saved or printed.
                Named<QPushButton>(modal, "CloseSheetButton")->click();
                return true;
            }});
            Item(f, "WorksheetItem")->trigger();
            return script.Done() ? shown : Shown{};
        };
        auto choose = [](int variant) {
            // The variant is captured by value, since the returned function runs after choose()
            // has ended.
            return [variant](QWidget *modal) {
                Choose(Named<QComboBox>(modal, "SheetKindBox"), QStringLiteral("Таблица секторов"));
                Choose(Named<QComboBox>(modal, "SheetLevelBox"), QStringLiteral("Задача 6"));
                Named<QSpinBox>(modal, "SheetCountBox")->setValue(37);
                Named<QSpinBox>(modal, "SheetVariantBox")->setValue(variant);
            };
        };
        auto chosen = [](const char *variant) {
            return Shown{"Таблица секторов", "Задача 6", "37", QLatin1String(variant)};
        };
        {
            ScriptedForm f;
            const Shown first = open(f, choose(4321));
            QCOMPARE(first.size(), 4);
            // Makes sure that the dialog did not already start with these choices; otherwise the
            // next comparison would prove nothing.
            QVERIFY(first != chosen("4321"));
            QCOMPARE(open(f, {}), chosen("4321"));
        }
        // The first form was destroyed at the end of the block above, so whatever this one shows
        // must come from the stored settings.
        ScriptedForm f;  // the next run
        f.form->TeacherDesk().StartRun(std::nullopt, QString());
        QCOMPARE(open(f, {}), chosen("4321"));

        // Only the variant gives way to the window's 12; kind, level and count stay as remembered.
        // When 13 is then chosen in the dialog, the next opening shows 13, although the window
        // still runs variant 12. Of the two, the later choice counts.
        f.form->TeacherDesk().StartVariant(12);
        QCOMPARE(open(f, choose(13)), chosen("12"));
        QCOMPARE(open(f, {}), chosen("13"));
    }

    // "Для Moodle…" writes the same variant as a question bank, and only for
    // the kinds whose answer a bank can check.
    void worksheetDialogSavesAMoodleBank() {
        ScriptedForm f;
        TWorksheetDialog dialog(f.form.get(), 1);
        auto *moodle = Named<QPushButton>(&dialog, "SaveMoodleButton");
        // SetChoice takes the level before the count, the other way round from BuildWorksheet.
        // This is level 4 with 3 tasks, and the comparison below passes 3, 4 for the same sheet.
        dialog.SetChoice({ExerciseKind::Oge3, 4, 3, 9});
        QVERIFY(moodle->isEnabled());
        const QString bank = dir_.filePath(QStringLiteral("банк.xml"));
        // Takes the path directly, so no file dialog and no script are needed here.
        QVERIFY(dialog.SaveMoodleTo(bank));
        QFile written(bank);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), MoodleXml(BuildWorksheet(ExerciseKind::Oge3, 3, 4, 9)));

        // The answer to this kind is a colouring of sectors. The button has to follow each
        // SetChoice at once, going off here and on again for the statements.
        dialog.SetChoice({ExerciseKind::Euler9, 1, 3, 9});
        QVERIFY(!moodle->isEnabled());
        dialog.SetChoice({ExerciseKind::Statements, 1, 3, 9});
        QVERIFY(moodle->isEnabled());
    }

    // A sheet that cannot be written is reported to the teacher in the dialog.
    void aFailedSaveIsShown() {
        ScriptedForm f;
        // Must be in place before SaveTo, which reports the failure in a message box that somebody
        // has to close.
        MessageBoxAnswerer answerer;
        TWorksheetDialog dialog(f.form.get(), 1);
        // The folder in this path is never created. Saving must not create it either; the message
        // names both the file and the folder that is absent, and it appears exactly once.
        const QString bad = dir_.filePath(QStringLiteral("нет/лист.pdf"));
        QVERIFY(!dialog.SaveTo(bad));
        const QString expected = QStringLiteral("Не удалось записать «") + bad +
                                 QStringLiteral("»: нет папки «") +
                                 dir_.filePath(QStringLiteral("нет")) + QStringLiteral("».");
        QCOMPARE(answerer.texts, QStringList{expected});
        QVERIFY(!QFile::exists(bad));
    }

    // The results file is remembered for the next run, and can be cleared;
    // one given on the command line cannot be changed from the window.
    void resultsFileIsRemembered() {
        const QString path = dir_.filePath(QStringLiteral("класс.csv"));
        auto chooseFile = [](const QString &file) {
            // The file name is copied into the step, which runs only after chooseFile() has
            // returned.
            return [file](QWidget *modal) {
                if (modal->objectName() != QLatin1String("ResultsFileDialog")) return false;
                Named<QLineEdit>(modal, "ResultsFileEdit")->setText(file);
                Named<QDialogButtonBox>(modal, "ResultsButtons")
                    ->button(QDialogButtonBox::Ok)
                    ->click();
                return true;
            };
        };
        {
            ScriptedForm f;
            ModalScript script({chooseFile(path)});
            Item(f, "ResultsItem")->trigger();
            QVERIFY(script.Done());
            QCOMPARE(f.form->TeacherDesk().JournalDesk().JournalName(), path);
        }
        {
            // The next run, started without --results, appends to it.
            ScriptedForm f;
            // Operand 2, operator 1, operand 0 make "Z && X", the text looked for in the log
            // below.
            f.random.Push({2, 1, 0});
            f.form->TeacherDesk().StartRun(std::nullopt, QString());
            TJournalDesk &desk = f.form->TeacherDesk().JournalDesk();
            QCOMPARE(desk.JournalName(), path);
            f.Trigger(1);
            ClickButton(Button(f, 6));
            ClickButton(Button(f, 7));
            // Results reach the file with a delay, so the test waits, for at most 30 seconds,
            // until none is left. Reading earlier could find the file without the new row.
            QTRY_COMPARE_WITH_TIMEOUT(desk.Journal()->Waiting(), 0, 30000);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const auto records = ReadCsvStrictly(file.readAll());
            QVERIFY(records);
            // One answer gives two records in a file that did not exist before, and the task's
            // text is in field 8 of the second.
            QCOMPARE(records->size(), 2);
            QCOMPARE(records->at(1)[8], QStringLiteral("Z && X"));

            // Cancel keeps the file; an empty name stops the log.
            ModalScript cancel({[](QWidget *modal) {
                if (modal->objectName() != QLatin1String("ResultsFileDialog")) return false;
                // The field is emptied before the dialog is cancelled, so that the check can tell
                // a dropped edit from one that was taken over.
                Named<QLineEdit>(modal, "ResultsFileEdit")->clear();
                qobject_cast<QDialog *>(modal)->reject();
                return true;
            }});
            Item(f, "ResultsItem")->trigger();
            QVERIFY(cancel.Done());
            QCOMPARE(desk.JournalName(), path);
            ModalScript clear({chooseFile(QString())});
            Item(f, "ResultsItem")->trigger();
            QVERIFY(clear.Done());
            QCOMPARE(desk.JournalName(), QString());
            // Without a file there is no journal object at all, so Journal() has to be checked for
            // null before use.
            QCOMPARE(desk.Journal(), nullptr);
        }
        {
            ScriptedForm f;
            f.form->TeacherDesk().StartRun(std::nullopt, QString());
            // The cleared name has to be stored as well; otherwise the old file would come back in
            // this run.
            QCOMPARE(f.form->TeacherDesk().JournalDesk().JournalName(), QString());

            // --results wins over the remembered file for this run only, and
            // stays: the menu item is greyed and says why.
            const QString other = dir_.filePath(QStringLiteral("other.csv"));
            // Puts a remembered file back, so that there is something for the command line to win
            // over. The second argument of StartRun is the file from the command line, and an
            // empty one means that none was given.
            TJournalDesk::SaveJournal(path);
            f.form->TeacherDesk().StartRun(std::nullopt, other);
            QCOMPARE(f.form->TeacherDesk().JournalDesk().JournalName(), other);
            // The stored name is untouched, so a later run without the option goes back to it.
            QCOMPARE(TJournalDesk::SavedJournal(), path);
            QVERIFY(!Item(f, "ResultsItem")->isEnabled());
            QCOMPARE(Item(f, "ResultsItem")->text(),
                     QStringLiteral("Журнал результатов… (задан в командной строке)"));
        }
    }
};

// Supplies the main function with the application object that widgets need before they can be
// created.
QTEST_MAIN(TeacherMenuTest)
#include "tst_teachermenu.moc"
