// A soak session whole: each step a random event or, now and then, a right
// answer, so that the series climb; each exercise is answered from its own
// model's task.
#pragma once

#include "events.h"

namespace soak {

// Drives the window one step at a time and checks after each step that it still behaves. Step
// continues a streak of right answers if one is running, and otherwise draws weighted events until
// one reports that it was done; both ways end in Settle. The answer methods return false while
// their task cannot be answered, which sends Step back to draw again. Otherwise they take the
// solution from the exercise's model, enter it through the widgets, press the check button and
// hand what must hold afterwards to Expect. True means the step is spent, even when a diagram
// could not be coloured and nothing was checked.
class Session : public SessionEvents {
public:
    using SessionEvents::SessionEvents;

    // Runs one event; the first broken expectation, if any, stays in Failure().
    void Step(int number) {
        number_ = number;
        // Now and then a pupil stays with one series and answers right, task after
        // task, so that the series climb to their last levels.
        if (streak_ == 0 && (Shows(2) || Shows(4) || Shows(7)) && Below(100) == 0) {
            // Gives 20 to 89 steps, this one included. Posing a task and answering it are separate
            // steps, so a streak covers about half as many tasks.
            streak_ = 20 + Below(70);
        }
        if (streak_ > 0) {
            --streak_;
            if (ContinueStreak()) {
                Settle();
                return;
            }
            // The series tab is no longer shown, so the streak is dropped and this same step goes
            // on to a random event.
            streak_ = 0;
        }
        for (;;) {
            // The limits below are cumulative: clicking a button has the range 12 to 33, so 22
            // rolls in 100. Events that cannot happen are rolled again, which shifts the real
            // shares toward those that can. The loop ends because the rolls 98 and 99 succeed in
            // any state.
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
        // Once a failure is stored the window is not examined again, so the report keeps the first
        // cause and not what followed from it.
        if (failure_.isEmpty()) failure_ = Broken();
        for (int i = 0; i < 4; ++i)
            highest_[size_t(i)] = std::max(highest_[size_t(i)], bars_[i]->value());
    }

private:
    // Poses the shown series' next task, or answers the posed one right.
    bool ContinueStreak() {
        // One row holds the tab, the button that poses a task, the button that checks it, and the
        // method that answers it.
        struct Series {
            int tab, task, check;
            bool (Session::*answer)();
        };
        static const Series series[] = {{2, 4, 3, &Session::AnswerEuler},
                                        {4, 5, 10, &Session::AnswerStatement},
                                        {7, 19, 20, &Session::AnswerKarnaugh}};
        for (const Series &one : series) {
            if (!Shows(one.tab)) continue;
            // An enabled task button means the next task can be posed, and this step does only
            // that; the answer follows in a later step.
            if (Button(one.task)->isEnabled()) {
                Log(QStringLiteral("streak: click Button%1").arg(one.task));
                ClickButton(Button(one.task));
            } else if (!(this->*one.answer)()) {
                // If the posed task could not be answered, the check button is pressed with
                // whatever the tab holds.
                Log(QStringLiteral("streak: click Button%1").arg(one.check));
                ClickButton(Button(one.check));
            }
            return true;
        }
        return false;
    }

    bool AnswerRight() {
        if (Shows(1)) return AnswerTraining();
        if (Shows(2)) return AnswerEuler();
        if (Shows(3)) return AnswerSectorTable();
        if (Shows(4)) return AnswerStatement();
        if (Shows(6)) return AnswerSports();
        if (Shows(7)) return AnswerKarnaugh();
        // A tab without an answer method gives false, and Step draws another event.
        return false;
    }

    bool AnswerTraining() {
        const TTrainingModel &model = form_.TrainingModel();
        if (!model.HasTask()) return false;
        const TrainingTask &s = model.Task();
        const QString task = OperandNames[size_t(s.first)] + OperatorTexts[size_t(s.op)] +
                             OperandNames[size_t(s.second)];
        // The label must show the very task the model holds; otherwise the answer would be for
        // something the pupil does not see.
        if (label7_->text() != task) return false;
        Log(QStringLiteral("answer the training task %1").arg(task));
        const RegionString first = EulerMasks[size_t(s.first)],
                           second = EulerMasks[size_t(s.second)];
        // The first two diagrams take the operands and the third their combination. The chain
        // stops at the first diagram that cannot be coloured.
        if (!ColourEuler(surfaces_[1], first) || !ColourEuler(surfaces_[2], second) ||
            !ColourEuler(surfaces_[3], CombineRegions(first, second, s.op))) {
            return true;  // diagrams another mode left in a shape the task does not fit
        }
        // The pictures are kept after colouring and before the check, so any difference found
        // later was drawn by the check itself.
        const std::array<QImage, 3> before = {surfaces_[1]->Image(), surfaces_[2]->Image(),
                                              surfaces_[3]->Image()};
        ClickButton(Button(7));
        ++rightAnswers_[QStringLiteral("training")];
        for (int i = 0; i < 3; ++i) {
            // Surface indices start at 0 and the names at 1: for i = 0, surfaces_[1] is reported
            // as PaintBox2.
            Expect(surfaces_[size_t(i) + 1]->Image() == before[size_t(i)],
                   QStringLiteral("a right training answer was marked on PaintBox%1").arg(i + 2));
        }
        return true;
    }

    bool AnswerEuler() {
        auto *check = Button(3);
        const EulerTask &task = form_.EulerModel().Task();
        // Besides the button, the expected string must be a valid one of eight regions before
        // Colour may index it, and the label must match the model's task.
        if (!check->isEnabled() || !IsRegionString(task.expected, 8) ||
            label2_->text() != task.text) {
            return false;
        }
        Log(QStringLiteral("answer the Euler task %1 with %2").arg(task.text, task.expected));
        if (!ColourEuler(surfaces_[0], task.expected)) return true;
        const int bar = bars_[0]->value();
        const QImage before = surfaces_[0]->Image();
        ClickButton(check);
        ++rightAnswers_[QStringLiteral("Euler")];
        // Here a right answer must leave the bar where it was, unlike the statements and the
        // Karnaugh maps, where it climbs.
        Expect(bars_[0]->value() == bar, QStringLiteral("a right Euler answer moved the bar"));
        Expect(surfaces_[0]->Image() == before, QStringLiteral("a right Euler answer was marked"));
        return true;
    }

    bool AnswerStatement() {
        auto *check = Button(10);
        if (!check->isEnabled()) return false;
        // The verdict is copied before the check button is pressed, as the press may change the
        // model.
        const bool truth = form_.StatementModel().Task().truth;
        Log(QStringLiteral("answer the statement %1").arg(truth));
        // A click toggles the box, so it is made only when the box shows the wrong verdict.
        if (checkBox1_->isChecked() != truth) Click(checkBox1_, false);
        const int level = bars_[1]->value();
        ClickButton(check);
        ++rightAnswers_[QStringLiteral("statements")];
        // The level stops at 20: 19 gives 20, and 20 gives 20 again. The caption carries the same
        // number as the bar.
        const int expected = std::min(level + 1, 20);
        Expect(bars_[1]->value() == expected, QStringLiteral("a right verdict at level %1 gave %2")
                                                  .arg(level)
                                                  .arg(bars_[1]->value()));
        Expect(form_.windowTitle() == QStringLiteral("Высказывания, задание №%1").arg(expected),
               QStringLiteral("caption after a right verdict: %1").arg(form_.windowTitle()));
        return true;
    }

    bool AnswerSports() {
        // The sports model tells which group each check button's question asks about.
        const TSportsModel *sports = &form_.SportsModel();
        QList<int> open;
        for (int n = 12; n <= 16; ++n) {
            // Buttons 12 to 16 stand for questions 0 to 4. The group is tested here because it
            // later serves as an index into GroupMasks.
            if (Button(n)->isEnabled() && IsSportsGroup(sports->QuestionGroup(n - 12))) open << n;
        }
        if (open.isEmpty()) return false;
        const int n = PickOf(open);
        QPushButton *button = Button(n);
        const RegionString &mask = GroupMasks[size_t(sports->QuestionGroup(n - 12))];
        Log(QStringLiteral("answer %1: %2").arg(button->objectName(), mask));
        if (!ColourEuler(surfaces_[5], mask)) return true;
        // The number typed is the sum of the counts over the regions of the same mask that was
        // just coloured, so picture and number agree.
        ReplaceText(edit2_, SumRegionCounts(mask, sports->Task().counts));
        const int bar = bars_[2]->value();
        ClickButton(button);
        ++rightAnswers_[QStringLiteral("sports")];
        Expect(!button->isEnabled(), QStringLiteral("a right sports answer left its button on"));
        Expect(bars_[2]->value() == bar, QStringLiteral("a right sports answer moved the bar"));
        return true;
    }

    bool AnswerKarnaugh() {
        auto *check = Button(20);
        const KarnaughTask &task = form_.KarnaughModel().Task();
        const auto &expected = task.expected;
        // All three strings are checked for sixteen regions first, since Colour compares them with
        // the readings index by index.
        if (!check->isEnabled() || !IsRegionString(expected[0], 16) ||
            !IsRegionString(expected[1], 16) || !IsRegionString(expected[2], 16) ||
            label29_->text() != task.text) {
            return false;
        }
        Log(QStringLiteral("answer the Karnaugh task %1").arg(task.text));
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
        // Colouring gets one second try after Button18; if that fails too, the step ends without
        // an answer and without a failure.
        if (!coloured) return true;
        const int level = bars_[3]->value();
        ClickButton(check);
        ++rightAnswers_[QStringLiteral("Karnaugh")];
        // Level 10 gives 11, and 11 stays at 11. The caption runs one ahead of the bar, so both
        // cases must read 12.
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
        const TSectorModel &model = form_.SectorModel();
        const int t = model.CurrentTask();
        // Tasks are numbered from 1, and the table and the list are indexed with t - 1. The model
        // gives -1 when no task is open, which is turned away here.
        if (t < 1 || t > SectorTaskCapacity) return false;
        const SectorTask &task = SectorTasks[size_t(t - 1)];
        const QString number = model.ExpectedNumber();
        Log(QStringLiteral("answer sector task %1 with %2").arg(t).arg(number));
        for (int k = 1; k <= task.QuestionCount; ++k) {
            QAbstractButton *selector = nullptr;
            for (QAbstractButton *button : buttons_) {
                // The radio button of row k carries the tag 3 + k, so question 1 is found by tag
                // 4; the table cells below use the same offset.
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
        // The number goes in last, after every row has been selected, coloured and written.
        ReplaceText(edit1_, number);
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
        // The item's text is read before the check, because a right answer is expected to put "+ "
        // in front of it.
        const QString item = list_->item(t - 1)->text();
        ClickButton(Button(9));
        ++rightAnswers_[QStringLiteral("sector tables")];
        // Exactly one new message is required, so a check that stays silent or speaks twice fails
        // as well as one with the wrong words.
        Expect(MessageCount() == before + 1 && answerer_.texts.last() == QStringLiteral("Верно"),
               QStringLiteral("a right sector-table answer was not called right: \"%1\" for "
                              "\"%2\", rows %3")
                   .arg(answer, number, rows.join(QStringLiteral("; "))));
        Expect(model.CurrentTask() == -1,
               QStringLiteral("the task stayed open after a right answer"));
        Expect(Shows(10), QStringLiteral("a right answer did not return to the list"));
        Expect(list_->item(t - 1)->text() == QStringLiteral("+ ") + item,
               QStringLiteral("a right answer did not mark the list item"));
        return true;
    }
};

}  // namespace soak
