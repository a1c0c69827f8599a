// The class journal in the window, as a teacher and a pupil meet it: who
// works is asked for a class journal only; what the command line or the
// administrator set is greyed; rows that wait are counted in the menu; and
// the check's click never waits for the store.

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "app/teacherdesk.h"
#include "journalsupport.h"
#include "teachersupport.h"
#include "testsupport.h"

namespace {

QAction *Item(const ScriptedForm &f, const char *name) {
    return f.Find<QAction>(QLatin1String(name));
}

template <typename T>
T *Named(QWidget *modal, const char *name) {
    return modal->findChild<T *>(QLatin1String(name));
}

ModalScript::Step ChooseJournal(const QString &journal) {
    return [journal](QWidget *modal) {
        if (modal->objectName() != QLatin1String("ResultsFileDialog")) return false;
        Named<QLineEdit>(modal, "ResultsFileEdit")->setText(journal);
        Named<QDialogButtonBox>(modal, "ResultsButtons")->button(QDialogButtonBox::Ok)->click();
        return true;
    };
}

ModalScript::Step NamePupil(const QString &name, const QString &schoolClass) {
    return [=](QWidget *modal) {
        if (modal->objectName() != QLatin1String("PupilDialog")) return false;
        Named<QLineEdit>(modal, "PupilNameEdit")->setText(name);
        Named<QLineEdit>(modal, "PupilClassEdit")->setText(schoolClass);
        Named<QDialogButtonBox>(modal, "PupilButtons")->button(QDialogButtonBox::Ok)->click();
        return true;
    };
}

// One training check: a task posed and judged.
void MakeCheck(ScriptedForm &f) {
    f.random.Push({2, 1, 0});
    f.Trigger(1);
    ClickButton(Button(f, 6));
    ClickButton(Button(f, 7));
}

// Every CSV file of a folder, by name, as records.
QMap<QString, QList<QStringList>> Files(const QString &folder) {
    QMap<QString, QList<QStringList>> files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        files.insert(name, ReadCsvStrictly(file.readAll()).value_or(QList<QStringList>{}));
    }
    return files;
}

}  // namespace

class JournalDeskTest : public QObject {
    Q_OBJECT

