// The exam tasks' series as their window uses them, one table over grade 9's
// task 3 and grade 11's tasks 2 and 15: a right answer one level up, a wrong
// one one down with its why, the verdict said, the check recorded, a task
// judged once, and text that is no answer refused unjudged.

#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "logic/ege15model.h"
#include "logic/ege2model.h"
#include "logic/oge3model.h"
#include "logic/random.h"
#include "logic/verdicttext.h"

// The data tables carry the kind as a QVariant: addColumn and QFETCH both go through Qt's metatype
// system, which this makes the enum known to.
Q_DECLARE_METATYPE(ExerciseKind)

namespace {

// Builds a model of the asked kind and hands it to the caller with a task already posed. SetLevel
// runs before Pose, so the level is in place when the task is drawn. The default branch takes any
// kind but Oge3 and Ege2, so a kind added to the tables needs a case of its own here, or it would
// be tested as Ege15.
std::unique_ptr<TExamModel> PosedAt(ExerciseKind kind, int level, std::uint64_t seed) {
    std::unique_ptr<TExamModel> model;
    ClockRandom random(seed);
    switch (kind) {
        case ExerciseKind::Oge3: {
            auto *posed = new TOge3Model;
            posed->SetLevel(level);
            posed->Pose(random);
            model.reset(posed);
            break;
        }
        case ExerciseKind::Ege2: {
            auto *posed = new TEge2Model;
            posed->SetLevel(level);
            posed->Pose(random);
            model.reset(posed);
            break;
        }
        default: {
            auto *posed = new TEge15Model;
            posed->SetLevel(level);
            posed->Pose(random);
            model.reset(posed);
            break;
        }
    }
    return model;
}

// Why the task's own words say an answer is wrong.
QString WhyOf(const TExamModel &model, const QString &answer) {
    // The concrete type decides how the answer is read: Ege2 takes it as text, the other two as a
    // number. The last cast is not tested for null, so a model of a fourth type must not reach it.
    if (auto *m = qobject_cast<const TOge3Model *>(&model)) {
        return Oge3Why(m->Task(), answer.toLongLong());
    }
    if (auto *m = qobject_cast<const TEge2Model *>(&model)) return Ege2Why(m->Task(), answer);
    return Ege15Why(qobject_cast<const TEge15Model *>(&model)->Task(), answer.toLongLong());
}

}  // namespace

