// A soak session whole: each step a random event or, now and then, a right
// answer, so that the series climb; each exercise is answered from what it
// posed, whatever the others left in the shared state since.
#pragma once

#include "events.h"

namespace soak {

class Session : public SessionEvents {
public:
    using SessionEvents::SessionEvents;

    // Runs one event; the first broken expectation, if any, stays in Failure().
    void Step(int number) {
        number_ = number;
        // Now and then a pupil stays with one series and answers right, task after
        // task, so that the series climb to their last levels.
        if (streak_ == 0 && (Shows(2) || Shows(4) || Shows(7)) && Below(100) == 0) {
            streak_ = 20 + Below(70);
        }
        if (streak_ > 0) {
            --streak_;
            if (ContinueStreak()) {
                Settle();
                return;
            }
            streak_ = 0;
        }
        for (;;) {
            const int roll = Below(100);
            bool done = false;
            if (roll < 10) {
                done = TriggerMenuAction();
            } else if (roll < 12) {
                done = TriggerTabAction();
            } else if (roll < 34) {
                done = ClickAnyButton();
            } else if (roll < 56) {
                done = ClickSurface(false);
            } else if (roll < 60) {
                done = ClickSurface(true);
            } else if (roll < 68) {
                done = TypeIntoEdit();
            } else if (roll < 76) {
                done = TypeIntoCell();
            } else if (roll < 80) {
                done = ClickCell();
            } else if (roll < 86) {
                done = UseTaskList();
            } else if (roll < 98) {
                done = AnswerRight();
            } else {
                Log(QStringLiteral("process events"));
                QCoreApplication::processEvents();
                done = true;
            }
            if (done) break;
        }
        Settle();
    }

    void Settle() {
        // The event loop runs now and then, as it would between a pupil's clicks:
        // repaints, closed editors, the about page's reply.
        if (Below(4) == 0) QCoreApplication::processEvents();
        if (programRandom_.draws != drawsSeen_) {
            drawsSeen_ = programRandom_.draws;
            NotePosedTask();
        }
        if (failure_.isEmpty()) failure_ = Broken();
        for (int i = 0; i < 4; ++i)
            highest_[size_t(i)] = std::max(highest_[size_t(i)], bars_[i]->value());
    }

private:
    // Poses the shown series' next task, or answers the posed one right.
    bool ContinueStreak() {
        struct Series {
            int tab, task, check;
            bool (Session::*answer)();
        };
        static const Series series[] = {{2, 4, 3, &Session::AnswerEuler},
                                        {4, 5, 10, &Session::AnswerStatement},
                                        {7, 19, 20, &Session::AnswerKarnaugh}};
        for (const Series &one : series) {
            if (!Shows(one.tab)) continue;
            if (Button(one.task)->isEnabled()) {
                Log(QStringLiteral("streak: click Button%1").arg(one.task));
                ClickButton(Button(one.task));
            } else if (!(this->*one.answer)()) {
                Log(QStringLiteral("streak: click Button%1").arg(one.check));
                ClickButton(Button(one.check));
            }
            return true;
        }
        return false;
    }

    void NotePosedTask() {
        const ExerciseState &s = state_;
        if (Shows(1)) {
            posed_.training = true;
            posed_.trainingFirst = s.Arg1;
            posed_.trainingOp = s.Op1;
            posed_.trainingSecond = s.Arg2;
        } else if (Shows(2)) {
            // At the series' last position the previous task is posed again and
            // the shared answer is left as it stands.
            if (label2_->text() == s.ExpressionText && IsRegionString(s.Expected1, 8)) {
                posed_.eulerText = s.ExpressionText;
                posed_.eulerExpected = s.Expected1;
            }
        } else if (Shows(3)) {
            posed_.sectorAnswer = s.Expected1;
        } else if (Shows(4)) {
            posed_.statementTruth = s.StatementTruth;
        } else if (Shows(6)) {
            posed_.sportsCounts = s.RegionCounts;
        } else if (Shows(7)) {
            posed_.karnaughText = s.ExpressionText;
            posed_.karnaughExpected = {s.Expected1, s.Expected2, s.Expected3};
        }
    }

