// The teacher's class view over the fixture journal, as a teacher and a
// screen reader meet it: the class page's figures counted by hand, a pupil's
// checks, the hardest tasks, the filters, sorting by number, rows that
// arrive while the window is open, and the teacher's menu item.

#include <QAccessible>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHeaderView>
#include <QProcess>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include "app/teacherdesk.h"
#include "classfixture.h"
#include "classview/classview.h"
#include "pdftools.h"
#include "teacher/journalstore.h"
#include "teachersupport.h"
#include "testsupport.h"

namespace {

// These names are compared letter for letter with the window's column headers, combo items and
// table cells, so a renamed exercise has to be renamed here too.
const QString Euler8 = QStringLiteral("Круги Эйлера, 8 класс");
const QString Statements = QStringLiteral("Высказывания");
const QString Sectors = QStringLiteral("Таблица секторов");
const QString Karnaugh = QStringLiteral("Карты Карно");
// Not an exercise: it heads the two summary columns, which have only a count and a share, so
// Header(Total, ...) is valid for those two fields alone.
const QString Total = QStringLiteral("Всего");

// A class page column's header, as read aloud (its line breaks as spaces):
// the exercise, then what it counts.
QString Header(const QString &exercise, const char *field) {
    // Header(Total, "верно, %") gives "Всего: верно, %". The field arrives as a UTF-8 literal,
    // hence fromUtf8 and not a Latin-1 conversion, which would garble the Cyrillic.
    return exercise + QStringLiteral(": ") + QString::fromUtf8(field);
}

// Finds a control by its object name and type; a control of that name but another type is not
// found. The callers here mostly use the result at once, so the warning puts the missing name in
// the log first.
template <typename T>
T *Named(QWidget *window, const char *name) {
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found) qWarning("No control named %s", name);
    return found;
}

// A table's text as shown, row by row.
QList<QStringList> Texts(const QAbstractItemModel *model) {
    // Copies the display text of the whole model into plain lists, so that one comparison covers
    // the cells, their order, and the number of rows and columns.
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

// Finds a column by its header and not by a fixed number, because the columns present depend on
// which exercises have checks. Returns -1 when there is none, which callers testing for absence
// compare with zero.
int ColumnOf(const QAbstractItemModel *model, const QString &header) {
    for (int column = 0; column < model->columnCount(); ++column) {
        // simplified() turns the header's line breaks into single spaces, so the text matches what
        // Header() builds.
        if (model->headerData(column, Qt::Horizontal).toString().simplified() == header)
            return column;
    }
    return -1;
}

// Both name and class are needed: the fixture has an Иванов Пётр in 8А and another in 9Б. The row
// holds only for the present sort and filter, so tests that change either must look it up again.
int RowOf(const QAbstractItemModel *model, const QString &pupil, const QString &schoolClass) {
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == pupil &&
            model->index(row, 1).data().toString() == schoolClass)
            return row;
    }
    return -1;
}

// The pupils of the class page as shown: "Иванов Пётр, 8А".
QStringList Pupils(const QAbstractItemModel *model) {
    // Reads the model in its current order, so comparing the list checks sorting and filtering as
    // well as who is there.
    QStringList pupils;
    for (int row = 0; row < model->rowCount(); ++row) {
        pupils << model->index(row, 0).data().toString() + QStringLiteral(", ") +
                      model->index(row, 1).data().toString();
    }
    return pupils;
}

// A chart's lines, its marks left out.
int Lines(const QChartView *view) {
    // A chart may hold further series for the marks at its points; counting by series type keeps
    // them from doubling the number of lines.
    const QList<QAbstractSeries *> series = view->chart()->series();
    return int(std::count_if(series.begin(), series.end(), [](const QAbstractSeries *one) {
        return one->type() == QAbstractSeries::SeriesTypeLine;
    }));
}

// Sorts as a user would, through the header. The click goes to the viewport, which receives a
// header's mouse events, and lands in the middle of the section, away from the edges where a press
// would start resizing. sectionViewportPosition allows for horizontal scrolling.
void ClickHeader(QTableView *table, int column) {
    QHeaderView *header = table->horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
}

// Builds one Euler check dated 4 September 2026, a day after the latest check the fixture tests
// expect, so it must become the pupil's last one. The caller supplies the id and gives each added
// row its own.
JournalRow LaterCheck(const PupilIdentity &pupil, const QString &id, bool right) {
    JournalRow row;
    row.id = id;
    // The offset is fixed at three hours east of UTC, so the row marks the same instant whatever
    // time zone the test machine uses.
    row.time = QDateTime(QDate(2026, 9, 4), QTime(9, 30), QTimeZone(3 * 3600));
    row.pupil = pupil;
    row.exercise = ExerciseKind::Euler8;
    row.levelBefore = 3;
    row.levelAfter = 4;
    row.task = QStringLiteral("X | Y");
    row.right = right;
    return row;
}

}  // namespace

