// Every exercise's check says its verdict to a screen reader through the
// window's notice, and nothing on screen changes for it; the sports diagram's
// regions are read by the story's sections.
#include <QAccessible>
#include <QCheckBox>
#include <QTest>

#include "testsupport.h"

namespace {

QString RegionName(TPaintBox *surface, int region) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(surface);
    return iface->child(region)->text(QAccessible::Name);
}

}  // namespace

class SpokenVerdictsTest : public QObject {
    Q_OBJECT

private slots:
    // Each task posed from fixed picks and checked by its button; only the
    // statement is answered, the diagrams are left blank.
    void checkSaysVerdict_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QList<int>>("picks");  // empty: every pick 0
        QTest::addColumn<int>("taskButton");    // 0: entering the mode poses the task
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("checkButton");
        QTest::addColumn<QString>("said");
        const QList<int> trueStatement{0, 5, 0, 0};
        // clang-format off
        QTest::newRow("statement said true") << 9 << trueStatement << 5 << true << 10 << "Верно: высказывание истинно. Уровень 2";
        QTest::newRow("statement said false") << 9 << trueStatement << 5 << false << 10 << "Неверно: высказывание истинно. Уровень 1";
        QTest::newRow("Euler series: X | X") << 4 << QList<int>{} << 4 << false << 3 << "Неверно: 4 сектора с ошибкой. Следующее задание №1";
        QTest::newRow("training: X | X") << 3 << QList<int>{} << 6 << false << 7 << "Неверно: в первом высказывании 4 сектора с ошибкой, во втором высказывании 4 сектора с ошибкой, в результате 4 сектора с ошибкой";
        QTest::newRow("sports question 1") << 10 << QList<int>{} << 0 << false << 12 << "Неверно: 4 сектора с ошибкой, правильное число 0. Осталось попыток: 4";
        QTest::newRow("sports hidden number") << 10 << QList<int>{} << 0 << false << 16 << "Неверно: 8 секторов с ошибкой, правильное число 0. Осталось попыток: 4";
        QTest::newRow("Karnaugh: X&&X&&X&&X, the first grid") << 19 << QList<int>{} << 19 << false << 20 << "Неверно: в первой карте 8 клеток с ошибкой. Уровень 1";
        // clang-format on
    }
    void checkSaysVerdict() {
        QFETCH(int, action);
        QFETCH(QList<int>, picks);
        QFETCH(int, taskButton);
        QFETCH(bool, tick);
        QFETCH(int, checkButton);
        ScriptedForm f;
        f.form->show();
        f.random.Push(picks.isEmpty() ? std::vector<int>(1010, 0)
                                      : std::vector<int>(picks.begin(), picks.end()));
        f.Trigger(action);
        if (taskButton != 0) ClickButton(Button(f, taskButton));
        if (tick) f.Find<QCheckBox>("CheckBox1")->setChecked(true);
        ClickButton(Button(f, checkButton));
        QTEST(Announcement(f), "said");
        // Said, not shown: the notice has no size on screen.
        QVERIFY(f.Find<QWidget>("Announcement")->size().isEmpty());
    }

    // Read by the story's sections in place of the letters the picture shows.
    void sportsRegionsNamedBySections_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("sport alone") << 0 << "внутри Спорт, вне Программирование и Танцы";
        QTest::newRow("sport and programming") << 1 << "внутри Спорт и Программирование, вне Танцы";
        QTest::newRow("programming alone") << 2 << "внутри Программирование, вне Спорт и Танцы";
        QTest::newRow("sport and dance") << 3 << "внутри Спорт и Танцы, вне Программирование";
        QTest::newRow("all three") << 4 << "внутри Спорт, Программирование и Танцы";
        QTest::newRow("dance alone") << 6 << "внутри Танцы, вне Спорт и Программирование";
        QTest::newRow("none") << 7 << "вне Спорт, Программирование и Танцы";
        // clang-format on
    }
    void sportsRegionsNamedBySections() {
        QFETCH(int, region);
        ScriptedForm f;
        f.random.Push(std::vector<int>(2020, 0));
        f.Trigger(10);
        QTEST(RegionName(f.Surface(6), region), "name");
        // Cleared, and in the other mode of the sports task.
        ClickButton(Button(f, 17));
        QTEST(RegionName(f.Surface(6), region), "name");
        f.Trigger(11);
        QTEST(RegionName(f.Surface(6), region), "name");
        // The other diagrams keep their letters.
        f.Trigger(4);
        QVERIFY(RegionName(f.Surface(1), region).contains(QLatin1Char('X')));
    }
};

QTEST_MAIN(SpokenVerdictsTest)
#include "tst_spokenverdicts.moc"