    bool AnswerRight() {
        if (Shows(1)) return AnswerTraining();
        if (Shows(2)) return AnswerEuler();
        if (Shows(3)) return AnswerSectorTable();
        if (Shows(4)) return AnswerStatement();
        if (Shows(6)) return AnswerSports();
        if (Shows(7)) return AnswerKarnaugh();
        return false;
    }

    bool AnswerTraining() {
        const PosedTasks &s = posed_;
        if (!s.training) return false;
        const QString task = OperandNames[size_t(s.trainingFirst)] +
                             OperatorTexts[size_t(s.trainingOp)] +
                             OperandNames[size_t(s.trainingSecond)];
        if (label7_->text() != task) return false;
        Log(QStringLiteral("answer the training task %1").arg(task));
        const RegionString first = EulerMasks[size_t(s.trainingFirst)],
                           second = EulerMasks[size_t(s.trainingSecond)];
        if (!ColourEuler(surfaces_[1], first) || !ColourEuler(surfaces_[2], second) ||
            !ColourEuler(surfaces_[3], CombineRegions(first, second, s.trainingOp))) {
            return true;  // diagrams another mode left in a shape the task does not fit
        }
        const std::array<QImage, 3> before = {surfaces_[1]->Image(), surfaces_[2]->Image(),
                                              surfaces_[3]->Image()};
        ClickButton(Button(7));
        ++rightAnswers_[QStringLiteral("training")];
        for (int i = 0; i < 3; ++i) {
            Expect(surfaces_[size_t(i) + 1]->Image() == before[size_t(i)],
                   QStringLiteral("a right training answer was marked on PaintBox%1").arg(i + 2));
        }
        return true;
    }

    bool AnswerEuler() {
        auto *check = Button(3);
        if (!check->isEnabled() || !IsRegionString(posed_.eulerExpected, 8) ||
            label2_->text() != posed_.eulerText) {
            return false;
        }
        Log(QStringLiteral("answer the Euler task %1 with %2")
                .arg(posed_.eulerText, posed_.eulerExpected));
        if (!ColourEuler(surfaces_[0], posed_.eulerExpected)) return true;
        const int bar = bars_[0]->value();
        const QImage before = surfaces_[0]->Image();
        ClickButton(check);
        ++rightAnswers_[QStringLiteral("Euler")];
        Expect(bars_[0]->value() == bar, QStringLiteral("a right Euler answer moved the bar"));
        Expect(surfaces_[0]->Image() == before, QStringLiteral("a right Euler answer was marked"));
        return true;
    }

    bool AnswerStatement() {
        auto *check = Button(10);
        if (!check->isEnabled()) return false;
        Log(QStringLiteral("answer the statement %1").arg(posed_.statementTruth));
        if (checkBox1_->isChecked() != posed_.statementTruth) Click(checkBox1_, false);
        const int level = bars_[1]->value();
        ClickButton(check);
        ++rightAnswers_[QStringLiteral("statements")];
        const int expected = std::min(level + 1, 20);
        Expect(bars_[1]->value() == expected, QStringLiteral("a right verdict at level %1 gave %2")
                                                  .arg(level)
                                                  .arg(bars_[1]->value()));
        Expect(form_.windowTitle() == QStringLiteral("Высказывания, задание №%1").arg(expected),
               QStringLiteral("caption after a right verdict: %1").arg(form_.windowTitle()));
        return true;
    }

    bool AnswerSports() {
        QList<QPushButton *> open;
        for (int n = 12; n <= 16; ++n) {
            auto *button = Button(n);
            const int group = button->property("tag").toInt();
            if (button->isEnabled() && group >= 0 && group < SportsGroupCount) open << button;
        }
        if (open.isEmpty()) return false;
        QPushButton *button = PickOf(open);
        const RegionString &mask = GroupMasks[size_t(button->property("tag").toInt())];
        Log(QStringLiteral("answer %1: %2").arg(button->objectName(), mask));
        if (!ColourEuler(surfaces_[5], mask)) return true;
        ReplaceText(edit2_, SumRegionCounts(mask, posed_.sportsCounts));
        const int bar = bars_[2]->value();
        ClickButton(button);
        ++rightAnswers_[QStringLiteral("sports")];
        Expect(!button->isEnabled(), QStringLiteral("a right sports answer left its button on"));
        Expect(bars_[2]->value() == bar, QStringLiteral("a right sports answer moved the bar"));
        return true;
    }

