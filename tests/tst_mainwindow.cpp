#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "euler.h"
#include "eulerseries.h"
#include "karnaughseries.h"
#include "pictures.h"
#include "sectortables.h"
#include "testsupport.h"
#include "trainerconfig.h"
#include "training.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    static QStringList VisibleTabs(const ScriptedForm &f) {
        QStringList names;
        TPageControl *pages = f.form->PageControl1();
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->isTabVisible(i)) names << pages->widget(i)->objectName();
        }
        return names;
    }
    static QString ActiveTab(const ScriptedForm &f) {
        return f.form->PageControl1()->currentWidget()->objectName();
    }
    static QList<int> Bars(const ScriptedForm &f) {
        return {f.Bar(1), f.Bar(2), f.Bar(3), f.Bar(4)};
    }

private slots:
    void startsAtHome() {
        ScriptedForm f;
        f.form->show();
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        QCOMPARE(VisibleTabs(f), QStringList{"TabSheet8"});
        QCOMPARE(ActiveTab(f), QStringLiteral("TabSheet8"));
        QCOMPARE(f.form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(f.form->frameGeometry(), QRect(203, 213, 928, 480));
        QCOMPARE(Bars(f), (QList<int>{0, 1, 2, 0}));
        QCOMPARE(f.Find<QLabel>("Panel1")->text(),
                 QStringLiteral("Текущая версия v" TRAINER_VERSION " (Автор: Зорвальд)"));
        QCOMPARE(f.Find<QLabel>("Panel1")->height(), 41);
        QCOMPARE(f.random.Faults(), 0);
    }

    void clockSeededWindowPosesTasks() {
        TForm1 form;
        form.Dispatch(10);   // 10-11 training
        form.Dispatch(201);  // draws three picks from the window's own source
        const ExerciseState &s = form.State();
        QVERIFY(s.Arg1 >= 0 && s.Arg1 < 6 && s.Arg2 >= 0 && s.Arg2 < 6);
        QVERIFY(s.Op1 >= 0 && s.Op1 < 4);
    }

    // Surfaces nobody has drawn on show and read the button face.
    void freshSurfacesAreBlank() {
        ScriptedForm f;
        for (int n = 1; n <= 9; ++n) {
            TPaintBox *box = f.Surface(n);
            QCOMPARE(box->Pixel(3, 3), Colors::ButtonFace);
            QCOMPARE(box->Pixel(box->width() - 1, box->height() - 1), Colors::ButtonFace);
            QCOMPARE(box->Pixel(box->width(), 0), QRgb(0));
            const QImage shown = box->grab().toImage();
            QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), Colors::ButtonFace);
            QCOMPARE(box->Image().size(), box->size());
        }
    }

    void tabCaptions() {
        ScriptedForm f;
        const QStringList expected = {"Тренировка",       "Круги Эйлера",
                                      "Таблица секторов", "Высказывания",
                                      "О программе",      "Спортсмены, программисты и танцоры",
                                      "Карты Карно",      "Главная форма",
                                      "Таблица секторов", "Список задач"};
        TPageControl *pages = f.form->PageControl1();
        QCOMPARE(pages->count(), 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(pages->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
            QCOMPARE(pages->tabText(i), expected[i]);
            QVERIFY(pages->tabIcon(i).isNull());
        }
    }

    void actions_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("picture");
        const struct {
            int tag;
            const char *caption;
            bool picture;
        } rows[] = {
            {2, "Тренировка", true},
            {9, "Тренировка", true},
            {10, "Тренировка", true},
            {3, "Круги Эйлера", true},
            {7, "Круги Эйлера", true},
            {8, "Круги Эйлера", true},
            {5, "О программе", false},
            {4, "Запросы (массивы)", true},
            {6, "Высказывания", true},
            {11, "Задача на спортивные секции", true},
            {12, "Задача на спортивные секции", true},
            {101, "ОЧИСТИТЬ", false},
            {102, "ОЧИСТИТЬ", false},
            {201, "ЗАДАЧА", false},
            {202, "ПРОВЕРИТЬ", false},
            {1, "Выход", false},
            {203, "ПРОВЕРИТЬ", false},
            {103, "ОЧИСТИТЬ", false},
            {13, "Карты Карно", true},
            {14, "ГЛАВНАЯ", false},
            {15, "Круги Эйлера", true},
        };
        int number = 1;
        for (const auto &row : rows) {
            QTest::addRow("Action%d", number)
                << number << row.tag << QString::fromUtf8(row.caption) << row.picture;
            ++number;
        }
    }
    void actions() {
        QFETCH(int, number);
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QFETCH(bool, picture);
        ScriptedForm f;
        QAction *action = f.Action(number);
        QVERIFY(action);
        QCOMPARE(action->data().toInt(), tag);
        QCOMPARE(action->text(), caption);
        QCOMPARE(!action->icon().isNull(), picture);
    }

    void pictures() {
        ScriptedForm f;
        QVERIFY(ActionPicture(6).isNull());
        for (int index = 0; index < 6; ++index) {
            const QPixmap picture = ActionPicture(index);
            QCOMPARE(picture.size(), QSize(64, 64));
            const QImage image = picture.toImage();
            QSet<QRgb> colours;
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
        QCOMPARE(buttons.size(), 12);
        for (QToolButton *button : buttons) {
            QVERIFY(button->defaultAction());
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->icon().cacheKey(), button->defaultAction()->icon().cacheKey());
        }
    }

    // The exercises keep references to the window's state: they must be gone
    // before it is.
    void exercisesGoBeforeTheirState() {
        auto *form = new TForm1(nullptr, QStringLiteral("http://127.0.0.1:9"));
        form->Dispatch(3);  // the 8th-grade Euler series
        form->findChild<QPushButton *>("Button4")->click();
        const QString text = form->State().ExpressionText;
        QVERIFY(!text.isEmpty());
        QStringList seen;
        for (QObject *exercise : {static_cast<QObject *>(form->findChild<TEulerSeries *>()),
                                  static_cast<QObject *>(form->findChild<TTrainingExercise *>()),
                                  static_cast<QObject *>(form->findChild<TSectorTables *>()),
                                  static_cast<QObject *>(form->findChild<TKarnaughSeries *>())}) {
            QVERIFY(exercise);
            connect(exercise, &QObject::destroyed, this,
                    [&seen, form] { seen << form->State().ExpressionText; });
        }
        delete form;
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
        QCOMPARE(top[0], f.Action(16));
        QCOMPARE(top[5], f.Action(7));
        const QList<QStringList> entries = {
            {"Action9", "Action21", "Action10"},
            {"Action1", "Action4", "Action11"},
            {"Action2", "Action5", "Action8"},
            {"Action3", "Action6", "Action19", "23 задача"},
        };
        for (int g = 0; g < 4; ++g) {
            QMenu *menu = top[g + 1]->menu();
            QVERIFY(menu);
            QStringList names;
            for (QAction *a : menu->actions()) {
                names << (a->objectName().startsWith("Action") ? a->objectName() : a->text());
            }
            QCOMPARE(names, entries[g]);
        }
        QAction *task23 = top[4]->menu()->actions().last();
        QVERIFY(!task23->isEnabled());
        QVERIFY(task23->data().isNull());
    }

    void homeButtons_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("action");
        QTest::newRow("SpeedButton5") << 5 << QRect(0, 8, 241, 89) << 9;
        QTest::newRow("SpeedButton12") << 12 << QRect(0, 104, 241, 89) << 21;
        QTest::newRow("SpeedButton3") << 3 << QRect(0, 200, 241, 89) << 10;
        QTest::newRow("SpeedButton1") << 1 << QRect(248, 8, 241, 89) << 1;
        QTest::newRow("SpeedButton2") << 2 << QRect(248, 104, 241, 89) << 4;
        QTest::newRow("SpeedButton10") << 10 << QRect(248, 200, 241, 89) << 11;
        QTest::newRow("SpeedButton4") << 4 << QRect(496, 8, 193, 89) << 2;
        QTest::newRow("SpeedButton6") << 6 << QRect(496, 104, 193, 89) << 5;
        QTest::newRow("SpeedButton7") << 7 << QRect(496, 200, 193, 89) << 8;
        QTest::newRow("SpeedButton8") << 8 << QRect(696, 8, 201, 89) << 3;
        QTest::newRow("SpeedButton9") << 9 << QRect(696, 104, 201, 89) << 6;
        QTest::newRow("SpeedButton11") << 11 << QRect(696, 200, 201, 89) << 19;
    }
    void homeButtons() {
        QFETCH(int, number);
        QFETCH(QRect, geometry);
        QFETCH(int, action);
        ScriptedForm f;
        f.form->show();
        auto *button = f.Find<QToolButton>(QStringLiteral("SpeedButton%1").arg(number));
        QVERIFY(button);
        QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("TabSheet8"));
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->defaultAction(), f.Action(action));
        QCOMPARE(button->text(), f.Action(action)->text());
        QCOMPARE(button->iconSize(), QSize(64, 64));
        QVERIFY(!button->icon().isNull());
        QSignalSpy fired(f.Action(action), &QAction::triggered);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(fired.count(), 1);
        QVERIFY(!VisibleTabs(f).contains("TabSheet8"));
    }

    void dispatch_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QList<int>>("mode");  // OperandCount, OperatorCount, CircleCount
        QTest::newRow("2 training 8") << 2 << "TabSheet1" << QList<int>{3, 2, 3};
        QTest::newRow("3 euler 8") << 3 << "TabSheet2" << QList<int>{3, 2, 3};
        QTest::newRow("4 queries") << 4 << "TabSheet10" << QList<int>{-1, -1, -1};
        QTest::newRow("5 about") << 5 << "TabSheet5" << QList<int>{-1, -1, -1};
        QTest::newRow("6 statements") << 6 << "TabSheet4" << QList<int>{-1, -1, -1};
        QTest::newRow("7 euler 9") << 7 << "TabSheet2" << QList<int>{6, 2, 3};
        QTest::newRow("8 euler 10") << 8 << "TabSheet2" << QList<int>{6, 4, 3};
        QTest::newRow("9 training 9") << 9 << "TabSheet1" << QList<int>{6, 2, 3};
        QTest::newRow("10 training 10") << 10 << "TabSheet1" << QList<int>{6, 4, 3};
        QTest::newRow("11 sports 7") << 11 << "TabSheet6" << QList<int>{9, -1, 3};
        QTest::newRow("12 sports 8") << 12 << "TabSheet6" << QList<int>{17, -1, 3};
        QTest::newRow("13 karnaugh") << 13 << "TabSheet7" << QList<int>{-1, -1, -1};
        QTest::newRow("14 home") << 14 << "TabSheet8" << QList<int>{-1, -1, -1};
        QTest::newRow("15 euler 7") << 15 << "TabSheet2" << QList<int>{2, 2, 2};
        QTest::newRow("0 unknown") << 0 << "" << QList<int>{-1, -1, -1};
        QTest::newRow("42 unknown") << 42 << "" << QList<int>{-1, -1, -1};
        QTest::newRow("99 unknown") << 99 << "" << QList<int>{-1, -1, -1};
    }
    void dispatch() {
        QFETCH(int, tag);
        QFETCH(QString, tab);
        QFETCH(QList<int>, mode);
        ScriptedForm f;
        f.form->show();
        // Leave every series away from its minimum and the mode at sentinels.
        for (int i = 1; i <= 4; ++i) {
            f.Find<QProgressBar>(QStringLiteral("ProgressBar%1").arg(i))->setValue(3);
        }
        f.form->setWindowTitle("Круги Эйлера, задание №4");
        ExerciseState &s = f.form->State();
        s.OperandCount = s.OperatorCount = s.CircleCount = -1;
        f.random.Push(std::vector<int>(64, 0));  // sports modes pose a task at once
        f.form->Dispatch(tag);
        QCOMPARE(f.Caption(), QStringLiteral("МО Квазорск"));
        // A sports mode poses its first task at once, which fills its bar.
        const int sportsBar = tag == 11 || tag == 12 ? 5 : 2;
        QCOMPARE(Bars(f), (QList<int>{0, 1, sportsBar, 0}));
        QCOMPARE(VisibleTabs(f), tab.isEmpty() ? QStringList{} : QStringList{tab});
        if (!tab.isEmpty()) QCOMPARE(ActiveTab(f), tab);
        QCOMPARE((QList<int>{s.OperandCount, s.OperatorCount, s.CircleCount}), mode);
    }

    void eulerModesDrawTheirDiagram_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("surface");
        QTest::addColumn<bool>("threeCircles");
        QTest::newRow("3") << 3 << 1 << true;
        QTest::newRow("7") << 7 << 1 << true;
        QTest::newRow("8") << 8 << 1 << true;
        QTest::newRow("15") << 15 << 1 << false;
        QTest::newRow("11") << 11 << 6 << true;
        QTest::newRow("12") << 12 << 6 << true;
    }
    void eulerModesDrawTheirDiagram() {
        QFETCH(int, tag);
        QFETCH(int, surface);
        QFETCH(bool, threeCircles);
        ScriptedForm f;
        f.random.Push(std::vector<int>(64, 0));
        f.form->Dispatch(15);  // two circles first: the sports modes must still draw three
        f.form->Dispatch(tag);
        TPaintBox *box = f.Surface(surface);
        // The Z circle's outline crosses the vertical through its centre at y = 204.
        bool black = false;
        for (int y = 200; y < 206; ++y) black |= box->Pixel(119, y) == Colors::Black;
        QCOMPARE(black, threeCircles);
    }

    // Two circles after three: no outline of circle Z may stay to split the sectors.
    void twoCirclesAfterThree_data() {
        QTest::addColumn<int>("clear");
        QTest::newRow("mode only") << 0;
        QTest::newRow("then cleared") << 102;
    }
    void twoCirclesAfterThree() {
        QFETCH(int, clear);
        ScriptedForm f;
        f.form->show();
        f.form->Dispatch(3);
        f.form->Dispatch(15);
        if (clear) f.form->Dispatch(clear);
        ClickSurface(f.Surface(1), SectorPoints[7]);
        QCOMPARE(ReadEulerSectors(*f.Surface(1)), QStringLiteral("00000011"));
        ClickSurface(f.Surface(1), SectorPoints[1]);
        QCOMPARE(ReadEulerSectors(*f.Surface(1)), QStringLiteral("01001011"));
    }

    void clearCommandsKeepTabCaptionAndBars_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tag");
        QTest::newRow("sports") << 11 << 101;
        QTest::newRow("euler") << 3 << 102;
        QTest::newRow("karnaugh") << 13 << 103;
    }
    void clearCommandsKeepTabCaptionAndBars() {
        QFETCH(int, mode);
        QFETCH(int, tag);
        ScriptedForm f;
        f.random.Push(std::vector<int>(64, 0));
        f.form->Dispatch(mode);
        f.form->setWindowTitle("caption");
        const QList<int> bars = Bars(f);
        const QStringList tabs = VisibleTabs(f);
        f.form->Dispatch(tag);
        QCOMPARE(f.Caption(), QStringLiteral("caption"));
        QCOMPARE(Bars(f), bars);
        QCOMPARE(VisibleTabs(f), tabs);
    }

    void exitClosesTheWindow() {
        ScriptedForm f;
        f.form->show();
        QVERIFY(f.form->isVisible());
        f.Trigger(16);
        QVERIFY(!f.form->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
