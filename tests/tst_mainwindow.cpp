/*
 * Checks the main window as a whole: its state at start, its pictures, menus and home buttons, and
 * what each command does to tabs, caption, progress bars and models. Tests fire QAction commands,
 * or click the buttons bound to them, and then read the window back through small static helpers
 * that turn its state into lists to compare. Nearly every test builds a ScriptedForm of its own,
 * so none depends on what another left behind. Where a command draws random numbers, they have to
 * be pushed before it is triggered.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/pictures.h"
#include "app/trainerconfig.h"
#include "exercises/eulerseries.h"
#include "exercises/karnaughseries.h"
#include "exercises/sectortables.h"
#include "exercises/training.h"
#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"
#include "surface/euler.h"
#include "testsupport.h"

// The helpers are plain private functions and not slots, so Qt Test doesn't run them as tests.
// Functions ending in _data supply the rows for the test of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Lists the names in page order. Comparing the result with a list of one name therefore proves
    // two things: that tab shows, and all the others are hidden.
    static QStringList VisibleTabs(const ScriptedForm &f) {
        QStringList names;
        TPageControl *pages = f.form->Pages();
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i)) names << pages->widget(i)->objectName();
        }
        return names;
    }
    // The current page and the set of visible tabs are separate states of the tab widget, so tests
    // of a switch check both.
    static QString ActiveTab(const ScriptedForm &f) {
        return f.form->Pages()->currentWidget()->objectName();
    }
    // Just after start the list reads 0, 1, 2, 0: the series don't share one lowest value. The
    // tests rely on this order: Euler circles, statements, sports, Karnaugh maps.
    static QList<int> Bars(const ScriptedForm &f) {
        return {f.Bar(1), f.Bar(2), f.Bar(3), f.Bar(4)};
    }
    // The modes the models run in: the training's and the Euler series'
    // operands, operators and circles, and the sports story's groups.
    static QList<int> Modes(const ScriptedForm &f) {
        // The rows of commands_data spell out their lists in this order, so a change here means
        // changing them all. A zero means that the model has taken no mode: {0, 0, 0, 2, 2, 2, 0}
        // is the Euler series with two operands, two operators and two circles, with training and
        // sports untouched.
        const TTrainingModel &training = f.form->TrainingModel();
        const TEulerModel &euler = f.form->EulerModel();
        return {training.OperandCount(),
                training.OperatorCount(),
                training.CircleCount(),
                euler.OperandCount(),
                euler.OperatorCount(),
                euler.CircleCount(),
                f.form->SportsModel().GroupCount()};
    }

private slots:
    void startsAtHome() {
        ScriptedForm f;
        f.form->show();
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(VisibleTabs(f), QStringList{"TabSheet8"});
        QCOMPARE(ActiveTab(f), QStringLiteral("TabSheet8"));
        QCOMPARE(f.form->objectName(), QStringLiteral("Form1"));
        // The window grows by its status line; the pages keep their size.
        const int statusLine = f.Find<QWidget>("StatusBar1")->height();
        // Guards the next comparison: a status line with no height would let the frame check pass
        // as if the line weren't there.
        QVERIFY(statusLine > 10);
        QCOMPARE(f.form->frameGeometry(), QRect(203, 213, 928, 480 + statusLine));
        QCOMPARE(Bars(f), (QList<int>{0, 1, 2, 0}));
        // The version macro is joined to the literals around it at compile time, so it has to be a
        // string literal itself and not a number or a variable.
        QCOMPARE(f.Find<QLabel>("Panel1")->text(),
                 QStringLiteral("Текущая версия v" TRAINER_VERSION " (Автор: Зорвальд)"));
        QCOMPARE(f.Find<QLabel>("Panel1")->height(), 41);
        QCOMPARE(f.random.Faults(), 0);
    }

    // This window is built without the scripted source, so the picks can't be foretold and only
    // their ranges are checked. Action3 sets six operands and four operators, hence 0 to 5 for
    // both operands and 0 to 3 for the operator.
    void clockSeededWindowPosesTasks() {
        TForm1 form;
        form.findChild<QAction *>("Action3")->trigger();   // 10-11 training
        form.findChild<QAction *>("Action14")->trigger();  // three picks from the window's source
        const TrainingTask &task = form.TrainingModel().Task();
        QVERIFY(task.first >= 0 && task.first < 6 && task.second >= 0 && task.second < 6);
        QVERIFY(task.op >= 0 && task.op < 4);
    }

    // Surfaces nobody has drawn on show and read the button face.
    void freshSurfacesAreBlank() {
        ScriptedForm f;
        for (int n = 1; n <= 9; ++n) {
            TPaintBox *box = f.Surface(n);
            QCOMPARE(box->Pixel(3, 3), Colors::ButtonFace);
            // The last valid pixel is at width - 1, height - 1. One column further is outside and
            // has to read as 0, not as the button face, so a reading beyond the edge can't pass
            // for a blank surface.
            QCOMPARE(box->Pixel(box->width() - 1, box->height() - 1), Colors::ButtonFace);
            QCOMPARE(box->Pixel(box->width(), 0), QRgb(0));
            // Pixel reads the stored picture, while grab paints the widget. Checking both shows
            // that a surface not drawn on also looks blank on the screen.
            const QImage shown = box->grab().toImage();
            QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), Colors::ButtonFace);
            // Stored picture and widget have to be the same size, because tests use one pair of
            // coordinates for clicking and for reading pixels.
            QCOMPARE(box->Image().size(), box->size());
        }
    }

    void tabCaptions() {
        ScriptedForm f;
        const QStringList expected = {
            "Тренировка",     "Круги Эйлера",   "Таблица секторов",
            "Высказывания",   "О программе",    "Спортсмены, программисты и танцоры",
            "Карты Карно",    "Главная форма",  "Таблица секторов",
            "Список задач",   "ОГЭ: задание 3", "ОГЭ: задание 8",
            "ЕГЭ: задание 2", "ЕГЭ: задание 15"};
        TPageControl *pages = f.form->Pages();
        // Checked before the loop, which indexes both the pages and the expected list up to 13.
        QCOMPARE(pages->count(), 14);
        for (int i = 0; i < 14; ++i) {
            // Index i holds TabSheet i + 1. The name is checked as well as the caption because
            // TabSheet3 and TabSheet9 share a caption, so a swap of those two would otherwise go
            // unnoticed.
            QCOMPARE(pages->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
            QCOMPARE(pages->tabText(i), expected[i]);
            QVERIFY(pages->tabIcon(i).isNull());
        }
    }

    void pictures() {
        ScriptedForm f;
        // Valid picture numbers run from 0 to 9; the first one past the end gives a null pixmap.
        QVERIFY(ActionPicture(10).isNull());
        for (int index = 0; index < 10; ++index) {
            const QPixmap picture = ActionPicture(index);
            QCOMPARE(picture.size(), QSize(64, 64));
            const QImage image = picture.toImage();
            QSet<QRgb> colours;
            // Every fourth pixel in both directions gives 16 by 16, or 256, samples. That is
            // enough to tell a drawing from a flat fill without reading all 4096 pixels.
            for (int y = 0; y < 64; y += 4) {
                for (int x = 0; x < 64; x += 4) colours.insert(image.pixel(x, y));
            }
            QVERIFY2(colours.size() > 3, "a picture is more than a flat colour");
        }
    }

    // A home button shows the picture its action holds, not a copy of its own.
    void homeButtonsShowTheirActionsPicture() {
        ScriptedForm f;
        const QList<QToolButton *> buttons =
            f.Find<QWidget>("TabSheet8")->findChildren<QToolButton *>();
        // Without the count, a home tab with no buttons would pass, since the loop would have
        // nothing to check.
        QCOMPARE(buttons.size(), 16);
        for (QToolButton *button : buttons) {
            QVERIFY(button->defaultAction());
            QVERIFY(!button->icon().isNull());
            // Icons have equal cache keys only when they share the same data. A second icon loaded
            // from the same picture would look alike but fail here.
            QCOMPARE(button->icon().cacheKey(), button->defaultAction()->icon().cacheKey());
        }
    }

    // The exercises keep references to the window's models: they must be gone
    // before the models are.
    void exercisesGoBeforeTheirModels() {
        // Built on the heap because the test itself has to choose the moment of destruction.
        auto *form = new TForm1(nullptr, QStringLiteral("http://127.0.0.1:9"));
        form->findChild<QAction *>("Action4")->trigger();  // the 8th-grade Euler series
        form->findChild<QPushButton *>("Button4")->click();
        const QString text = form->EulerModel().TaskText();
        // An empty text would make the final comparison prove nothing.
        QVERIFY(!text.isEmpty());
        QStringList seen;
        // The casts give the four pointers one common type, which the braced list needs for the
        // loop.
        for (QObject *exercise : {static_cast<QObject *>(form->findChild<TEulerSeries *>()),
                                  static_cast<QObject *>(form->findChild<TTrainingExercise *>()),
                                  static_cast<QObject *>(form->findChild<TSectorTables *>()),
                                  static_cast<QObject *>(form->findChild<TKarnaughSeries *>())}) {
            QVERIFY(exercise);
            // The signal comes from the exercise's QObject destructor, while the form is already
            // being deleted. Reading the model at that moment works only if it is still alive.
            // This order doesn't come by itself: Qt deletes children in the base class destructor,
            // after the members of the derived class have gone.
            connect(exercise, &QObject::destroyed, this,
                    [&seen, form] { seen << form->EulerModel().TaskText(); });
        }
        delete form;
        // Four equal texts mean that each exercise went while the Euler model still held its task.
        // A missing entry would mean that an exercise wasn't destroyed with the form.
        QCOMPARE(seen, QStringList(4, text));
    }

    void menuOrder() {
        ScriptedForm f;
        QMenuBar *bar = f.Find<QMenuBar>("MainMenu1");
        QVERIFY(bar);
        const QList<QAction *> top = bar->actions();
        QStringList topTexts;
        for (QAction *a : top) topTexts << a->text();
        // The teacher's menu comes last (tst_teachermenu looks into it).
        QCOMPARE(topTexts, (QStringList{"Выход", "7 класс", "8 класс", "9 класс", "10-11",
                                        "О программе", "Учителю"}));
        // The first and sixth entries are commands placed straight on the bar; the four grade
        // entries between them open menus.
        QCOMPARE(top[0], f.Action(16));
        QCOMPARE(top[5], f.Action(7));
        // An empty string stands for a separator, which has neither a name nor a text. An entry
        // whose name doesn't start with "Action" is listed by its text, as the fourth one of the
        // last menu is.
        const QList<QStringList> entries = {
            {"Action9", "Action21", "Action10"},
            {"Action1", "Action4", "Action11"},
            {"Action2", "Action5", "Action8", "", "Action22", "Action23"},
            {"Action3", "Action6", "Action19", "23 задача", "", "Action24", "Action25"},
        };
        // The offset of one skips the exit command: list 0 belongs to the 7th grade at top[1],
        // list 3 to top[4].
        for (int g = 0; g < 4; ++g) {
            QMenu *menu = top[g + 1]->menu();
            QVERIFY(menu);
            QStringList names;
            for (QAction *a : menu->actions()) {
                names << (a->objectName().startsWith("Action") ? a->objectName() : a->text());
            }
            QCOMPARE(names, entries[g]);
        }
        // Position 3 has just been confirmed by the loop, so the lookup can't run past the end of
        // the menu.
        QAction *task23 = top[4]->menu()->actions().at(3);
        QVERIFY(!task23->isEnabled());
        QVERIFY(task23->data().isNull());
    }

    // Each home button runs its action, and shows its caption and picture.
    void homeButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("action");
        const struct {
            const char *button, *action;
        } rows[] = {
            {"SpeedButton5", "Action9"},   {"SpeedButton12", "Action21"},
            {"SpeedButton3", "Action10"},  {"SpeedButton1", "Action1"},
            {"SpeedButton2", "Action4"},   {"SpeedButton10", "Action11"},
            {"SpeedButton4", "Action2"},   {"SpeedButton6", "Action5"},
            {"SpeedButton7", "Action8"},   {"SpeedButton8", "Action3"},
            {"SpeedButton9", "Action6"},   {"SpeedButton11", "Action19"},
            {"SpeedButton13", "Action22"}, {"SpeedButton14", "Action23"},
            {"SpeedButton15", "Action24"}, {"SpeedButton16", "Action25"},
        };
        for (const auto &row : rows) QTest::newRow(row.button) << row.button << row.action;
    }
    void homeButtons() {
        QFETCH(QString, button);
        QFETCH(QString, action);
        ScriptedForm f;
        f.form->show();
        auto *home = f.Find<QToolButton>(button);
        QAction *command = f.Find<QAction>(action);
        QVERIFY(home && command);
        QCOMPARE(home->defaultAction(), command);
        QCOMPARE(home->text(), command->text());
        QCOMPARE(home->iconSize(), QSize(64, 64));
        QVERIFY(!home->icon().isNull());
        f.random.Push(std::vector<int>(64, 0));  // a sports mode poses a task at once
        // The spy has to exist before the click. A count of exactly one also catches a button that
        // is wired to its action twice.
        QSignalSpy fired(command, &QAction::triggered);
        QTest::mouseClick(home, Qt::LeftButton);
        QCOMPARE(fired.count(), 1);
        // All the actions in the table lead away from the home page, so its tab must be hidden
        // afterwards.
        QVERIFY(!VisibleTabs(f).contains("TabSheet8"));
    }

    // Each menu and home command: its caption and picture, and what it does
    // to the window: one tab shows, the caption and the series start anew,
    // and its exercise's model takes the mode it sets, the others none.
    void commands_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QList<int>>("modes");  // as Modes() lists them
        // The clear commands are left out because they keep the tab, caption and bars; they have a
        // test of their own below.
        const struct {
            const char *action, *caption;
            bool picture;
            const char *tab;
            QList<int> modes;
        } rows[] = {
            {"Action1", "Тренировка", true, "TabSheet1", {3, 2, 3, 0, 0, 0, 0}},
            {"Action2", "Тренировка", true, "TabSheet1", {6, 2, 3, 0, 0, 0, 0}},
            {"Action3", "Тренировка", true, "TabSheet1", {6, 4, 3, 0, 0, 0, 0}},
            {"Action4", "Круги Эйлера", true, "TabSheet2", {0, 0, 0, 3, 2, 3, 0}},
            {"Action5", "Круги Эйлера", true, "TabSheet2", {0, 0, 0, 6, 2, 3, 0}},
            {"Action6", "Круги Эйлера", true, "TabSheet2", {0, 0, 0, 6, 4, 3, 0}},
            {"Action7", "О программе", false, "TabSheet5", {0, 0, 0, 0, 0, 0, 0}},
            {"Action8", "Запросы (массивы)", true, "TabSheet10", {0, 0, 0, 0, 0, 0, 0}},
            {"Action9", "Высказывания", true, "TabSheet4", {0, 0, 0, 0, 0, 0, 0}},
            {"Action10", "Задача на спортивные секции", true, "TabSheet6", {0, 0, 0, 0, 0, 0, 9}},
            {"Action11", "Задача на спортивные секции", true, "TabSheet6", {0, 0, 0, 0, 0, 0, 17}},
            {"Action19", "Карты Карно", true, "TabSheet7", {0, 0, 0, 0, 0, 0, 0}},
            {"Action20", "ГЛАВНАЯ", false, "TabSheet8", {0, 0, 0, 0, 0, 0, 0}},
            {"Action21", "Круги Эйлера", true, "TabSheet2", {0, 0, 0, 2, 2, 2, 0}},
            {"Action22", "ОГЭ: задание 3", true, "TabSheet11", {0, 0, 0, 0, 0, 0, 0}},
            {"Action23", "ОГЭ: задание 8", true, "TabSheet12", {0, 0, 0, 0, 0, 0, 0}},
            {"Action24", "ЕГЭ: задание 2", true, "TabSheet13", {0, 0, 0, 0, 0, 0, 0}},
            {"Action25", "ЕГЭ: задание 15", true, "TabSheet14", {0, 0, 0, 0, 0, 0, 0}},
        };
        for (const auto &row : rows) {
            QTest::newRow(row.action) << row.action << QString::fromUtf8(row.caption) << row.picture
                                      << row.tab << row.modes;
        }
    }
    void commands() {
        QFETCH(QString, action);
        QFETCH(QString, tab);
        QFETCH(QList<int>, modes);
        ScriptedForm f;
        f.form->show();
        QAction *command = f.Find<QAction>(action);
        QVERIFY(command);
        QTEST(command->text(), "caption");
        QTEST(!command->icon().isNull(), "picture");
        // Leave every series away from its minimum; no mode is set yet.
        f.Model<TEulerModel>()->SetLevel(3);
        f.Model<TStatementModel>()->SetLevel(3);
        f.Model<TSportsModel>()->SetLevel(3);
        f.Model<TKarnaughModel>()->SetLevel(3);
        // Confirms that the bars follow the levels set on the models. All four now stand above
        // their starting values, so a series that a command fails to reset will show.
        QCOMPARE(Bars(f), (QList<int>{3, 3, 3, 3}));
        // The window starts with the plain caption, so without this change the caption check below
        // would pass even if the command never touched it.
        f.form->setWindowTitle("Круги Эйлера, задание №4");
        f.random.Push(std::vector<int>(64, 0));  // sports modes pose a task at once
        command->trigger();
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        // A sports mode poses its first task at once, which fills its bar.
        const int sportsBar = tab == QLatin1String("TabSheet6") ? 5 : 2;
        // Action4 expects 0, 1, 2, 0 and Action10 expects 0, 1, 5, 0.
        QCOMPARE(Bars(f), (QList<int>{0, 1, sportsBar, 0}));
        QCOMPARE(VisibleTabs(f), QStringList{tab});
        QCOMPARE(ActiveTab(f), tab);
        // The window is fresh and has had one command, so any number other than zero in the list
        // must come from that command.
        QCOMPARE(Modes(f), modes);
    }

    void eulerModesDrawTheirDiagram_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("surface");
        QTest::addColumn<bool>("threeCircles");
        QTest::newRow("Euler, 8th grade") << "Action4" << 1 << true;
        QTest::newRow("Euler, 9th grade") << "Action5" << 1 << true;
        QTest::newRow("Euler, 10th grade") << "Action6" << 1 << true;
        QTest::newRow("Euler, 7th grade") << "Action21" << 1 << false;
        QTest::newRow("sports, 7th grade") << "Action10" << 6 << true;
        QTest::newRow("sports, 8th grade") << "Action11" << 6 << true;
    }
    void eulerModesDrawTheirDiagram() {
        QFETCH(QString, action);
        QFETCH(int, surface);
        QFETCH(bool, threeCircles);
        ScriptedForm f;
        f.random.Push(std::vector<int>(64, 0));
        f.Trigger("Action21");  // two circles first: the sports modes must still draw three
        f.Find<QAction>(action)->trigger();
        TPaintBox *box = f.Surface(surface);
        // The Z circle's outline crosses the vertical through its centre at y = 204.
        bool black = false;
        // Six pixels are scanned, y from 200 to 205, so the outline may fall a pixel or so off its
        // computed place. One black pixel is enough.
        for (int y = 200; y < 206; ++y) black |= box->Pixel(119, y) == Colors::Black;
        // The check works both ways: with two circles, no black may appear in that stretch.
        QCOMPARE(black, threeCircles);
    }

    // Two circles after three: no outline of circle Z may stay to split the sectors.
    void twoCirclesAfterThree_data() {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("mode only") << false;
        QTest::newRow("then cleared") << true;
    }
    // The order of the commands is the point: the three-circle diagram is drawn first, so the
    // two-circle mode has something to wipe out. With cleared set, Action13 redraws the diagram
    // once more and must not bring circle Z back.
    void twoCirclesAfterThree() {
        QFETCH(bool, cleared);
        ScriptedForm f;
        f.form->show();
        f.Trigger("Action4");
        f.Trigger("Action21");
        if (cleared) f.Trigger("Action13");
        ClickSurface(f.Surface(1), SectorPoints[7]);
        // Without circle Z, sectors 6 and 7 form one region, so a single click colours both. A
        // leftover outline would stop the fill, and only the clicked sector would turn red.
        QCOMPARE(ReadEulerSectors(*f.Surface(1)), QStringLiteral("00000011"));
        ClickSurface(f.Surface(1), SectorPoints[1]);
        // The same holds for sectors 1 and 4. Sectors 6 and 7 keep their colour from the first
        // click, which gives ones at positions 1, 4, 6 and 7.
        QCOMPARE(ReadEulerSectors(*f.Surface(1)), QStringLiteral("01001011"));
    }

    void clearCommandsKeepTabCaptionAndBars_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("clear");
        QTest::newRow("sports") << "Action10"
                                << "Action12";
        QTest::newRow("euler") << "Action4"
                               << "Action13";
        QTest::newRow("karnaugh") << "Action19"
                                  << "Action18";
    }
    void clearCommandsKeepTabCaptionAndBars() {
        QFETCH(QString, mode);
        QFETCH(QString, clear);
        ScriptedForm f;
        f.random.Push(std::vector<int>(64, 0));
        f.Find<QAction>(mode)->trigger();
        // Any text that no command sets will do: if the clear command wrote a caption, this one
        // would be lost.
        f.form->setWindowTitle("caption");
        // Bars and tabs are recorded after the mode has set them and before the clear, so the test
        // needs no expected numbers of its own.
        const QList<int> bars = Bars(f);
        const QStringList tabs = VisibleTabs(f);
        QCOMPARE(f.Find<QAction>(clear)->text(), QStringLiteral("ОЧИСТИТЬ"));
        f.Find<QAction>(clear)->trigger();
        QCOMPARE(f.Caption(), QStringLiteral("caption"));
        QCOMPARE(Bars(f), bars);
        QCOMPARE(VisibleTabs(f), tabs);
    }

    void exitClosesTheWindow() {
        ScriptedForm f;
        f.form->show();
        // Makes the last check mean something: a window that never appeared would also count as
        // not visible.
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.Action("Action16")->text(), QStringLiteral("Выход"));
        f.Trigger("Action16");
        // Closing has to hide the form without deleting it, because the test's own object still
        // holds it and asks it here.
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
