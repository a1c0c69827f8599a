#pragma once

#include <QMainWindow>
#include <QVector>
#include <memory>

#include "context.h"
#include "exercisestate.h"

class QAction;
class QLabel;
class QMenuBar;
class TEulerModel;
class TEulerSeries;
class TExerciseSnapshot;
class TKarnaughModel;
class TKarnaughSeries;
class TSectorModel;
class TSectorTables;
class TSportsModel;
class TSportsTask;
class TStatementModel;
class TStatementSeries;
class TTrainingExercise;
class TTrainingModel;
class TWebBrowser;

extern const QString VersionText;
extern const QString ApplicationTitle;
extern const QString GeneralCaption;

// The main window: every exercise's model and tab, the menu, the actions and
// the dispatch.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // A null random source means one seeded from the clock; an empty server
    // means the one chosen at build time.
    explicit TForm1(RandomSource *random = nullptr, const QString &aboutServer = QString(),
                    QWidget *parent = nullptr);
    ~TForm1() override;

    // The shared variables as the models last left them; read-only.
    const ExerciseState &State() const;
    TPageControl *PageControl1() const { return pageControl_; }

    // Runs the command of an action's tag.
    void Action1Execute(QAction *action);
    void Dispatch(int tag);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void CreateActions();
    void CreateMenu();
    void CreateTabs();
    void CreateHomeTab();
    void CreateAboutTab();
    void ResetWindow();
    void ShowTab(QWidget *tab);

    std::unique_ptr<RandomSource> ownRandom_;
    RandomSource *random_;
    QString aboutServer_;

    TPageControl *pageControl_ = nullptr;
    QVector<QWidget *> tabSheets_;  // TabSheet1 .. TabSheet10 at index 0 .. 9
    QVector<QAction *> actions_;    // Action1 .. Action21 at index 0 .. 20
    QLabel *panel1_ = nullptr;
    TWebBrowser *webBrowser1_ = nullptr;
    bool framed_ = false;

    // The models are the window's children: they outlive the tabs, which go first.
    TTrainingModel *trainingModel_ = nullptr;
    TEulerModel *eulerModel_ = nullptr;
    TStatementModel *statementModel_ = nullptr;
    TSectorModel *sectorModel_ = nullptr;
    TSportsModel *sportsModel_ = nullptr;
    TKarnaughModel *karnaughModel_ = nullptr;
    TExerciseSnapshot *snapshot_ = nullptr;

    std::unique_ptr<ExerciseContext> context_;
    TTrainingExercise *training_ = nullptr;
    TEulerSeries *eulerSeries_ = nullptr;
    TStatementSeries *statements_ = nullptr;
    TSectorTables *sectorTables_ = nullptr;
    TSportsTask *sports_ = nullptr;
    TKarnaughSeries *karnaugh_ = nullptr;
};