    IsolatedSettings settings_;
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY(settings_.isValid());
        QVERIFY(dir_.isValid());
    }
    void cleanup() { TeacherSettings().clear(); }

    // A class journal names its pupils, so it asks who works; a results file
    // is one pupil's and asks nothing. Every row says who made it.
    void whoIsAsked_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<bool>("asked");
        QTest::newRow("a folder") << "класс" << true;
        QTest::newRow("a results file") << "класс.csv" << false;
    }
    void whoIsAsked() {
        QFETCH(QString, journal);
        QFETCH(bool, asked);
        const QString path = dir_.filePath(journal);
        QDir().mkpath(dir_.filePath(QStringLiteral("класс")));
        ScriptedForm f;
        f.form->show();
        QList<ModalScript::Step> steps{ChooseJournal(path)};
        if (asked) steps << NamePupil(QStringLiteral("Иванов  Пётр "), QStringLiteral("8Б"));
        ModalScript script(steps);
        Item(f, "ResultsItem")->trigger();
        QVERIFY(script.Done());
        TJournalDesk &desk = f.form->TeacherDesk().JournalDesk();
        QCOMPARE(desk.Pupil().name, asked ? QStringLiteral("Иванов Пётр") : QString());
        MakeCheck(f);
        QTRY_COMPARE_WITH_TIMEOUT(desk.Journal()->Waiting(), 0, 30000);
        const QString folder = asked ? path : dir_.path();
        const auto files = Files(folder);
        QCOMPARE(files.size(), 1);
        const QList<QStringList> rows = files.first();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].mid(1, 3), (QStringList{desk.Pupil().name, desk.Pupil().schoolClass,
                                                 QSysInfo::machineHostName()}));
        QDir(folder).removeRecursively();
    }

    // "Сменить ученика…": the next rows are the next pupil's, in their own
    // file; the name is remembered for the computer's user.
    void anotherPupil() {
        const QString folder = dir_.filePath(QStringLiteral("смена"));
        QDir().mkpath(folder);
        ScriptedForm f;
        f.form->show();
        ModalScript first({ChooseJournal(folder), NamePupil("Иванов Пётр", "8Б")});
        Item(f, "ResultsItem")->trigger();
        QVERIFY(first.Done());
        MakeCheck(f);
        ModalScript second({NamePupil("Петрова Анна", "8А")});
        Item(f, "PupilItem")->trigger();
        QVERIFY(second.Done());
        MakeCheck(f);
        QTRY_COMPARE_WITH_TIMEOUT(f.form->TeacherDesk().JournalDesk().Journal()->Waiting(), 0,
                                  30000);
        QStringList pupils;
        for (const QList<QStringList> &rows : Files(folder)) {
            QCOMPARE(rows.size(), 2);
            pupils << rows[1][1];
        }
        pupils.sort();
        QCOMPARE(pupils, (QStringList{"Иванов Пётр", "Петрова Анна"}));

        ScriptedForm next;  // the next run knows who works
        next.form->TeacherDesk().StartRun(std::nullopt, QString());
        QCOMPARE(next.form->TeacherDesk().JournalDesk().Pupil().name,
                 QStringLiteral("Петрова Анна"));
        QDir(folder).removeRecursively();
    }

    // What the command line or the administrator set stays set: greyed, with
    // where it comes from.
    void settingsNotTheWindows_data() {
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("note");
        QTest::newRow("the command line") << true << " (задан в командной строке)";
        QTest::newRow("the administrator") << false << " (задан администратором)";
    }
    void settingsNotTheWindows() {
        QFETCH(bool, commandLine);
        QFETCH(QString, note);
        const QString folder = dir_.filePath(QStringLiteral("админ"));
        QDir().mkpath(folder);
        QTemporaryDir system;
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
        if (!commandLine) {
            QSettings administrator(QSettings::SystemScope, QStringLiteral("kvazorsk"),
                                    QStringLiteral("logic-trainer"));
            administrator.setValue(QStringLiteral("journal/store"),
                                   folder + QStringLiteral("/x.csv"));
            administrator.setValue(QStringLiteral("run/variant"), 12);
        }
        ScriptedForm f;
        if (commandLine) {
            f.form->TeacherDesk().StartRun(12, folder + QStringLiteral("/x.csv"));
        } else {
            f.form->TeacherDesk().StartRun(std::nullopt, QString());
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           QStringLiteral("/etc/xdg"));
        QCOMPARE(f.form->TeacherDesk().Variant(), std::optional<int>(12));
        for (const char *name : {"ResultsItem", "VariantItem"}) {
            QVERIFY2(!Item(f, name)->isEnabled(), name);
            QVERIFY2(Item(f, name)->text().endsWith(note), qUtf8Printable(Item(f, name)->text()));
        }
        QCOMPARE(f.form->TeacherDesk().JournalDesk().JournalName(),
                 folder + QStringLiteral("/x.csv"));
        // Even a direct call leaves it.
        f.form->TeacherDesk().JournalDesk().ChooseJournal();
        QCOMPARE(f.form->TeacherDesk().JournalDesk().JournalName(),
                 folder + QStringLiteral("/x.csv"));
        QVERIFY(Item(f, "PupilItem")->isEnabled());
        QDir(folder).removeRecursively();
    }

    // A store that cannot take the row: it waits, the teacher's menu says so,
    // and it arrives once the folder is back.
    void waitingRowsAreCounted() {
        const QString folder = dir_.filePath(QStringLiteral("ушла"));
        ScriptedForm f;
        f.form->show();
        ModalScript script({ChooseJournal(folder), NamePupil("Иванов Пётр", "8Б")});
        Item(f, "ResultsItem")->trigger();
        QVERIFY(script.Done());
        QAction *state = Item(f, "JournalStateItem");
        QVERIFY(!state->isVisible());
        MakeCheck(f);
        QTRY_VERIFY_WITH_TIMEOUT(state->isVisible(), 30000);
        QCOMPARE(state->text(), QStringLiteral("Журнал: 1 запись ждёт отправки"));
        QVERIFY(!state->isEnabled());
        QVERIFY(!state->toolTip().isEmpty());
        MakeCheck(f);
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), QStringLiteral("Журнал: 2 записи ждут отправки"),
                                  30000);

        QVERIFY(QDir().mkpath(folder));
        TJournal *journal = f.form->TeacherDesk().JournalDesk().Journal();
        journal->RetryNow();
        QTRY_VERIFY_WITH_TIMEOUT(!state->isVisible(), 30000);
        QCOMPARE(journal->Waiting(), 0);
        const auto files = Files(folder);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().size(), 3);
        QDir(folder).removeRecursively();
    }

    // Another process holds the results file's lock, as a trainer stuck on
    // a share would: the journal's worker waits for it. The check's click
    // returns all the same, and the next task comes; the row lands once the
    // lock is given back.
    void theWindowNeverWaits() {
        const QString path = dir_.filePath(QStringLiteral("держат.csv"));
        QFile::remove(path);
        TLockHolder holder(path);
        QVERIFY(holder.Holds());

        ScriptedForm f;
        f.form->show();
        f.form->TeacherDesk().StartRun(std::nullopt, path);
        TJournal *journal = f.form->TeacherDesk().JournalDesk().Journal();
        MakeCheck(f);
        QTRY_VERIFY_WITH_TIMEOUT(ThisProcessWaitsForALock(), 60000);
        // The worker is stuck; the window is not.
        f.random.Push({1, 2, 0});
        ClickButton(Button(f, 6));
        ClickButton(Button(f, 7));
        QCOMPARE(journal->Waiting(), 2);
        QVERIFY(ThisProcessWaitsForALock());

        QVERIFY(holder.Release());
        QTRY_COMPARE_WITH_TIMEOUT(journal->Waiting(), 0, 30000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(ReadCsvStrictly(file.readAll()).value_or(QList<QStringList>{}).size(), 1 + 2);
    }
};

QTEST_MAIN(JournalDeskTest)
#include "tst_journaldesk.moc"
