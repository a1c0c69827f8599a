#pragma once

#include <QHash>
#include <QMainWindow>
#include <memory>

#include "exercises/context.h"

class QAction;
class QLabel;
class QMenuBar;
class TEulerModel;
class TEulerSeries;
class TKarnaughModel;
class TKarnaughSeries;
class TEge15Model;
class TEge15Series;
class TEge2Model;
class TEge2Series;
class TOge3Model;
class TOge3Series;
class TOge8Model;
class TOge8Series;
class TSectorModel;
class TSectorTables;
class TSportsModel;
class TSportsTask;
class TStatementModel;
class TStatementSeries;
class TTrainingExercise;
class TCheckEvents;
class TTeacherDesk;
class TTrainingModel;
class TVerdictLine;
class TWebBrowser;

extern const QString VersionText;
extern const QString ApplicationTitle;
extern const QString GeneralCaption;

// The main window: every exercise's model and tab, the menu and the actions,
// each action with its handler.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // A null random source means one seeded from the clock; an empty server
    // means the one chosen at build time.
    explicit TForm1(RandomSource *random = nullptr, const QString &aboutServer = QString(),
                    QWidget *parent = nullptr);
    ~TForm1() override;

    // Each exercise's model, read-only: its task, mode, level and last check.
    const TTrainingModel &TrainingModel() const;
    const TEulerModel &EulerModel() const;
    const TStatementModel &StatementModel() const;
    const TSectorModel &SectorModel() const;
    const TSportsModel &SportsModel() const;
    const TKarnaughModel &KarnaughModel() const;
    const TOge3Model &Oge3Model() const;
    const TOge8Model &Oge8Model() const;
    const TEge2Model &Ege2Model() const;
    const TEge15Model &Ege15Model() const;
    TPageControl *Pages() const { return pageControl_; }
    // Every check made in the window, as it is made.
    TCheckEvents &Checks() const { return *checks_; }
    TTeacherDesk &TeacherDesk() const { return *teacherDesk_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The window's commands, one per action.
    void TrainingGrade8();
    void TrainingGrade9();
    void TrainingGrade10();
    void EulerGrade7();
    void EulerGrade8();
    void EulerGrade9();
    void EulerGrade10();
    void SportsGrade7();
    void SportsGrade8();
    void ShowAbout();
    void ShowSectorList();
    void ShowStatements();
    void ShowKarnaugh();
    void ShowOge3();
    void ShowOge8();
    void ShowEge2();
    void ShowEge15();
    void ShowHome();
    void Exit();
    void ClearSports();
    void ClearEuler();
    void ClearKarnaugh();
    void NewTrainingTask();
    void CheckTraining();
    void CheckEuler();

    void TrainingMode(int operands, int operators);
    void EulerMode(int circles, int operands, int operators);
    void SportsMode(int groups);

    void FormCreate();
    void CreateActions();
    void CreateMenu();
    void CreateTabs();
    void CreateHomeTab();
    void CreateAboutTab();
    void CreateStatusLine();
    void ResetWindow();
    void FocusPage();
    void ShowTab(QWidget *tab);
    QAction *Action(const char *name) const;

    std::unique_ptr<RandomSource> ownRandom_;
    RandomSource *random_;
    QString aboutServer_;

    TPageControl *pageControl_ = nullptr;
    QWidget *trainingTab_ = nullptr;     // TabSheet1
    QWidget *eulerTab_ = nullptr;        // TabSheet2
    QWidget *sectorTableTab_ = nullptr;  // TabSheet3
    QWidget *statementsTab_ = nullptr;   // TabSheet4
    QWidget *aboutTab_ = nullptr;        // TabSheet5
    QWidget *sportsTab_ = nullptr;       // TabSheet6
    QWidget *karnaughTab_ = nullptr;     // TabSheet7
    QWidget *homeTab_ = nullptr;         // TabSheet8
    QWidget *spareTableTab_ = nullptr;   // TabSheet9, never shown
    QWidget *sectorListTab_ = nullptr;   // TabSheet10
    QWidget *oge3Tab_ = nullptr;         // TabSheet11
    QWidget *oge8Tab_ = nullptr;         // TabSheet12
    QWidget *ege2Tab_ = nullptr;         // TabSheet13
    QWidget *ege15Tab_ = nullptr;        // TabSheet14
    QHash<QString, QAction *> actions_;  // by name
    QLabel *versionPanel_ = nullptr;
    TVerdictLine *verdictLine_ = nullptr;
    QSize outerSize_;  // with the frame, once there is one
    TWebBrowser *aboutBrowser_ = nullptr;
    bool framed_ = false;
    bool pageChosen_ = false;  // the running command chose the shown page

    // The models are the window's children: they outlive the tabs, which go first.
    TTrainingModel *trainingModel_ = nullptr;
    TEulerModel *eulerModel_ = nullptr;
    TStatementModel *statementModel_ = nullptr;
    TSectorModel *sectorModel_ = nullptr;
    TSportsModel *sportsModel_ = nullptr;
    TKarnaughModel *karnaughModel_ = nullptr;
    TOge3Model *oge3Model_ = nullptr;
    TOge8Model *oge8Model_ = nullptr;
    TEge2Model *ege2Model_ = nullptr;
    TEge15Model *ege15Model_ = nullptr;
    TCheckEvents *checks_ = nullptr;
    TTeacherDesk *teacherDesk_ = nullptr;

    std::unique_ptr<ExerciseContext> context_;
    TTrainingExercise *training_ = nullptr;
    TEulerSeries *eulerSeries_ = nullptr;
    TStatementSeries *statements_ = nullptr;
    TSectorTables *sectorTables_ = nullptr;
    TSportsTask *sports_ = nullptr;
    TKarnaughSeries *karnaugh_ = nullptr;
    TOge3Series *oge3_ = nullptr;
    TOge8Series *oge8_ = nullptr;
    TEge2Series *ege2_ = nullptr;
    TEge15Series *ege15_ = nullptr;
};
