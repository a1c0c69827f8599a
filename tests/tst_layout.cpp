// The window's layout in one table: every control's tab (or panel), its
// place and size, and its caption as the window starts. The exercise tests
// check what the controls do, not where they stand.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <memory>

#include "testsupport.h"

namespace {
// A label sized to its caption has its place checked, not its size.
constexpr QSize FitsCaption(0, 0);
}  // namespace

// Qt Test runs the private slots in order: initTestCase first, then controls once for each row of
// controls_data, then cleanupTestCase. It pairs controls with controls_data by name, so the two
// must be renamed together. A test added here that resized, cleared or retitled a control would
// spoil the rows that run after it, because they all read the same window.
class LayoutTest : public QObject {
    Q_OBJECT

    // One window for every row: nothing here changes it.
    std::unique_ptr<ScriptedForm> form_;

private slots:
    // Called once before the first test function, so the window is built a single time and not
    // once for each of the many rows. This class never shows it: places, sizes and captions are
    // read as construction left them.
    void initTestCase() { form_ = std::make_unique<ScriptedForm>(); }
    // Called once at the end, even when rows have failed. Widgets have to go while the
    // QApplication still lives, and the reset does that here without leaning on the order in which
    // main tears down its objects.
    void cleanupTestCase() { form_.reset(); }

