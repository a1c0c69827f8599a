#include "statements.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "checklog.h"

// Hexadecimal digits A and E of 71, 73, 76 and 78 are Latin; every other
// letter is Cyrillic.
const char *const StatementTexts[StatementCount] = {
    // 0 to 4, true
    "У собаки четыре лапы",
    "У кошки есть хвост",
    "У слона большие уши",
    "Зебра - полосатая",
    "Рыба живет в воде",

    // 5 to 9, false
    "У собаки восемь лап",
    "У кошки есть рога",
    "У слона большие крылья",
    "Зебра - в зеленую полоску",
    "Рыба летает в небе",

    // 10 to 14, true
    "2+2=4",
    "8+6=14",
    "5*5=25",
    "8*7=56",
    "7*7=49",

    // 15 to 19, false
    "2+2=5",
    "8*6=46",
    "5*5=27",
    "8*7=49",
    "7*7=56",

    // 20 to 24, true
    "Москва - столица России",
    "Суп едят ложкой",
    "Лирамон - поэт",
    "Зимой холодно",
    "Птицы летают в небе",

    // 25 to 29, false
    "Париж - столица России",
    "Суп едят вилкой",
    "Лирамон - программист",
    "Зимой на улице совсем жарко",
    "Птицы летают под землей",

    // 30 to 34, true
    "2<5",
    "8<19",
    "13<40",
    "100>10",
    "2>1",

    // 35 to 39, false
    "2>5",
    "8>19",
    "13>40",
    "100<10",
    "2<1",

    // 40 to 44, true
    "2 - четное",
    "5 - нечетное",
    "8 - четное",
    "7 - нечетное",
    "101 - нечетное",

    // 45 to 49, false
    "2 - нечетное",
    "5 - четное",
    "8 - нечетное",
    "7 - четное",
    "101 - четное",

    // 50 to 54, true
    "8 делится на 4",
    "100 делится на 5",
    "100 делится на 4",
    "100 делится на 25",
    "100 делится на 10",

    // 55 to 59, false
    "8 делится на 3",
    "100 делится на 3",
    "100 делится на 6",
    "100 делится на 15",
    "100 не делится на 10",

    // 60 to 64, true
    "мяч круглый",
    "луна имеет форму шара",
    "На дубе растут желуди",
    "на березе растут сережки (бруньки)",
    "кактус колючий",

    // 65 to 69, false
    "мяч квадратный",
    "луна формой тора",
    "На дубе растут апельсины",
    "на березе растут шишки",
    "кактус пушистый",

    // 70 to 74, true
    "10(2)=2",
    "A(16)=10",
    "14(8)=12",
    "1E(16)=30",
    "2^6=64",

    // 75 to 79, false
    "10(2)=20",
    "A(16)=112",
    "14(8)=10",
    "1E(16)=26",
    "2^6=32",

    // 80 to 84, true
    "На руке 5 пальцев",
    "человек прямоходящий",
    "Корова дает молоко",
    "Снег идет зимой",
    "Попугаи - птицы",

    // 85 to 89, false
    "На руке 8 пальцев",
    "червяк прямоходящий",
    "Корова дает простоквашу",
    "Зимой падают пуговицы",
    "Попугаи - рыбы",

    // 90 to 94, true
    "Яблоко - фрукт",
    "Малина - ягода",
    "Картошка - овощ",
    "Таракан - насекомое",
    "Земля - шар",

    // 95 to 99, false
    "Яблоко - ягода",
    "Малина - овощ",
    "Картошка - орех",
    "Таракан - птица",
    "Земля - плоская",
};

bool StatementIsTrue(int index) { return (index / 5) % 2 == 0; }