// Each test opens a window of its own over one fixture folder that is written once and then only
// read. A test that adds rows has to make its own folder, as liveUpdate does, or the hand-counted
// figures of the others would no longer hold.
class ClassViewTest : public QObject {
    Q_OBJECT

    IsolatedSettings settings_;
    // Deletes its folder when destroyed, so it has to live as long as the test object: folder_
    // points inside it.
    QTemporaryDir dir_;
    QString folder_;

    // The shared fixture folder is the default; the overload below takes another folder for tests
    // that write to it.
    std::unique_ptr<TClassView> Open() { return Open(folder_); }
    // Opens the journal, hands its ownership to the window and shows it. Returns null after
    // logging the reason if the journal cannot be opened, so callers check the result before using
    // it.
    static std::unique_ptr<TClassView> Open(const QString &folder) {
        QString error;
        std::unique_ptr<ClassJournal> journal = OpenClassJournal(folder, &error);
        if (!journal) qWarning("%s", qUtf8Printable(error));
        if (!journal) return nullptr;
        auto view = std::make_unique<TClassView>(std::move(journal));
        // The unique_ptr owns the window. If closing deleted it as well, the pointer would be left
        // dangling and the window deleted twice.
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        view->show();
        return view;
    }

private slots:
    // Runs once before the tests; when a check fails here, Qt Test runs none of them. The folder's
    // name has a space and Cyrillic letters, and menuItem later looks for that name in the
    // window's title.
    void initTestCase() {
        QVERIFY(settings_.isValid());
        QVERIFY(dir_.isValid());
        folder_ = dir_.filePath(QStringLiteral("журнал 8А"));
        QVERIFY(QDir().mkpath(folder_));
        QVERIFY(WriteClassFixtureFolder(folder_));
    }
    // Qt Test calls this after every test and every data row, so nothing stored in the teacher's
    // settings by one run reaches the next.
    void cleanup() { TeacherSettings().clear(); }

    // Every pupil in class then name order, and each exercise's figures as
    // counted by hand; an exercise without checks has no columns.
    void classPage_data() {
        // A row lists only the figures that exist for its heading: four for an exercise, two for
        // the total. classPage checks as many fields as the list holds.
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("schoolClass");
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<QStringList>("figures");  // checks, share, level, last
        // clang-format off
        QTest::newRow("Иванов 8А, Эйлер") << "Иванов Пётр" << "8А" << Euler8 << QStringList{"4", "50 %", "3", "01.09.2026 10:03"};
        QTest::newRow("Иванов 8А, высказывания") << "Иванов Пётр" << "8А" << Statements << QStringList{"2", "50 %", "2", "02.09.2026 10:01"};
        // The total adds up the pupil's exercises: 4 and 2 checks make 6, of which 2 and 1 were
        // right, so 3 of 6 is 50 %.
        QTest::newRow("Иванов 8А, всего") << "Иванов Пётр" << "8А" << Total << QStringList{"6", "50 %"};
        QTest::newRow("Петрова, Эйлер") << "Петрова Анна" << "8А" << Euler8 << QStringList{"2", "100 %", "3", "01.09.2026 10:06"};
        QTest::newRow("Петрова, высказывания") << "Петрова Анна" << "8А" << Statements << QStringList{"3", "33 %", "2", "02.09.2026 10:04"};
        // The total share is counted over checks and is not the mean of the exercise shares: 2 of
        // 2 and 1 of 3 make 3 of 5, or 60 %, while averaging 100 and 33 would give about 67.
        QTest::newRow("Петрова, всего") << "Петрова Анна" << "8А" << Total << QStringList{"5", "60 %"};
        QTest::newRow("Иванов 9Б, секторы") << "Иванов Пётр" << "9Б" << Sectors << QStringList{"1", "100 %", "2", "03.09.2026 10:05"};
        // The columns exist because pupils of 8А did this exercise. A pupil without checks in it
        // shows a count of 0 and leaves the other three cells empty, so no share of 0 % is
        // claimed.
        QTest::newRow("Иванов 9Б, без Эйлера") << "Иванов Пётр" << "9Б" << Euler8 << QStringList{"0", "", "", ""};
        // Two right of three is 66.7 %, shown rounded to a whole 67 %.
        QTest::newRow("Сидоров, Карно") << "Сидоров Олег" << "9Б" << Karnaugh << QStringList{"3", "67 %", "6", "03.09.2026 10:02"};
        QTest::newRow("Сидоров, всего") << "Сидоров Олег" << "9Б" << Total << QStringList{"3", "67 %"};
        // clang-format on
    }
    void classPage() {
        QFETCH(QString, pupil);
        QFETCH(QString, schoolClass);
        QFETCH(QString, exercise);
        QFETCH(QStringList, figures);
        const auto view = Open();
        QVERIFY(view);
        QCOMPARE(view->windowTitle(), QStringLiteral("Журнал класса — ") + view->Journal().Name());
        const QAbstractItemModel *model = Named<QTableView>(view.get(), "ClassTable")->model();
        // Repeated for each data row, this pins the opening order: 8А before 9Б, then by name,
        // with the two pupils named Иванов Пётр kept apart by class.
        QCOMPARE(Pupils(model), (QStringList{"Иванов Пётр, 8А", "Петрова Анна, 8А",
                                             "Иванов Пётр, 9Б", "Сидоров Олег, 9Б"}));
        // Names, the total's two, and four for each of the four exercises checked.
        QCOMPARE(model->columnCount(), 2 + 2 + 4 * 4);
        const int row = RowOf(model, pupil, schoolClass);
        QVERIFY(row >= 0);
        // In the same order as the figures lists, so one index picks both the header and the
        // expected text. For the total the loop ends after the share.
        const char *const fields[] = {"проверок", "верно, %", "высший уровень", "последняя"};
        for (int i = 0; i < figures.size(); ++i) {
            const int column = ColumnOf(model, Header(exercise, fields[i]));
            QVERIFY2(column >= 0, fields[i]);
            QCOMPARE(model->index(row, column).data().toString(), figures[i]);
        }
    }