    bool AnswerKarnaugh() {
        auto *check = Button(20);
        const auto &expected = posed_.karnaughExpected;
        if (!check->isEnabled() || !IsRegionString(expected[0], 16) ||
            !IsRegionString(expected[1], 16) || !IsRegionString(expected[2], 16) ||
            label29_->text() != posed_.karnaughText) {
            return false;
        }
        Log(QStringLiteral("answer the Karnaugh task %1").arg(posed_.karnaughText));
        bool coloured = true;
        for (int i = 0; i < 3; ++i)
            coloured = coloured && ColourKarnaugh(surfaces_[size_t(6 + i)], expected[i]);
        if (!coloured) {
            // A grid never drawn is one area: draw the grids, then colour.
            ClickButton(Button(18));
            coloured = true;
            for (int i = 0; i < 3; ++i)
                coloured = coloured && ColourKarnaugh(surfaces_[size_t(6 + i)], expected[i]);
        }
        if (!coloured) return true;
        const int level = bars_[3]->value();
        ClickButton(check);
        ++rightAnswers_[QStringLiteral("Karnaugh")];
        const int next = std::min(level + 1, 11);
        Expect(bars_[3]->value() == next,
               QStringLiteral("a right Karnaugh answer at level %1 gave %2")
                   .arg(level)
                   .arg(bars_[3]->value()));
        Expect(
            form_.windowTitle() == QStringLiteral("Карты Карно, задание №%1").arg(next + 1),
            QStringLiteral("caption after a right Karnaugh answer: %1").arg(form_.windowTitle()));
        return true;
    }

    bool AnswerSectorTable() {
        const int t = state_.CurrentTask;
        if (t < 1 || t > SectorTaskCapacity) return false;
        const SectorTask &task = SectorTasks[size_t(t - 1)];
        Log(QStringLiteral("answer sector task %1 with %2").arg(t).arg(posed_.sectorAnswer));
        for (int k = 1; k <= task.QuestionCount; ++k) {
            QAbstractButton *selector = nullptr;
            for (QAbstractButton *button : buttons_) {
                if (button->inherits("QRadioButton") && button->property("tag").toInt() == 3 + k) {
                    selector = button;
                }
            }
            if (!selector) return true;
            Click(selector, false);
            if (!ColourEuler(surfaces_[4], task.Masks[size_t(k - 1)])) return true;
            // A diagram that already shows the row's answer writes it into the
            // row only on a click: toggle one sector there and back.
            ClickAt(surfaces_[4], SectorPoints[0], Qt::LeftButton);
            ClickAt(surfaces_[4], SectorPoints[0], Qt::LeftButton);
        }
        ReplaceText(edit1_, posed_.sectorAnswer);
        // What the check will compare, for the report.
        const auto *tables = form_.findChild<TSectorTables *>();
        QStringList rows;
        for (int k = 1; k <= task.QuestionCount; ++k) {
            QString row;
            for (int j = 1; j <= 8; ++j) row += tables->Cell(j, 3 + k) + QLatin1Char(',');
            rows << row + QStringLiteral(" for ") + task.Masks[size_t(k - 1)];
        }
        const QString answer = edit1_->text();
        const int before = MessageCount();
        const QString item = list_->item(t - 1)->text();
        ClickButton(Button(9));
        ++rightAnswers_[QStringLiteral("sector tables")];
        Expect(MessageCount() == before + 1 && answerer_.texts.last() == QStringLiteral("Верно"),
               QStringLiteral("a right sector-table answer was not called right: \"%1\" for "
                              "\"%2\", rows %3")
                   .arg(answer, posed_.sectorAnswer, rows.join(QStringLiteral("; "))));
        Expect(state_.CurrentTask == -1,
               QStringLiteral("the task stayed open after a right answer"));
        Expect(Shows(10), QStringLiteral("a right answer did not return to the list"));
        Expect(list_->item(t - 1)->text() == QStringLiteral("+ ") + item,
               QStringLiteral("a right answer did not mark the list item"));
        return true;
    }
};

}  // namespace soak