class ExamModelsTest : public QObject {
    Q_OBJECT

private slots:
    // The "held" rows stand at the ends of the scale: a right answer at the top (10, or 8 for
    // ege-2) and a wrong one at 1 leave the level where it was. The other rows move by one, as 3
    // to 4 or 7 to 6.
    void rightRaisesWrongLowers_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("after");
        QTest::newRow("oge-3, right at 3") << ExerciseKind::Oge3 << 3 << true << 4;
        QTest::newRow("oge-3, right at 10, held") << ExerciseKind::Oge3 << 10 << true << 10;
        QTest::newRow("oge-3, wrong at 3") << ExerciseKind::Oge3 << 3 << false << 2;
        QTest::newRow("oge-3, wrong at 1, held") << ExerciseKind::Oge3 << 1 << false << 1;
        QTest::newRow("ege-2, right at 3") << ExerciseKind::Ege2 << 3 << true << 4;
        QTest::newRow("ege-2, right at 8, held") << ExerciseKind::Ege2 << 8 << true << 8;
        QTest::newRow("ege-2, wrong at 6") << ExerciseKind::Ege2 << 6 << false << 5;
        QTest::newRow("ege-2, wrong at 1, held") << ExerciseKind::Ege2 << 1 << false << 1;
        QTest::newRow("ege-15, right at 3") << ExerciseKind::Ege15 << 3 << true << 4;
        QTest::newRow("ege-15, right at 10, held") << ExerciseKind::Ege15 << 10 << true << 10;
        QTest::newRow("ege-15, wrong at 7") << ExerciseKind::Ege15 << 7 << false << 6;
        QTest::newRow("ege-15, wrong at 1, held") << ExerciseKind::Ege15 << 1 << false << 1;
    }
    void rightRaisesWrongLowers() {
        QFETCH(ExerciseKind, kind);
        QFETCH(int, level);
        QFETCH(bool, right);
        QFETCH(int, after);
        const auto model = PosedAt(kind, level, 41);
        const QStringList expected = model->ExpectedAnswer();
        // One accepted answer, no more: this is what lets the changed one below count as wrong.
        QCOMPARE(expected.size(), 1);
        // Task 2's letters turned round by two, a number one past the answer.
        QString answer = expected.first();
        if (!right) {
            // Turning keeps the same letters, so the result is still read as an answer and judged,
            // not refused: "wxyz" gives "yzwx", and the number 12 gives 13.
            answer = kind == ExerciseKind::Ege2 ? answer.mid(2) + answer.left(2)
                                                : QString::number(answer.toLongLong() + 1);
        }
        // Starts with text in it, so that the empty note below proves that Judge cleared it and
        // did not merely leave it alone.
        QString note = QStringLiteral("old");
        // Spaces about it, and task 2's letters in capitals, read the same.
        const Verdict verdict = model->Judge(QLatin1Char(' ') + answer.toUpper() + ' ', &note);
        QCOMPARE(note, QString());
        QCOMPARE(verdict.IsRight(), right);
        // Not implied by the line above: an outcome of None is neither right nor wrong.
        QCOMPARE(verdict.IsWrong(), !right);
        QCOMPARE(verdict.levelBefore, level);
        QCOMPARE(verdict.levelAfter, after);
        QCOMPARE(model->Level(), after);
        // The why is worked out afresh from the model's task after the check, so this also relies
        // on Judge leaving the judged task in place.
        QCOMPARE(verdict.why, right ? QString() : WhyOf(*model, answer));
        QCOMPARE(verdict.why.isEmpty(), right);
        const QString said =
            right ? QStringLiteral("Верно. Уровень %1").arg(after)
                  : QStringLiteral("Неверно: %1. Уровень %2").arg(verdict.why).arg(after);
        QCOMPARE(VerdictText(*model), said);

        const CheckRecord &record = model->LastRecord();
        QCOMPARE(record.exercise, kind);
        QCOMPARE(record.levelBefore, level);
        QCOMPARE(record.levelAfter, after);
        QCOMPARE(record.task, model->TaskText());
        QCOMPARE(record.right, right);
        // The record holds the cleaned answer: spaces and capitals were typed above, yet it equals
        // the bare one.
        QCOMPARE(record.number, answer);

        // A task is judged once.
        QVERIFY(!model->AwaitsAnswer());
        // The right answer is given again even in the wrong rows. At a held top level an unchanged
        // level would prove little, so the outcome None is checked as well.
        model->Judge(expected.first(), &note);
        QCOMPARE(model->LastVerdict().outcome, Verdict::Outcome::None);
        QCOMPARE(model->Level(), after);
    }

    // "judged" tells whether the text counts as an answer at all, not whether it is right.
    void badInput_data() {
        QTest::addColumn<ExerciseKind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("judged");
        for (ExerciseKind kind : {ExerciseKind::Oge3, ExerciseKind::Ege15}) {
            const QByteArray id = KindId(kind).toLatin1() + ", ";
            QTest::newRow(id + "empty") << kind << QString() << false;
            QTest::newRow(id + "spaces") << kind << QStringLiteral("   ") << false;
            QTest::newRow(id + "minus alone") << kind << QStringLiteral("-") << false;
            QTest::newRow(id + "minus inside") << kind << QStringLiteral("1-2") << false;
            QTest::newRow(id + "decimal comma") << kind << QStringLiteral("12,5") << false;
            QTest::newRow(id + "letter") << kind << QStringLiteral("A=12") << false;
            // Unicode classes these as digits too, so a check by QChar::isDigit alone would let
            // them through.
            QTest::newRow(id + "fullwidth digits") << kind << QStringLiteral("１２") << false;
            QTest::newRow(id + "plus") << kind << QStringLiteral("+5") << false;
            QTest::newRow(id + "true minus sign") << kind << QStringLiteral("\u22125") << false;
            QTest::newRow(id + "ten digits") << kind << QStringLiteral("1234567890") << false;
            QTest::newRow(id + "trimmed") << kind << QStringLiteral(" 7 ") << true;
            // With the row of ten digits this fixes the limit at nine, the minus sign not counted.
            QTest::newRow(id + "nine digits") << kind << QStringLiteral("-123456789") << true;
        }
        // clang-format off
        QTest::newRow("ege-2, empty") << ExerciseKind::Ege2 << QString() << false;
        // Four letters, but w is missing: the length alone is not enough.
        QTest::newRow("ege-2, a letter twice") << ExerciseKind::Ege2 << QStringLiteral("xxyz") << false;
        QTest::newRow("ege-2, a number") << ExerciseKind::Ege2 << QStringLiteral("1234") << false;
        QTest::newRow("ege-2, all four, spaced") << ExerciseKind::Ege2 << QStringLiteral(" w z y x ") << true;
        // clang-format on
    }
    void badInput() {
        QFETCH(ExerciseKind, kind);
        QFETCH(QString, typed);
        QFETCH(bool, judged);
        // Level 5 leaves room both ways, so a level moved by mistake would show.
        const auto model = PosedAt(kind, 5, 99);
        // Set up after PosedAt, so the signals of setting the starting level are not counted.
        QSignalSpy levels(model.get(), &TExerciseModel::LevelChanged);
        QString note;
        const Verdict verdict = model->Judge(typed, &note);
        // The outcome, the note and the waiting state must agree: judged text gives a verdict, no
        // note and a closed task; refused text gives a note and leaves the task open.
        QCOMPARE(verdict.outcome != Verdict::Outcome::None, judged);
        QCOMPARE(note.isEmpty(), judged);
        QCOMPARE(model->AwaitsAnswer(), !judged);
        if (!judged) {
            QCOMPARE(model->Level(), 5);
            QCOMPARE(levels.count(), 0);
            QCOMPARE(VerdictText(*model), QString());
            QCOMPARE(model->LastRecord().task, QString());
            // The right answer after the note is judged as ever.
            QCOMPARE(model->Judge(model->ExpectedAnswer().first(), &note).outcome,
                     Verdict::Outcome::Right);
            QCOMPARE(note, QString());
            QCOMPARE(model->Level(), 6);
        } else {
            // The typed text is fixed and the task is drawn, so it may happen to be right; if it
            // is not, a why must come with it.
            QVERIFY(verdict.IsRight() || !verdict.why.isEmpty());
            // Inner spaces go as well as outer ones: " w z y x " is recorded as "wzyx".
            QCOMPARE(model->LastRecord().number, QString(typed).remove(QLatin1Char(' ')));
        }
    }
};

// The models need no widgets, so a core application without a GUI is enough to run this.
QTEST_GUILESS_MAIN(ExamModelsTest)
#include "tst_exammodels.moc"