    // A screen reader reads a cell's number, and the shade's meaning too.
    void cellsReadAloud() {
        const auto view = Open();
        QVERIFY(view);
        auto *table = Named<QTableView>(view.get(), "ClassTable");
        const int row = RowOf(table->model(), QStringLiteral("Петрова Анна"), QStringLiteral("8А"));
        const int column = ColumnOf(table->model(), Header(Total, "верно, %"));
        // Asks Qt for the same accessible object a screen reader would get, without needing a
        // running assistive client.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table);
        QVERIFY(iface && iface->tableInterface());
        // Four pupils give four rows: the header is not counted, so model rows and accessible rows
        // have the same numbers and cellAt can take the model's.
        QCOMPARE(iface->tableInterface()->rowCount(), 4);
        QAccessibleInterface *cell = iface->tableInterface()->cellAt(row, column);
        QVERIFY(cell);
        // The name carries the figure itself, while the description puts the shade into words: 60
        // falls in the band from 50 to 80. Without it the colour's meaning would reach sighted
        // users only.
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("60 %"));
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("от 50 до 80 % верных"));
        QCOMPARE(iface->tableInterface()->columnDescription(column).simplified(),
                 Header(Total, "верно, %"));
    }

    // The same cell over AT-SPI, as a screen reader reads it. Run on a bus
    // of its own by tests/atspi/run-atspi.sh (program mode); skipped elsewhere.
    void cellOverAtSpi() {
        if (!qEnvironmentVariableIsSet("TRAINER_REQUIRE_ACCESSIBILITY"))
            QSKIP("needs the AT-SPI bus: run-atspi.sh program tst_classview cellOverAtSpi");
        // Accessibility becomes active some time after start, once the bus answers, so the test
        // waits for up to 20 seconds before it opens the window.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        const auto view = Open();
        QVERIFY(view);
        const QAbstractItemModel *model = Named<QTableView>(view.get(), "ClassTable")->model();
        const int row = RowOf(model, QStringLiteral("Петрова Анна"), QStringLiteral("8А"));
        const int column = ColumnOf(model, Header(Total, "верно, %"));
        QProcess client;
        // Set up before the start so that the end of even a very short run is recorded. The wait
        // on it below also keeps this process's event loop turning; blocking in waitForFinished
        // could leave the client's questions unanswered.
        QSignalSpy finished(&client, &QProcess::finished);
        // The script is found beside this source file. It gets this process's id, the table's
        // accessible name and the cell's row and column, and prints what it read.
        client.start(
            QStringLiteral("/usr/bin/python3"),
            {QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                 QStringLiteral("/atspi/atspi_tablecell.py"),
             QString::number(QCoreApplication::applicationPid()), QStringLiteral("Таблица класса"),
             QString::number(row), QString::number(column)});
        // The client asks this process over the bus: the event loop answers.
        QVERIFY(finished.wait(90000));
        QVERIFY2(client.exitCode() == 0, client.readAllStandardError().constData());
        // The first line is the cell's text and the second its column header. value() gives an
        // empty string for a line that was not printed, so short output fails the comparison
        // instead of stopping on a bad index.
        const QStringList said = QString::fromUtf8(client.readAllStandardOutput()).split(u'\n');
        QCOMPARE(said.value(0), QStringLiteral("60 %"));
        QCOMPARE(said.value(1), Header(Total, "верно, %"));
    }

    // Tab reaches every control in reading order, each named for a screen
    // reader; on the pupil page, its chooser, table and charts too.
    void keyboard_data() {
        // pageControls lists only what lies between the tab bar and the status line on that page,
        // in Tab order; the controls around it are the same for all pages and are added in the
        // test.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("pageControls");
        QTest::newRow("class") << 0 << QStringList{"ClassTable"};
        QTest::newRow("pupil") << 1
                               << QStringList{"PupilCombo", "PupilTable", "LevelChart",
                                              "ShareChart"};
        QTest::newRow("tasks") << 2 << QStringList{"HardTasksTable"};
    }
    void keyboard() {
        QFETCH(int, page);
        QFETCH(QStringList, pageControls);
        const auto view = Open();
        QVERIFY(view);
        // Keyboard focus works only in an active window, so the walk cannot begin until activation
        // has been confirmed.
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        Named<QTabWidget>(view.get(), "PageTabs")->setCurrentIndex(page);
        Named<QComboBox>(view.get(), "ClassCombo")->setFocus();
        QStringList reached;
        // Walks until focus is lost or comes back to a control already met. The inner loop presses
        // Tab up to four times: a date uses three to pass its day, month and year, and a control
        // that keeps focus even after four ends the walk, so the comparison below fails instead of
        // looping.
        for (QWidget *at = QApplication::focusWidget(); at && !reached.contains(at->objectName());
             at = QApplication::focusWidget()) {
            reached << at->objectName();
            QVERIFY2(!at->accessibleName().isEmpty(), qPrintable(at->objectName()));
            // A date's Tab goes from its day to its month and year first.
            for (int i = 0; i < 4 && QApplication::focusWidget() == at; ++i)
                QTest::keyClick(at, Qt::Key_Tab);
        }
        const QStringList expected =
            QStringList{"ClassCombo", "ExerciseCombo",  "VariantCombo", "FromDateEdit",
                        "ToDateEdit", "AllDatesButton", "PageTabBar"} +
            pageControls + QStringList{"StatusLine", "PrintButton", "PdfButton", "ExportButton"};
        // Joined into one string so that a failure prints the whole path walked, not just the
        // first place where it differs.
        QCOMPARE(reached.join(u' '), expected.join(u' '));
    }

    // Enter on a pupil's row opens their page: every check in time order,
    // with both charts, a line per exercise.
    void pupilPage() {
        const auto view = Open();
        QVERIFY(view);
        auto *table = Named<QTableView>(view.get(), "ClassTable");
        table->setFocus();
        // The key acts on the current row, so Петрова's row is made current before Return is sent.
        table->setCurrentIndex(
            table->model()->index(RowOf(table->model(), "Петрова Анна", "8А"), 0));
        QTest::keyClick(table, Qt::Key_Return);
        auto *tabs = Named<QTabWidget>(view.get(), "PageTabs");
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Ученик"));
        QCOMPARE(Named<QComboBox>(view.get(), "PupilCombo")->currentText(),
                 QStringLiteral("Петрова Анна, 8А"));
        // The columns are time, exercise, task, verdict, level before, level after and the answer
        // given. Calling "10 делится на 4" true is wrong and leaves the level at 1; calling "9
        // делится на 3" true is right and raises it from 1 to 2. The Euler rows have no answer
        // text.
        const QList<QStringList> expected{
            {"01.09.2026 10:05", Euler8, "X && Y", "верно", "1", "2", ""},
            {"01.09.2026 10:06", Euler8, "неX | Y && Z", "верно", "2", "3", ""},
            {"02.09.2026 10:02", Statements, "Число 10 делится на 4.", "неверно", "1", "1",
             "истинно"},
            {"02.09.2026 10:03", Statements, "Число 21 делится на 7.", "неверно", "1", "1",
             "ложно"},
            {"02.09.2026 10:04", Statements, "Число 9 делится на 3.", "верно", "1", "2", "истинно"},
        };
        QCOMPARE(Texts(Named<QTableView>(view.get(), "PupilTable")->model()), expected);
        // Петрова has checks in two exercises, Euler and statements, so two lines are drawn; the
        // five checks themselves do not matter to the count.
        QCOMPARE(Lines(Named<QChartView>(view.get(), "LevelChart")), 2);
        QVERIFY(!Named<QChartView>(view.get(), "ShareChart")->chart()->series().isEmpty());
        // Another pupil chosen: their checks alone.
        QVERIFY(view->ShowPupil(QStringLiteral("Иванов Пётр"), QStringLiteral("9Б")));
        // The namesake in 8А has six checks. Getting this single row shows that the page picks
        // pupils by name and class together.
        QCOMPARE(Texts(Named<QTableView>(view.get(), "PupilTable")->model()),
                 (QList<QStringList>{
                     {"03.09.2026 10:05", Sectors, "2) A | B =?", "верно", "2", "2", "=1+1"}}));
        QCOMPARE(Lines(Named<QChartView>(view.get(), "LevelChart")), 1);
    }

    // The share chart at its smallest still names each bar whole, with its
    // share, inside the plot and one name under another, the menu's first on top.
    void shareChartNamesBarsWhole_data() {
        // The names are listed from top to bottom as they should appear, each with its share.
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("schoolClass");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two") << "Петрова Анна"
                             << "8А" << QStringList{Euler8 + ": 100 %", Statements + ": 33 %"};
        QTest::newRow("one") << "Сидоров Олег"
                             << "9Б" << QStringList{Karnaugh + ": 67 %"};
    }
    void shareChartNamesBarsWhole() {
        QFETCH(QString, pupil);
        QFETCH(QString, schoolClass);
        QFETCH(QStringList, names);
        const auto view = Open();
        QVERIFY(view);
        QVERIFY(view->ShowPupil(pupil, schoolClass));
        auto *chartView = Named<QChartView>(view.get(), "ShareChart");
        chartView->setFixedSize(chartView->minimumSize());
        // The chart takes the view's new size only once the resize has been processed. Measuring
        // earlier would use the old layout, so the test waits until both sizes agree.
        QTRY_COMPARE(chartView->chart()->size(), QSizeF(chartView->size()));
        QChart *chart = chartView->chart();
        // The plot area is given in the chart's own coordinates, while the text rectangles below
        // are in the scene's; the two can be compared only after this mapping.
        const QRectF plot = chart->mapRectToScene(chart->plotArea());
        QList<QGraphicsSimpleTextItem *> shown;
        for (QGraphicsItem *item : chartView->scene()->items(Qt::AscendingOrder)) {
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item)) shown << text;
        }
        // The scene returns items in stacking order, which says nothing about their place, so they
        // are sorted by height to read from top to bottom.
        std::sort(shown.begin(), shown.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        QStringList texts;
        for (QGraphicsSimpleTextItem *text : shown) {
            texts << text->text();
            QVERIFY2(plot.contains(text->sceneBoundingRect()), qPrintable(text->text()));
        }
        // Exact equality also rules out any other simple text item in the scene, such as a name
        // drawn twice or cut short.
        QCOMPARE(texts, names);
        // Compares neighbours only, which is enough because the list is sorted. Touching edges are
        // allowed, and a single name has nothing to compare.
        for (int i = 1; i < shown.size(); ++i) {
            QVERIFY(shown[i]->sceneBoundingRect().top() >=
                    shown[i - 1]->sceneBoundingRect().bottom());
        }
    }

    // The hardest tasks first, each form with its latest task.
    void hardTasks() {
        const auto view = Open();
        QVERIFY(view);
        Named<QTabWidget>(view.get(), "PageTabs")->setCurrentIndex(2);
        // A row is one exercise, level and form, where the form is the task with its numbers
        // replaced by N. The level is the one before the check. So Петрова's three statement
        // checks and one of Иванов's fall together at level 1: 2 right of 4 is 50 %. Equal shares
        // put the row with more checks first. The counts add up to 15, the fixture's whole number
        // of checks.
        const QList<QStringList> expected{
            {Euler8, "Уровень 3", "неX | Y && Z", "неX | Y && Z", "1", "0 %"},
            {Statements, "Уровень 2", "Число N делится на N.", "Число 28 делится на 3.", "1",
             "0 %"},
            {Statements, "Уровень 1", "Число N делится на N.", "Число 9 делится на 3.", "4",
             "50 %"},
            {Karnaugh, "Уровень 4", "Карта N", "Карта 4", "2", "50 %"},
            {Euler8, "Уровень 1", "X && Y", "X && Y", "3", "67 %"},
            {Euler8, "Уровень 2", "неX | Y && Z", "неX | Y && Z", "2", "100 %"},
            {Sectors, "Задача 2", "N) A | B =?", "2) A | B =?", "1", "100 %"},
            {Karnaugh, "Уровень 5", "Карта N", "Карта 5", "1", "100 %"},
        };
        QCOMPARE(Texts(Named<QTableView>(view.get(), "HardTasksTable")->model()), expected);
    }

    // Each filter narrows the class page to the pupils it admits.
    void filters_data() {
        // exercises is how many exercises still have checks under the filter, since one without
        // any loses its four columns.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("pupils");
        QTest::addColumn<int>("exercises");
        // clang-format off
        QTest::newRow("class") << "ClassCombo" << "8А" << QStringList{"Иванов Пётр, 8А", "Петрова Анна, 8А"} << 2;
        QTest::newRow("exercise") << "ExerciseCombo" << Karnaugh << QStringList{"Сидоров Олег, 9Б"} << 1;
        QTest::newRow("variant") << "VariantCombo" << "Вариант 12" << QStringList{"Иванов Пётр, 9Б"} << 1;
        // The first date is included: both pupils' checks were made on 3 September itself.
        QTest::newRow("from a date") << "FromDateEdit" << "03.09.2026" << QStringList{"Иванов Пётр, 9Б", "Сидоров Олег, 9Б"} << 2;
        // The last date is included as a whole day, so the checks made after ten on 1 September
        // stay. The statements, done on the 2nd, drop out, leaving one exercise.
        QTest::newRow("to a date") << "ToDateEdit" << "01.09.2026" << QStringList{"Иванов Пётр, 8А", "Петрова Анна, 8А"} << 1;
        // clang-format on
    }
    void filters() {
        QFETCH(QString, control);
        QFETCH(QString, choice);
        QFETCH(QStringList, pupils);
        QFETCH(int, exercises);
        const auto view = Open();
        QVERIFY(view);
        QWidget *widget = view->findChild<QWidget *>(control);
        QVERIFY(widget);
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // Index 0 is the item that admits everything, and findText returns -1 for a missing
            // item, so a real choice has to be above zero.
            QVERIFY(combo->findText(choice) > 0);
            combo->setCurrentIndex(combo->findText(choice));
        } else {
            qobject_cast<QDateEdit *>(widget)->setDate(
                QDate::fromString(choice, QStringLiteral("dd.MM.yyyy")));
        }
        const QAbstractItemModel *model = Named<QTableView>(view.get(), "ClassTable")->model();
        QCOMPARE(Pupils(model), pupils);
        // The two name columns and the total's two stay under any filter; with two exercises left
        // the page has 12 columns.
        QCOMPARE(model->columnCount(), 2 + 2 + 4 * exercises);
        // «Все даты» and the first items admit everything again.
        for (auto *combo : view->findChildren<QComboBox *>()) combo->setCurrentIndex(0);
        // The loop above resets the combos only, so the dates need their button. All four pupils
        // come back only if both resets took effect.
        QTest::mouseClick(Named<QPushButton>(view.get(), "AllDatesButton"), Qt::LeftButton);
        QCOMPARE(model->rowCount(), 4);
    }

    // A header click sorts by the column's number, not its text; again, the
    // other way.
    void sorting_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("ascending");
        // Equal values keep the page's order, class then name, either way.
        QTest::addColumn<QStringList>("descending");
        // clang-format off
        QTest::newRow("checks") << Header(Total, "проверок") << QStringList{"Иванов Пётр, 9Б", "Сидоров Олег, 9Б", "Петрова Анна, 8А", "Иванов Пётр, 8А"} << QStringList{"Иванов Пётр, 8А", "Петрова Анна, 8А", "Сидоров Олег, 9Б", "Иванов Пётр, 9Б"};
        // Sorted as text, "100 %" would come before "50 %"; by number the pupil with 100 % is last
        // when ascending.
        QTest::newRow("share") << Header(Total, "верно, %") << QStringList{"Иванов Пётр, 8А", "Петрова Анна, 8А", "Сидоров Олег, 9Б", "Иванов Пётр, 9Б"} << QStringList{"Иванов Пётр, 9Б", "Сидоров Олег, 9Б", "Петрова Анна, 8А", "Иванов Пётр, 8А"};
        // The two pupils of 9Б have no Euler checks. Their empty cells count as the smallest value
        // and so move from first to last, yet keep the same order between themselves.
        QTest::newRow("last") << Header(Euler8, "последняя") << QStringList{"Иванов Пётр, 9Б", "Сидоров Олег, 9Б", "Иванов Пётр, 8А", "Петрова Анна, 8А"} << QStringList{"Петрова Анна, 8А", "Иванов Пётр, 8А", "Иванов Пётр, 9Б", "Сидоров Олег, 9Б"};
        QTest::newRow("name") << QStringLiteral("Ученик") << QStringList{"Иванов Пётр, 8А", "Иванов Пётр, 9Б", "Петрова Анна, 8А", "Сидоров Олег, 9Б"} << QStringList{"Сидоров Олег, 9Б", "Петрова Анна, 8А", "Иванов Пётр, 8А", "Иванов Пётр, 9Б"};
        // clang-format on
    }
    void sorting() {
        QFETCH(QString, header);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        const auto view = Open();
        QVERIFY(view);
        auto *table = Named<QTableView>(view.get(), "ClassTable");
        const int column = ColumnOf(table->model(), header);
        QVERIFY(column >= 0);
        ClickHeader(table, column);
        // The first click on a column may sort it either way. A second click when it came out
        // descending brings both cases to ascending, and the next click must then reverse it.
        if (table->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder)
            ClickHeader(table, column);
        QCOMPARE(Pupils(table->model()), ascending);
        ClickHeader(table, column);
        QCOMPARE(Pupils(table->model()), descending);
    }

    // Rows written while the window is open show without a reload: one more
    // check of a pupil, and a pupil's first; the sort, the chosen row and
    // the pupil page's pupil stay.
    void liveUpdate() {
        // A folder of its own, because the rows written below would change the counts that other
        // tests expect from the shared fixture.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(WriteClassFixtureFolder(dir.path()));
        const auto view = Open(dir.path());
        QVERIFY(view);
        auto *table = Named<QTableView>(view.get(), "ClassTable");
        const QAbstractItemModel *model = table->model();
        const int total = ColumnOf(model, Header(Total, "проверок"));
        table->sortByColumn(total, Qt::DescendingOrder);
        table->setCurrentIndex(model->index(RowOf(model, "Петрова Анна", "8А"), total));
        QVERIFY(view->ShowPupil(QStringLiteral("Петрова Анна"), QStringLiteral("8А")));
        // ShowPupil turned to the pupil page, so this goes back to the class page with Петрова
        // still chosen on the other.
        Named<QTabWidget>(view.get(), "PageTabs")->setCurrentIndex(0);

        const PupilIdentity petrova{QStringLiteral("Петрова Анна"), QStringLiteral("8А"),
                                    QStringLiteral("pc-2")};
        QString error;
        // Writes through a second store over the same folder, as a pupil's program would, while
        // the window has its own journal open. The window is not told of the change in any other
        // way.
        auto store = MakeJournalStore(dir.path(), petrova, &error);
        QVERIFY2(store, qPrintable(error));
        QCOMPARE(store->Write({LaterCheck(petrova, "later-1", true)}, &error), 1);
        // Five checks become six. The macro evaluates its expression again on each try, so RowOf
        // finds Петрова even if the new count moves her row.
        QTRY_COMPARE(model->index(RowOf(model, "Петрова Анна", "8А"), total).data().toString(),
                     QStringLiteral("6"));
        QCOMPARE(model
                     ->index(RowOf(model, "Петрова Анна", "8А"),
                             ColumnOf(model, Header(Euler8, "последняя")))
                     .data()
                     .toString(),
                 QStringLiteral("04.09.2026 09:30"));
        // Now first by checks: 6 and 6, then 3 and 1.
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), total);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(model->index(3, 0).data().toString(), QStringLiteral("Иванов Пётр"));
        // Compared with where Петрова is now and not with a remembered number: the selection has
        // to follow the pupil when rows are sorted again.
        QCOMPARE(table->currentIndex().row(), RowOf(model, "Петрова Анна", "8А"));
        QCOMPARE(Named<QComboBox>(view.get(), "PupilCombo")->currentText(),
                 QStringLiteral("Петрова Анна, 8А"));

        const PupilIdentity kuznetsova{QStringLiteral("Кузнецова Мария"), QStringLiteral("8А"),
                                       QStringLiteral("pc-5")};
        store = MakeJournalStore(dir.path(), kuznetsova, &error);
        QVERIFY2(store, qPrintable(error));
        QCOMPARE(store->Write({LaterCheck(kuznetsova, "first-1", false)}, &error), 1);
        QTRY_COMPARE(model->rowCount(), 5);
        const int row = RowOf(model, "Кузнецова Мария", "8А");
        QVERIFY(row >= 0);
        // One wrong check is a share of 0 %, which must not be confused with the empty cell of a
        // pupil who has no checks.
        QCOMPARE(model->index(row, ColumnOf(model, Header(Euler8, "верно, %"))).data().toString(),
                 QStringLiteral("0 %"));
        QCOMPARE(table->currentIndex().row(), RowOf(model, "Петрова Анна", "8А"));
    }

    // The page as a spreadsheet: by the name's end; another end is refused
    // and leaves no file.
    void exportPage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("written");
        QTest::newRow("csv") << "класс.csv" << true;
        QTest::newRow("xlsx") << "класс.xlsx" << true;
        QTest::newRow("txt") << "класс.txt" << false;
    }
    void exportPage() {
        QFETCH(QString, name);
        QFETCH(bool, written);
        const auto view = Open();
        QVERIFY(view);
        QTemporaryDir out;
        const QString path = out.filePath(name);
        QString error;
        // One flag drives all three checks: a written export returns true, leaves a file and sets
        // no error, while a refused one does the opposite in each. The new temporary folder means
        // an existing file can only come from this call.
        QCOMPARE(view->Export(path, &error), written);
        QCOMPARE(QFile::exists(path), written);
        QCOMPARE(error.isEmpty(), written);
    }

    // «Сохранить PDF…» saves the page's report: the class's from the class
    // page, the pupil's from theirs.
    void savePdf() {
        const auto view = Open();
        QVERIFY(view);
        QTemporaryDir out;
        QString error;
        const QString classPdf = out.filePath(QStringLiteral("класс.pdf"));
        QVERIFY2(view->SavePdf(classPdf, &error), qPrintable(error));
        const QString classText = Flat(PdfText(classPdf));
        for (const char *name : {"Иванов Пётр", "Петрова Анна", "Сидоров Олег"})
            QVERIFY2(classText.contains(QString::fromUtf8(name)), name);
        // SavePdf takes no page argument and reports on the page shown, so turning to the pupil
        // page is what changes the second report.
        QVERIFY(view->ShowPupil(QStringLiteral("Сидоров Олег"), QStringLiteral("9Б")));
        const QString pupilPdf = out.filePath(QStringLiteral("ученик.pdf"));
        QVERIFY2(view->SavePdf(pupilPdf, &error), qPrintable(error));
        const QString pupilText = Flat(PdfText(pupilPdf));
        QVERIFY(pupilText.contains(QStringLiteral("Сидоров Олег")));
        // The absence of another pupil's name shows that this is not the class report again.
        QVERIFY(!pupilText.contains(QStringLiteral("Петрова Анна")));
        // Where nothing can be written, no report and a reason.
        QVERIFY(!view->SavePdf(out.filePath(QStringLiteral("нет/отчёт.pdf")), &error));
        QVERIFY(!error.isEmpty());
    }

    // "Учителю → Журнал класса…": greyed, saying why, until a journal is
    // chosen; then the window over it, once.
    void menuItem() {
        ScriptedForm f;
        f.form->show();
        QAction *item = f.Action("ClassViewItem");
        QVERIFY(item);
        TJournalDesk &desk = f.form->TeacherDesk().JournalDesk();
        desk.SetJournal(QString());
        QVERIFY(!item->isEnabled());
        QVERIFY(item->text().contains(QStringLiteral("не выбран")));
        // Choosing a journal has to enable the item and restore its plain label at once, without
        // opening the menu or building the form again.
        desk.SetJournal(folder_);
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("Журнал класса…"));
        item->trigger();
        // The window is looked up among the form's children, so this also requires the form to be
        // its parent.
        auto views = f.form->findChildren<TClassView *>();
        QCOMPARE(views.size(), 1);
        QVERIFY(views.first()->isVisible());
        QVERIFY(views.first()->windowTitle().contains(QStringLiteral("журнал 8А")));
        QCOMPARE(Named<QTableView>(views.first(), "ClassTable")->model()->rowCount(), 4);
        // A second trigger while the window is open must not create another one.
        item->trigger();
        QCOMPARE(f.form->findChildren<TClassView *>().size(), 1);
    }
};

// Creates the QApplication that these widgets need and runs the slots. The class is declared in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(ClassViewTest)
#include "tst_classview.moc"