namespace {

constexpr int LabelHeight = 29;
constexpr int LabelPixels = 24;
constexpr int MinimumPixels = 10;
// From the label's left edge at 16 to 16 pixels short of the tab's right edge.
constexpr int LabelRoom = 880;
constexpr int LevelCount = 20;

// A pattern joins `count` statements: pieces[0], S1, pieces[1], S2, ...,
// S<count>, pieces[count]. Its truth reads the text with "не" negating the
// group after it and "&&" binding before "|".
struct Pattern {
    int count;
    const char *pieces[5];
    bool (*truth)(bool t1, bool t2, bool t3, bool t4);
};

const Pattern Patterns[] = {
    {2, {"(", ")|(", ")"}, [](bool t1, bool t2, bool, bool) { return t1 || t2; }},
    {2, {"(", ")&&(", ")"}, [](bool t1, bool t2, bool, bool) { return t1 && t2; }},
    {2, {"(", ")| не(", ")"}, [](bool t1, bool t2, bool, bool) { return t1 || !t2; }},
    {3,
     {"(", ")|(", ")&&(", ")"},
     [](bool t1, bool t2, bool t3, bool) { return t1 || (t2 && t3); }},
    {3,
     {"(", ")&&(", ")|(", ")"},
     [](bool t1, bool t2, bool t3, bool) { return (t1 && t2) || t3; }},
    {3,
     {"(", ")&&(", ")| не(", ")"},
     [](bool t1, bool t2, bool t3, bool) { return (t1 && t2) || !t3; }},
    {4,
     {"(", ")&&(", ")|(", ")|(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || t3 || t4; }},
    {4,
     {"(", ")&&(", ")|(", ")&&(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || (t3 && t4); }},
    {4,
     {"(", ")&&(", ")&&(", ")|(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2 && t3) || t4; }},
    {4,
     {"(", ")&&(", ")|(", ")| не(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || t3 || !t4; }},
    {4,
     {"(", ")&&(", ")|(", ")&& не(", ")"},
     [](bool t1, bool t2, bool t3, bool t4) { return (t1 && t2) || (t3 && !t4); }},
    {4,
     {"(", ")&&((", ")|(", ")&& не(", "))"},
     [](bool t1, bool t2, bool t3, bool t4) { return t1 && (t2 || (t3 && !t4)); }},
    {4,
     {"(", ")&& не((", ")|(", ")&&(", "))"},
     [](bool t1, bool t2, bool t3, bool t4) { return t1 && !(t2 || (t3 && t4)); }},
    {4,
     {"не(", ")&&((", ")| не(", ")&& (", "))"},
     [](bool t1, bool t2, bool t3, bool t4) { return !t1 && (t2 || (!t3 && t4)); }},
};

// Levels 4 to 6 and 10 to 12 repeat the three patterns before them.
int PatternOfLevel(int level) {
    if (level <= 6) return (level - 1) % 3;
    if (level <= 12) return 3 + (level - 7) % 3;
    return level - 7;
}

}  // namespace

StatementTask BuildStatementTask(int level, const std::array<int, 4> &statements) {
    const Pattern &pattern = Patterns[PatternOfLevel(qBound(1, level, LevelCount))];
    StatementTask task;
    task.text = QString::fromUtf8(pattern.pieces[0]);
    for (int i = 0; i < pattern.count; ++i) {
        task.text += QString::fromUtf8(StatementTexts[statements[size_t(i)]]);
        task.text += QString::fromUtf8(pattern.pieces[i + 1]);
    }
    task.truth = pattern.truth(StatementIsTrue(statements[0]), StatementIsTrue(statements[1]),
                               StatementIsTrue(statements[2]), StatementIsTrue(statements[3]));
    return task;
}

int FittingPixelSize(QFont font, const QString &text, int room, int largest, int smallest) {
    for (int pixels = largest; pixels > smallest; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) return pixels;
    }
    return smallest;
}

TStatementSeries::TStatementSeries(QWidget *tab, ExerciseContext &context)
    : QObject(tab), context_(context) {
    label15_ = MakeLabel(tab, QStringLiteral("Label15"), QString(), {16, 16},
                         WindowFontPixels(LabelPixels));
    FitLabel();
    button5_ =
        MakeButton(tab, QStringLiteral("Button5"), QStringLiteral("ЗАДАНИЕ"), {16, 64, 75, 25});
    button10_ =
        MakeButton(tab, QStringLiteral("Button10"), QStringLiteral("ПРОВЕРИТЬ"), {16, 104, 75, 25});
    button10_->setEnabled(false);
    checkBox1_ = new QCheckBox(QStringLiteral("ложь"), tab);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
    checkBox1_->setGeometry(128, 72, 97, 17);
    progressBar2_ = MakeProgressBar(tab, QStringLiteral("ProgressBar2"), {16, 144, 537, 33}, 1, 20);
    progressBar2_->setAccessibleName(QStringLiteral("Уровень высказываний"));

    // ProgressBar2 would come last, but it takes no focus and so has no place
    // in the chain.
    QWidget::setTabOrder(button5_, button10_);
    QWidget::setTabOrder(button10_, checkBox1_);

    connect(button5_, &QPushButton::clicked, this, &TStatementSeries::Button5Click);
    connect(button10_, &QPushButton::clicked, this, &TStatementSeries::Button10Click);
    connect(checkBox1_, &QCheckBox::toggled, this, &TStatementSeries::CheckBox1Click);
}

void TStatementSeries::ResetScore() { SetBarPosition(progressBar2_, 0); }

void TStatementSeries::Button5Click() {
    button5_->setEnabled(false);
    button10_->setEnabled(true);
    ExerciseState &s = context_.state;
    const std::array<int, 4> args = context_.DrawArgs(StatementCount);

    // A bar after reset() reads one below its minimum; keep to the levels.
    const StatementTask task = BuildStatementTask(progressBar2_->value(), args);
    label15_->setText(task.text);
    FitLabel();
    truth_ = s.StatementTruth = task.truth;
}

void TStatementSeries::Button10Click() {
    button10_->setEnabled(false);
    button5_->setEnabled(true);
    const bool verdict = checkBox1_->isChecked();
    const int step = verdict == truth_ ? 1 : -4;
    const int before = progressBar2_->value();
    SetBarPosition(progressBar2_, before + step);
    context_.SetCaption(QStringLiteral("Высказывания, задание №") +
                        QString::number(progressBar2_->value()));
    LogCheck(context_.window, ExerciseKind::Statements, before, progressBar2_->value(),
             label15_->text(), verdict == truth_);
}

void TStatementSeries::CheckBox1Click() {
    checkBox1_->setText(checkBox1_->isChecked() ? QStringLiteral("истина")
                                                : QStringLiteral("ложь"));
}

// A long statement of the upper levels would run past the tab's right edge at
// 24 pixels; such a line is set smaller until the whole of it can be read.
void TStatementSeries::FitLabel() {
    QFont font = WindowFontPixels(LabelPixels);
    font.setPixelSize(
        FittingPixelSize(font, label15_->text(), LabelRoom, LabelPixels, MinimumPixels));
    label15_->setFont(font);
    label15_->resize(label15_->sizeHint().width(), LabelHeight);
}
