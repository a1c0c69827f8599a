#pragma once

#include <array>

#include "logic/exercisemodel.h"
#include "logic/sportstask.h"

// The story of three sports sections: each task asks for four groups of
// pupils and for the number hidden in the story, each coloured on the
// diagram and counted. The level is the tries left, 5 down to 2: a new task
// gives five, a wrong answer takes one.
class TSportsModel : public TExerciseModel {
    Q_OBJECT
public:
    static constexpr int QuestionCount = 5;  // four groups, then the hidden number
    static constexpr int FullTries = 5;

    explicit TSportsModel(QObject *parent = nullptr);

    // The groups asked about come from the mode's pool of nine: 9 asks the
    // first nine groups, 17 the last nine. The diagram has three circles.
    void SetMode(int groupCount);
    int GroupCount() const { return groupCount_; }
    int CircleCount() const { return 3; }

    // Draws the shuffle, the eight sector counts and the hidden number.
    void Pose(RandomSource &random);
    const SportsTask &Task() const { return task_; }
    QString TaskText() const override { return task_.story; }
    // Per question: its sectors, a space, and its number.
    QStringList ExpectedAnswer() const override;

    // The group a question asks about (the hidden number's group for the
    // last), or -1 where there is none to ask.
    int QuestionGroup(int question) const;
    // Answered right since the task was posed.
    bool Solved(int question) const;

    // The diagram's reading and the typed number, for one question.
    const Verdict &Judge(int question, const RegionString &sectors, const QString &number);
    void ResetScore() { SetLevel(0); }

signals:
    void ModeChanged();

protected:
    // Logged at the level its mode is: the tries are no level.
    CheckRecord RecordOf(const Verdict &verdict) const override;

private:
    int groupCount_ = 0;
    SportsTask task_;
    std::array<bool, QuestionCount> solved_{};
    QString typed_;  // the number of the check judged last
};
