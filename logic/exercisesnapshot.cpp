/*
 * Keeps one ExerciseState current by listening: each Follow connects a model's signals to lambdas
 * that copy the model's values into state_. Follow itself copies nothing, so a model's values
 * arrive only with its next signal. The exercises share fields and overwrite one another, and a
 * handler leaves the fields it does not name as they were. A mix of values from several exercises
 * is therefore normal.
 */
#include "logic/exercisesnapshot.h"

#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"

TExerciseSnapshot::TExerciseSnapshot(QObject *parent) : QObject(parent) {}

void TExerciseSnapshot::SetArgs(const std::array<int, 4> &args) {
    state_.Arg1 = args[0];
    state_.Arg2 = args[1];
    state_.Arg3 = args[2];
    state_.Arg4 = args[3];
}

void TExerciseSnapshot::Follow(const TTrainingModel &model) {
    // The lambda can hold the model by reference: it runs on that model's own signal, and Qt drops
    // the connection when either object is destroyed.
    connect(&model, &TTrainingModel::ModeChanged, this, [this, &model] {
        state_.OperandCount = model.OperandCount();
        state_.OperatorCount = model.OperatorCount();
        state_.CircleCount = model.CircleCount();
    });
    // A training task has two operands and one operator, so Arg3, Arg4, Op2 and Op3 keep what
    // another exercise put there.
    connect(&model, &TExerciseModel::TaskPosed, this, [this, &model] {
        state_.Arg1 = model.Task().first;
        state_.Op1 = model.Task().op;
        state_.Arg2 = model.Task().second;
    });
}

void TExerciseSnapshot::Follow(const TEulerModel &model) {
    connect(&model, &TEulerModel::ModeChanged, this, [this, &model] {
        state_.OperandCount = model.OperandCount();
        state_.OperatorCount = model.OperatorCount();
        state_.CircleCount = model.CircleCount();
    });
    connect(&model, &TExerciseModel::TaskPosed, this, [this, &model] {
        // The picks are copied at every posing, repeated or not; the text and answer below wait
        // for a new task.
        SetArgs(model.Picks().args);
        state_.Op1 = model.Picks().ops[0];
        state_.Op2 = model.Picks().ops[1];
        state_.Op3 = model.Picks().ops[2];
        // A task posed again at the series' end leaves the text and answer as they stand.
        if (!model.PosedAnew()) return;
        state_.ExpressionText = model.Task().text;
        state_.Expected1 = model.Task().expected;
    });
}

void TExerciseSnapshot::Follow(const TStatementModel &model) {
    connect(&model, &TExerciseModel::TaskPosed, this, [this, &model] {
        SetArgs(model.Picks());
        state_.StatementTruth = model.Task().truth;
    });
}

void TExerciseSnapshot::Follow(const TSectorModel &model) {
    connect(&model, &TExerciseModel::TaskPosed, this, [this, &model] {
        state_.CurrentTask = model.CurrentTask();
        state_.CircleCount = model.CircleCount();
        state_.RegionCounts = model.Counts();
        // Op1 carries the hidden question here, not an operator, and replaces the operator an
        // earlier exercise left.
        state_.Op1 = model.HiddenQuestion();
        state_.Expected1 = model.ExpectedNumber();
    });
    // Another exercise may have changed the circle count meanwhile; this handler puts back that
    // field alone.
    connect(&model, &TSectorModel::Resumed, this,
            [this, &model] { state_.CircleCount = model.CircleCount(); });
    // Closing clears the task number only: the counts and the expected answer stay readable.
    connect(&model, &TSectorModel::Closed, this,
            [this] { state_.CurrentTask = TSectorModel::NoTask; });
    connect(&model, &TSectorModel::SelectedRowChanged, this,
            [this](int row) { state_.SelectedRow = row; });
}

void TExerciseSnapshot::Follow(const TSportsModel &model) {
    connect(&model, &TSportsModel::ModeChanged, this, [this, &model] {
        state_.CircleCount = model.CircleCount();
        // The number of groups goes into OperandCount; OperatorCount is not touched.
        state_.OperandCount = model.GroupCount();
    });
    connect(&model, &TExerciseModel::TaskPosed, this, [this, &model] {
        state_.RegionCounts = model.Task().counts;
        state_.HiddenSlot = model.Task().hiddenSlot;
    });
}

void TExerciseSnapshot::Follow(const TKarnaughModel &model) {
    connect(&model, &TExerciseModel::TaskPosed, this, [this, &model] {
        // The operands are drawn group by group: group 2 is the last left here.
        SetArgs(model.Group2());
        state_.ExpressionText = model.Task().text;
        state_.Expected1 = model.Task().expected[0];
        state_.Expected2 = model.Task().expected[1];
        state_.Expected3 = model.Task().expected[2];
    });
}
