// Every expression the series show, read the way school teaches it (не, then
// &&, |, ->, ==, each from left to right), must mean the regions its check
// expects. The reader here is written apart from the task builders, so that
// a grouping the builders choose cannot slip by unbracketed.
#include <QTest>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/random.h"
#include "logic/trainingtask.h"

namespace {

// The value of each operand in one region.
using Cell = QHash<QChar, bool>;

class SchoolReader {
public:
    SchoolReader(const QString &text, const Cell &cell) : text_(text), cell_(cell) {}

    // Empty when the text is not an expression.
    std::optional<bool> Read() {
        const std::optional<bool> value = Expression(0);
        Blanks();
        if (!value || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    struct Operator {
        const char *text;
        int binding;
        bool (*apply)(bool, bool);
    };
    static constexpr Operator Operators[] = {
        {"&&", 4, [](bool a, bool b) { return a && b; }},
        {"|", 3, [](bool a, bool b) { return a || b; }},
        {"->", 2, [](bool a, bool b) { return !a || b; }},
        {"==", 1, [](bool a, bool b) { return a == b; }},
    };

    void Blanks() {
        while (at_ < text_.size() && text_[at_] == QLatin1Char(' ')) ++at_;
    }
    bool Take(const QString &token) {
        Blanks();
        if (!text_.mid(at_).startsWith(token)) return false;
        at_ += token.size();
        return true;
    }
    const Operator *NextOperator() {
        Blanks();
        for (const Operator &op : Operators) {
            if (text_.mid(at_).startsWith(QLatin1String(op.text))) return &op;
        }
        return nullptr;
    }

    // Binds every operator at least as tight as minimum, from left to right.
    std::optional<bool> Expression(int minimum) {
        std::optional<bool> left = Unary();
        while (left) {
            const Operator *op = NextOperator();
            if (op == nullptr || op->binding < minimum) break;
            at_ += qsizetype(qstrlen(op->text));
            const std::optional<bool> right = Expression(op->binding + 1);
            if (!right) return std::nullopt;
            left = op->apply(*left, *right);
        }
        return left;
    }

    std::optional<bool> Unary() {
        if (Take(QStringLiteral("не"))) {
            const std::optional<bool> value = Unary();
            return value ? std::optional<bool>(!*value) : std::nullopt;
        }
        if (Take(QStringLiteral("("))) {
            const std::optional<bool> value = Expression(0);
            return value && Take(QStringLiteral(")")) ? value : std::nullopt;
        }
        Blanks();
        if (at_ < text_.size() && cell_.contains(text_[at_])) return cell_.value(text_[at_++]);
        return std::nullopt;
    }

    QString text_;
    Cell cell_;
    qsizetype at_ = 0;
};

// The eight sectors of the Euler diagram, in the order of their positions.
QList<Cell> EulerSectors() {
    const char *inside[] = {"X", "XY", "Y", "XZ", "XYZ", "YZ", "Z", ""};
    QList<Cell> sectors;
    for (const char *names : inside) {
        Cell sector;
        for (const char name : {'X', 'Y', 'Z'})
            sector[QLatin1Char(name)] = std::strchr(names, name) != nullptr;
        sectors << sector;
    }
    return sectors;
}

// The sixteen Karnaugh cells, row by row: rows are XY and columns ZW, each in
// the Gray order 00, 01, 11, 10.
QList<Cell> KarnaughCells() {
    const int gray[] = {0, 1, 3, 2};
    QList<Cell> cells;
    for (int row : gray) {
        for (int column : gray) {
            cells << Cell{{QLatin1Char('X'), (row & 2) != 0},
                          {QLatin1Char('Y'), (row & 1) != 0},
                          {QLatin1Char('Z'), (column & 2) != 0},
                          {QLatin1Char('W'), (column & 1) != 0}};
        }
    }
    return cells;
}

// The regions where text, read by the school's order, is true; "?" where it
// cannot be read.
QString SchoolRegions(const QString &text, const QList<Cell> &cells) {
    QString regions;
    for (const Cell &cell : cells) {
        const std::optional<bool> value = SchoolReader(text, cell).Read();
        regions += value ? (*value ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('?');
    }
    return regions;
}

}  // namespace

class SchoolReadingTest : public QObject {
    Q_OBJECT

private slots:
    void readerFollowsTheSchoolOrder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("regions");
        // clang-format off
        QTest::newRow("and before or") << "X | Y && Z" << "11011100";
        QTest::newRow("or before implies") << "X -> Y | Z" << "01111111";
        QTest::newRow("implies before equals") << "неY == Z -> неX" << "10001011";
        QTest::newRow("implies from the left") << "X -> Y -> Z" << "10011110";
        QTest::newRow("brackets first") << "(неY == Z) -> неX" << "10101111";
        QTest::newRow("not of a bracket") << "не(X | Y)" << "00000011";
        QTest::newRow("unreadable") << "X &&" << "????????";
        // clang-format on
    }
    void readerFollowsTheSchoolOrder() {
        QFETCH(QString, text);
        QTEST(SchoolRegions(text, EulerSectors()), "regions");
    }

    // Every expression any Euler mode can pose at every level, over all its picks.
    void eulerTexts_data() {
        QTest::addColumn<int>("operands");
        QTest::addColumn<int>("operators");
        QTest::newRow("7 класс") << 2 << 2;
        QTest::newRow("8 класс") << 3 << 2;
        QTest::newRow("9 класс") << 6 << 2;
        QTest::newRow("10-11") << 6 << 4;
    }
    void eulerTexts() {
        QFETCH(int, operands);
        QFETCH(int, operators);
        const QList<Cell> sectors = EulerSectors();
        for (int level = 1; level <= 5; ++level) {
            const int picks = int(std::pow(operands, 4) * std::pow(operators, 3));
            for (int code = 0; code < picks; ++code) {
                EulerPicks p;
                int rest = code;
                for (int &a : p.args) a = std::exchange(rest, rest / operands) % operands;
                for (int &o : p.ops) o = std::exchange(rest, rest / operators) % operators;
                const EulerTask task = BuildEulerTask(level, p);
                QVERIFY2(SchoolRegions(task.text, sectors) == task.expected,
                         qPrintable(QStringLiteral("level %1: %2").arg(level).arg(task.text)));
            }
        }
        // And as the window's series poses them, for many variants.
        for (std::uint64_t variant = 1; variant <= 30; ++variant) {
            ClockRandom random(variant);
            TEulerModel model;
            model.SetMode(3, operands, operators);
            for (int position = 0; position < TEulerModel::LastPosition; ++position) {
                model.Pose(random);
                QCOMPARE(SchoolRegions(model.TaskText(), sectors), model.ExpectedAnswer().value(0));
            }
        }
    }

    void trainingTexts() {
        const QList<Cell> sectors = EulerSectors();
        for (int first = 0; first < EulerOperandCount; ++first) {
            for (int op = 0; op < OperatorTableSize; ++op) {
                for (int second = 0; second < EulerOperandCount; ++second) {
                    const TrainingTask task{first, op, second};
                    QCOMPARE(SchoolRegions(task.Text(), sectors), task.Expected()[2]);
                }
            }
        }
    }

    // The whole expression, and each group on either side of the outer operator.
    void karnaughTexts() {
        const QList<Cell> cells = KarnaughCells();
        ClockRandom random(1);
        TKarnaughModel model;
        for (int level = 0; level < KarnaughLevelCount; ++level) {
            model.SetLevel(level);
            const QString outer = OperatorTexts[size_t(KarnaughLevels[size_t(level)].outer)];
            for (int draw = 0; draw < 2000; ++draw) {
                model.Pose(random);
                const QString text = model.TaskText();
                const QStringList expected = model.ExpectedAnswer();
                const QStringList groups = text.split(outer);
                QCOMPARE(groups.size(), 2);
                QCOMPARE(SchoolRegions(groups[0], cells), expected[0]);
                QCOMPARE(SchoolRegions(groups[1], cells), expected[1]);
                QCOMPARE(SchoolRegions(text, cells), expected[2]);
            }
        }
    }
};

QTEST_APPLESS_MAIN(SchoolReadingTest)
#include "tst_schoolreading.moc"
