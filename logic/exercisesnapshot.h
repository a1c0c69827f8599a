#pragma once

#include <QObject>

#include "logic/exercisestate.h"

class TEulerModel;
class TKarnaughModel;
class TSectorModel;
class TSportsModel;
class TStatementModel;
class TTrainingModel;

// The one writer of the window's shared variables: it follows the models and
// copies what each one changes as it changes it, so that every field holds
// what the exercise that set it last left there. Read-only for everyone else.
class TExerciseSnapshot : public QObject {
    Q_OBJECT
public:
    explicit TExerciseSnapshot(QObject *parent = nullptr);

    const ExerciseState &State() const { return state_; }

    void Follow(const TTrainingModel &model);
    void Follow(const TEulerModel &model);
    void Follow(const TStatementModel &model);
    void Follow(const TSectorModel &model);
    void Follow(const TSportsModel &model);
    void Follow(const TKarnaughModel &model);

private:
    void SetArgs(const std::array<int, 4> &args);

    ExerciseState state_;
};