    // Each row is tagged with the control's name, so a failure names the control at once. To cover
    // another control, add one row; controls needs no change.
    void controls_data() {
        // The column order has to match the order of the << chain below, and the names and types
        // have to match what controls fetches. Qt Test checks both only at run time, so a mismatch
        // stops the test and not the build.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        // A geometry is x, y, width and height, measured from the parent named in the same row and
        // not from the window. Edit2 at 384, 8 lies inside Panel2, which stands at 272, 160, so on
        // the tab it appears at 656, 168. A width and height of 0, 0 equal FitsCaption and leave
        // the size unchecked.
        const struct {
            const char *name, *parent;
            QRect geometry;
            const char *caption;
        } rows[] = {
            // Training.
            {"PaintBox2", "TabSheet1", {8, 48, 265, 233}, ""},
            {"PaintBox3", "TabSheet1", {288, 48, 273, 233}, ""},
            {"PaintBox4", "TabSheet1", {576, 48, 273, 233}, ""},
            {"Label4", "TabSheet1", {8, 8, 0, 0}, "Первое высказывание"},
            {"Label5", "TabSheet1", {288, 8, 0, 0}, "Второе высказывание"},
            {"Label6", "TabSheet1", {592, 8, 0, 0}, "Результат"},
            {"Label7", "TabSheet1", {8, 296, 0, 0}, "Выражение:"},
            {"Button6", "TabSheet1", {512, 320, 75, 25}, "ЗАДАЧА"},
            {"Button7", "TabSheet1", {632, 320, 75, 25}, "ПРОВЕРИТЬ"},
            // Euler series.
            {"PaintBox1", "TabSheet2", {0, 0, 257, 217}, ""},
            {"Label2", "TabSheet2", {16, 256, 0, 0}, ""},
            {"Button2", "TabSheet2", {280, 0, 75, 57}, "ОЧИСТИТЬ"},
            {"Button4", "TabSheet2", {280, 64, 75, 25}, "ЗАДАНИЕ"},
            {"Button3", "TabSheet2", {280, 96, 75, 25}, "ПРОВЕРИТЬ"},
            {"ProgressBar1", "TabSheet2", {16, 344, 873, 25}, ""},
            // Sector tables.
            {"ListBox1", "TabSheet10", {16, 8, 265, 361}, ""},
            {"StringGrid1", "TabSheet3", {24, 16, 593, 345}, ""},
            {"PaintBox5", "TabSheet3", {624, 16, 249, 225}, ""},
            {"Button1", "TabSheet3", {624, 272, 75, 25}, "Назад"},
            {"Edit1", "TabSheet3", {712, 272, 89, 21}, ""},
            {"Button9", "TabSheet3", {824, 272, 75, 25}, "ПРОВЕРИТЬ"},
            {"Label3", "TabSheet3", {672, 72, 13, 13}, "Х1"},
            {"Label8", "TabSheet3", {736, 48, 13, 13}, "Х2"},
            {"Label9", "TabSheet3", {816, 72, 13, 13}, "Х3"},
            {"Label10", "TabSheet3", {688, 136, 13, 13}, "Х4"},
            {"Label11", "TabSheet3", {736, 104, 13, 13}, "Х5"},
            {"Label12", "TabSheet3", {784, 136, 13, 13}, "Х6"},
            {"Label13", "TabSheet3", {736, 192, 13, 13}, "Х7"},
            {"Label14", "TabSheet3", {816, 200, 13, 13}, "Х8"},
            {"Label34", "TabSheet3", {664, 176, 13, 13}, "Х4"},
            // The row selectors, beside grid rows 1 to 10.
            {"RadioButton2", "TabSheet3", {8, 48, 17, 17}, ""},
            {"RadioButton3", "TabSheet3", {8, 72, 17, 17}, ""},
            {"RadioButton4", "TabSheet3", {8, 96, 17, 17}, ""},
            {"RadioButton1", "TabSheet3", {8, 120, 17, 17}, ""},
            {"RadioButton5", "TabSheet3", {8, 144, 17, 17}, ""},
            {"RadioButton6", "TabSheet3", {8, 168, 17, 17}, ""},
            {"RadioButton7", "TabSheet3", {8, 192, 17, 17}, ""},
            {"RadioButton8", "TabSheet3", {8, 216, 17, 17}, "Тренеровка"},
            {"RadioButton9", "TabSheet3", {8, 240, 17, 17}, "Тренеровка"},
            {"RadioButton10", "TabSheet3", {8, 264, 17, 17}, "Тренеровка"},
            // Statements.
            {"Label15", "TabSheet4", {16, 16, 0, 0}, ""},
            {"Button5", "TabSheet4", {16, 64, 75, 25}, "ЗАДАНИЕ"},
            {"Button10", "TabSheet4", {16, 104, 75, 25}, "ПРОВЕРИТЬ"},
            {"CheckBox1", "TabSheet4", {128, 72, 97, 17}, "ложь"},
            {"ProgressBar2", "TabSheet4", {16, 144, 537, 33}, ""},
            // Sports sections.
            {"PaintBox6", "TabSheet6", {0, 40, 257, 217}, ""},
            {"Label16", "TabSheet6", {8, 45, 0, 0}, "Спорт"},
            {"Label18", "TabSheet6", {192, 45, 0, 0}, "Программирование"},
            {"Label17", "TabSheet6", {16, 213, 0, 0}, "Танцы"},
            {"Label19", "TabSheet6", {320, 8, 577, 169}, ""},
            {"Button11", "TabSheet6", {16, 272, 75, 25}, "ЗАДАНИЕ"},
            {"Button17", "TabSheet6", {136, 272, 75, 25}, "ОЧИСТИТЬ"},
            {"Panel2", "TabSheet6", {272, 160, 617, 161}, ""},
            {"Label20",
             "Panel2",
             {8, 8, 0, 0},
             "Выделите цветом сектора и впишите количественное значение для:"},
            {"Edit2", "Panel2", {384, 8, 65, 21}, ""},
            {"Label21", "Panel2", {8, 32, 0, 0}, ""},
            {"Label22", "Panel2", {8, 56, 0, 0}, ""},
            {"Label23", "Panel2", {8, 80, 0, 0}, ""},
            {"Label24", "Panel2", {8, 104, 0, 0}, ""},
            {"Label25", "Panel2", {8, 128, 0, 0}, "Чему равно Х"},
            {"Button12", "Panel2", {504, 24, 75, 25}, "Проверка"},
            {"Button13", "Panel2", {504, 48, 75, 25}, "Проверка"},
            {"Button14", "Panel2", {504, 72, 75, 25}, "Проверка"},
            {"Button15", "Panel2", {504, 96, 75, 25}, "Проверка"},
            {"Button16", "Panel2", {504, 120, 75, 25}, "Проверка"},
            {"ProgressBar3", "TabSheet6", {24, 352, 849, 25}, ""},
            // Karnaugh maps.
            {"PaintBox7", "TabSheet7", {0, 32, 305, 273}, ""},
            {"PaintBox8", "TabSheet7", {304, 32, 305, 273}, ""},
            {"PaintBox9", "TabSheet7", {608, 32, 305, 273}, ""},
            {"Label26", "TabSheet7", {104, 8, 0, 0}, "1 ГРУППА"},
            {"Label27", "TabSheet7", {416, 8, 0, 0}, "2 ГРУППА"},
            {"Label28", "TabSheet7", {712, 8, 0, 0}, "РЕЗУЛЬТАТ"},
            {"Label29", "TabSheet7", {264, 312, 0, 0}, ""},
            {"Button18", "TabSheet7", {0, 312, 75, 25}, "ОЧИСТИТЬ"},
            {"Button19", "TabSheet7", {80, 312, 75, 25}, "ЗАДАНИЕ"},
            {"Button20", "TabSheet7", {160, 312, 75, 25}, "ПРОВЕРИТЬ"},
            {"ProgressBar4", "TabSheet7", {16, 352, 873, 17}, ""},
            // Home.
            {"SpeedButton5", "TabSheet8", {0, 8, 241, 89}, "Высказывания"},
            {"SpeedButton12", "TabSheet8", {0, 104, 241, 89}, "Круги Эйлера"},
            {"SpeedButton3", "TabSheet8", {0, 200, 241, 89}, "Задача на спортивные секции"},
            {"SpeedButton1", "TabSheet8", {248, 8, 241, 89}, "Тренировка"},
            {"SpeedButton2", "TabSheet8", {248, 104, 241, 89}, "Круги Эйлера"},
            {"SpeedButton10", "TabSheet8", {248, 200, 241, 89}, "Задача на спортивные секции"},
            {"SpeedButton4", "TabSheet8", {496, 8, 193, 89}, "Тренировка"},
            {"SpeedButton6", "TabSheet8", {496, 104, 193, 89}, "Круги Эйлера"},
            {"SpeedButton7", "TabSheet8", {496, 200, 193, 89}, "Запросы (массивы)"},
            {"SpeedButton8", "TabSheet8", {696, 8, 201, 89}, "Тренировка"},
            {"SpeedButton9", "TabSheet8", {696, 104, 201, 89}, "Круги Эйлера"},
            {"SpeedButton11", "TabSheet8", {696, 200, 201, 89}, "Карты Карно"},
            {"SpeedButton13", "TabSheet8", {0, 296, 241, 89}, "ОГЭ: задание 3"},
            {"SpeedButton14", "TabSheet8", {248, 296, 241, 89}, "ОГЭ: задание 8"},
            {"SpeedButton15", "TabSheet8", {496, 296, 193, 89}, "ЕГЭ: задание 2"},
            {"SpeedButton16", "TabSheet8", {696, 296, 201, 89}, "ЕГЭ: задание 15"},
            // The state exam's task 3.
            {"Label35", "TabSheet11", {16, 16, 880, 96}, ""},
            {"Label36", "TabSheet11", {16, 128, 0, 0}, "Ответ: x ="},
            {"Edit3", "TabSheet11", {96, 124, 121, 25}, ""},
            {"Button21", "TabSheet11", {232, 124, 89, 25}, "ПРОВЕРИТЬ"},
            {"Button22", "TabSheet11", {336, 124, 89, 25}, "ЗАДАНИЕ"},
            {"ProgressBar5", "TabSheet11", {16, 344, 873, 25}, ""},
            // The state exam's task 8.
            {"StringGrid2", "TabSheet12", {16, 52, 280, 180}, ""},
            {"Label39", "TabSheet12", {16, 240, 600, 40}, ""},
            {"Edit4", "TabSheet12", {72, 284, 97, 25}, ""},
            {"Button23", "TabSheet12", {184, 284, 89, 25}, "ПРОВЕРИТЬ"},
            {"Button24", "TabSheet12", {288, 284, 89, 25}, "ЗАДАНИЕ"},
            {"Button25", "TabSheet12", {392, 284, 129, 25}, "Показать решение"},
            {"PaintBox10", "TabSheet12", {632, 8, 257, 217}, ""},
            {"Button26", "TabSheet12", {632, 232, 89, 25}, "ОЧИСТИТЬ"},
            {"ProgressBar6", "TabSheet12", {16, 344, 873, 25}, ""},
            // The grade 11 exam's task 2; the fragment is as tall as its rows.
            {"Label46", "TabSheet13", {16, 8, 880, 140}, ""},
            {"StringGrid4", "TabSheet13", {16, 154, 0, 0}, ""},
            {"StringGrid5", "TabSheet13", {540, 154, 349, 182}, ""},
            {"Label47", "TabSheet13", {16, 280, 0, 0}, "Ответ:"},
            {"Edit5", "TabSheet13", {72, 276, 97, 25}, ""},
            {"Button27", "TabSheet13", {184, 276, 89, 25}, "ПРОВЕРИТЬ"},
            {"Button28", "TabSheet13", {288, 276, 89, 25}, "ЗАДАНИЕ"},
            {"Button29", "TabSheet13", {392, 276, 129, 25}, "Показать таблицу"},
            {"Label48", "TabSheet13", {16, 306, 520, 21}, ""},
            {"ProgressBar7", "TabSheet13", {16, 344, 873, 25}, ""},
            // The grade 11 exam's task 15.
            {"Label49", "TabSheet14", {16, 16, 880, 160}, ""},
            {"Label50", "TabSheet14", {16, 192, 0, 0}, "Ответ:"},
            {"Edit6", "TabSheet14", {72, 188, 121, 25}, ""},
            {"Button30", "TabSheet14", {208, 188, 89, 25}, "ПРОВЕРИТЬ"},
            {"Button31", "TabSheet14", {312, 188, 89, 25}, "ЗАДАНИЕ"},
            {"Label51", "TabSheet14", {16, 222, 880, 21}, ""},
            {"Label52", "TabSheet14", {16, 250, 880, 84}, ""},
            {"ProgressBar8", "TabSheet14", {16, 344, 873, 25}, ""},
        };
        // Every row becomes a test of its own, so one misplaced control doesn't hide the others.
        for (const auto &row : rows) {
            // The rectangle is split because the place is checked for every row and the size only
            // for some. PaintBox2's {8, 48, 265, 233} gives the point 8, 48 and the size 265 by
            // 233. The captions are UTF-8 literals and become QString here, the type of their
            // column.
            QTest::newRow(row.name) << row.name << row.parent << row.geometry.topLeft()
                                    << row.geometry.size() << QString::fromUtf8(row.caption);
        }
    }
    // The checks run from parent to place, size and caption. The first that fails leaves the
    // function, so a row with a wrong parent says nothing about its caption until the parent is
    // put right.
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        // Only the columns used as plain values are fetched. Position and caption are read by
        // QTEST below, which looks up the expected value by its column name.
        QFETCH(QSize, size);
        auto *control = form_->Find<QWidget>(name);
        // A name that finds no widget ends the row here as a failure, before the pointer is used.
        QVERIFY(control);
        // The parent comes before the place because pos() is relative to it: the same coordinates
        // under another parent would be another spot in the window.
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QTEST(control->pos(), "position");
        // The size 0, 0 serves as a mark, so a control that should really measure 0 by 0 can't be
        // expressed in the table. Label4 skips this check, while Label3, with 13 by 13, goes
        // through it. StringGrid4 carries the mark too, since its height follows its rows.
        if (size != FitsCaption) QCOMPARE(control->size(), size);
        // Stays empty for paint boxes, edits, grids, lists, progress bars and the panel, and their
        // rows hold "". A null QString equals an empty one, so the comparison holds for them.
        QString caption;
        // QAbstractButton is the common base of push buttons, tool buttons, check boxes and radio
        // buttons, so one cast serves them all. No widget is both a button and a label, so at most
        // one of the two casts sets the caption.
        if (auto *button = qobject_cast<QAbstractButton *>(control)) caption = button->text();
        if (auto *label = qobject_cast<QLabel *>(control)) caption = label->text();
        // The stored text is compared, not what fits on the screen: RadioButton8 is 17 pixels wide
        // and still has its whole caption checked.
        QTEST(caption, "caption");
    }
};

// Supplies a main with a QApplication, which must exist before any widget is built. The moc file
// is included below it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
