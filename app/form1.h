#pragma once

#include <QMainWindow>
#include <QVector>
#include <memory>

#include "context.h"

class QAction;
class QLabel;
class QMenuBar;
class TEulerSeries;
class TKarnaughSeries;
class TSectorTables;
class TSportsTask;
class TStatementSeries;
class TTrainingExercise;
class TWebBrowser;

extern const QString VersionText;
extern const QString ApplicationTitle;
extern const QString GeneralCaption;

// The main window: every exercise's tab, the menu, the actions and the dispatch.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // A null random source means one seeded from the clock; an empty server
    // means the one chosen at build time.
    explicit TForm1(RandomSource *random = nullptr, const QString &aboutServer = QString(),
                    QWidget *parent = nullptr);
    ~TForm1() override;

    ExerciseState &State() { return state_; }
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
    ExerciseState state_;

    TPageControl *pageControl_ = nullptr;
    QVector<QWidget *> tabSheets_;  // TabSheet1 .. TabSheet10 at index 0 .. 9
    QVector<QAction *> actions_;    // Action1 .. Action21 at index 0 .. 20
    QLabel *panel1_ = nullptr;
    TWebBrowser *webBrowser1_ = nullptr;
    bool framed_ = false;

    std::unique_ptr<ExerciseContext> context_;
    TTrainingExercise *training_ = nullptr;
    TEulerSeries *eulerSeries_ = nullptr;
    TStatementSeries *statements_ = nullptr;
    TSectorTables *sectorTables_ = nullptr;
    TSportsTask *sports_ = nullptr;
    TKarnaughSeries *karnaugh_ = nullptr;
};
