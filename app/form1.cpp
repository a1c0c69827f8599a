/*
 * Builds the main window and routes its commands. A table of actions binds a name to a handler;
 * the menus, the home buttons and the exercises share those actions, so a command takes the same
 * path wherever it starts. A handler that opens a page first resets the window, which hides the
 * tabs and clears scores, then shows one tab and, for some exercises, sets the grade's mode. Each
 * exercise is built over its own model and a common context holding the random source, the page
 * control, the verdict line and the check events. Construction order matters, since later steps
 * look up what earlier ones stored.
 */
#include "app/form1.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "about/webbrowser.h"
#include "app/menukeys.h"
#include "app/pictures.h"
#include "app/screenfit.h"
#include "app/scrollingpages.h"
#include "app/teacherdesk.h"
#include "app/trainerconfig.h"
#include "exercises/ege15.h"
#include "exercises/ege2.h"
#include "exercises/eulerseries.h"
#include "exercises/karnaughseries.h"
#include "exercises/oge3.h"
#include "exercises/oge8.h"
#include "exercises/sectortables.h"
#include "exercises/sports.h"
#include "exercises/statements.h"
#include "exercises/training.h"
#include "logic/ege15model.h"
#include "logic/ege2model.h"
#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/oge3model.h"
#include "logic/oge8model.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"
#include "surface/paintbox.h"
#include "surface/surfaceaccessible.h"

// These constants have external linkage only because the header declares them extern; a const at
// namespace scope would otherwise be private to this file.
const QString VersionText = QStringLiteral("v" TRAINER_VERSION);
const QString ApplicationTitle = QStringLiteral("МО Квазорск Школа 5");
const QString GeneralCaption = QStringLiteral("МО Квазорск");

namespace {

// The grade whose menu holds the action, said after a home button's caption
// so that a screen reader tells apart the buttons of one exercise.
QString GradeOf(const QMenuBar *bar, QAction *action) {
    // The bar also holds plain actions, the exit and the about entry, whose menu() is null; they
    // are passed over. The search compares pointers, so captions shared between grades do not
    // confuse it.
    for (const QAction *entry : bar->actions()) {
        const QMenu *menu = entry->menu();
        if (menu == nullptr || !menu->actions().contains(action)) continue;
        const QString grade = menu->title();
        // Titles such as "8 класс" are returned as they are, while "10-11" lacks the word and
        // becomes "10-11 класс".
        return grade.endsWith(QStringLiteral("класс")) ? grade : grade + QStringLiteral(" класс");
    }
    return {};
}

// The height leaves out the status line, which CreateStatusLine adds once it can ask for its
// height.
constexpr QSize OuterSize(928, 480);
constexpr QPoint OuterPosition(203, 213);

}  // namespace

TForm1::TForm1(RandomSource *random, const QString &aboutServer, QWidget *parent)
    : QMainWindow(parent),
      random_(random),
      aboutServer_(aboutServer.isEmpty() ? QStringLiteral(TRAINER_ABOUT_SERVER) : aboutServer) {
    // Before any surface exists: assistive technology may ask for one at once.
    InstallSurfaceAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("МО Квазорск Школа №5"));
    setFont(WindowFont());
    // The palette is copied and only two roles are changed, so text and highlight colours stay
    // those of the platform.
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor::fromRgb(Colors::ButtonFace));
    face.setColor(QPalette::Button, QColor::fromRgb(Colors::ButtonFace));
    setPalette(face);
    setAutoFillBackground(true);
    move(OuterPosition);

    // Each step leans on the ones before: the menu and the home buttons find actions by name, the
    // home buttons also read their grade from the finished menus, and the home and about tabs need
    // the widgets CreateTabs stores.
    CreateActions();
    CreateMenu();
    CreateTabs();
    CreateHomeTab();
    CreateAboutTab();
    CreateStatusLine();

    if (!random_) {
        // ownRandom_ only keeps the default source alive; the rest of the class goes through
        // random_. A source passed in by the caller stays the caller's.
        ownRandom_ = std::make_unique<ClockRandom>();  // seeded from the clock
        random_ = ownRandom_.get();
    }
    // The teacher's menu; a numbered variant replaces the draws of every task.
    checks_ = new TCheckEvents(this);
    // The desk is built on the source chosen above and gets a callback that brings the window back
    // to its home page.
    teacherDesk_ = new TTeacherDesk(*this, *checks_, *random_, [this] { ShowHome(); });
    // From here random_ names the desk's source instead. The switch has to come before the context
    // is built, or the exercises would draw past the desk and a numbered variant would not reach
    // them.
    random_ = &teacherDesk_->Random();
    trainingModel_ = new TTrainingModel(this);
    eulerModel_ = new TEulerModel(this);
    statementModel_ = new TStatementModel(this);
    sectorModel_ = new TSectorModel(this);
    sportsModel_ = new TSportsModel(this);
    karnaughModel_ = new TKarnaughModel(this);
    oge3Model_ = new TOge3Model(this);
    oge8Model_ = new TOge8Model(this);
    ege2Model_ = new TEge2Model(this);
    ege15Model_ = new TEge15Model(this);

    // Every pointer dereferenced here must be set already: the page control by CreateTabs, the
    // verdict line by CreateStatusLine, and random_ in its final form. As a member, context_ is
    // destroyed right after the destructor's body, before Qt deletes the window's remaining
    // children, which is why the tabs are deleted in that body.
    context_.reset(new ExerciseContext{*random_, *this, *pageControl_, *verdictLine_, *checks_});
    // The actions handed to an exercise lead back to it through this window: triggering Action15
    // runs CheckTraining, which calls training_->Check().
    training_ = new TTrainingExercise(trainingTab_, *context_, *trainingModel_, Action("Action14"),
                                      Action("Action15"));
    eulerSeries_ = new TEulerSeries(eulerTab_, *context_, *eulerModel_, Action("Action13"),
                                    Action("Action17"));
    statements_ = new TStatementSeries(statementsTab_, *context_, *statementModel_);
    sectorTables_ = new TSectorTables(sectorListTab_, sectorTableTab_, *context_, *sectorModel_);
    sports_ = new TSportsTask(sportsTab_, *context_, *sportsModel_, Action("Action12"));
    karnaugh_ = new TKarnaughSeries(karnaughTab_, *context_, *karnaughModel_, Action("Action18"));
    oge3_ = new TOge3Series(oge3Tab_, *context_, *oge3Model_);
    oge8_ = new TOge8Series(oge8Tab_, *context_, *oge8Model_);
    ege2_ = new TEge2Series(ege2Tab_, *context_, *ege2Model_);
    ege15_ = new TEge15Series(ege15Tab_, *context_, *ege15Model_);

    // Must stay last: showing the home page resets the window, and that calls into the verdict
    // line and eight of the models, which would still be null earlier.
    FormCreate();
}

// The tabs' views hold the models, the random source and the context: the
// tabs go first, while all of them still stand.
TForm1::~TForm1() { delete takeCentralWidget(); }

// The models are created once in the constructor and not replaced later, so these references stay
// valid until the window is destroyed.
const TTrainingModel &TForm1::TrainingModel() const { return *trainingModel_; }
const TEulerModel &TForm1::EulerModel() const { return *eulerModel_; }
const TStatementModel &TForm1::StatementModel() const { return *statementModel_; }
const TSectorModel &TForm1::SectorModel() const { return *sectorModel_; }
const TSportsModel &TForm1::SportsModel() const { return *sportsModel_; }
const TKarnaughModel &TForm1::KarnaughModel() const { return *karnaughModel_; }
const TOge3Model &TForm1::Oge3Model() const { return *oge3Model_; }
const TOge8Model &TForm1::Oge8Model() const { return *oge8Model_; }
const TEge2Model &TForm1::Ege2Model() const { return *ege2Model_; }
const TEge15Model &TForm1::Ege15Model() const { return *ege15Model_; }

void TForm1::FormCreate() {
    ShowHome();
    versionPanel_->setText(QStringLiteral("Текущая версия ") + VersionText +
                           QStringLiteral(" (Автор: Зорвальд)"));
}

// An unknown name gives a null pointer rather than an error, so a name used in the menu or home
// tables must match a row of CreateActions exactly.
QAction *TForm1::Action(const char *name) const { return actions_.value(QLatin1String(name)); }

void TForm1::CreateActions() {
    struct ActionRow {
        const char *name;
        const char *caption;
        int picture;  // of ActionPicture, -1 for none
        void (TForm1::*handler)();
    };
    // Rows with the same caption differ in their handler: the three "Тренировка" actions open one
    // tab with different grade settings. A new command needs a row here before a menu or button
    // can refer to it.
    const ActionRow rows[] = {
        {"Action1", "Тренировка", 1, &TForm1::TrainingGrade8},
        {"Action2", "Тренировка", 1, &TForm1::TrainingGrade9},
        {"Action3", "Тренировка", 1, &TForm1::TrainingGrade10},
        {"Action4", "Круги Эйлера", 0, &TForm1::EulerGrade8},
        {"Action5", "Круги Эйлера", 0, &TForm1::EulerGrade9},
        {"Action6", "Круги Эйлера", 0, &TForm1::EulerGrade10},
        {"Action7", "О программе", -1, &TForm1::ShowAbout},
        {"Action8", "Запросы (массивы)", 2, &TForm1::ShowSectorList},
        {"Action9", "Высказывания", 3, &TForm1::ShowStatements},
        {"Action10", "Задача на спортивные секции", 4, &TForm1::SportsGrade7},
        {"Action11", "Задача на спортивные секции", 4, &TForm1::SportsGrade8},
        {"Action12", "ОЧИСТИТЬ", -1, &TForm1::ClearSports},
        {"Action13", "ОЧИСТИТЬ", -1, &TForm1::ClearEuler},
        {"Action14", "ЗАДАЧА", -1, &TForm1::NewTrainingTask},
        {"Action15", "ПРОВЕРИТЬ", -1, &TForm1::CheckTraining},
        {"Action16", "Выход", -1, &TForm1::Exit},
        {"Action17", "ПРОВЕРИТЬ", -1, &TForm1::CheckEuler},
        {"Action18", "ОЧИСТИТЬ", -1, &TForm1::ClearKarnaugh},
        {"Action19", "Карты Карно", 5, &TForm1::ShowKarnaugh},
        {"Action20", "ГЛАВНАЯ", -1, &TForm1::ShowHome},
        {"Action21", "Круги Эйлера", 0, &TForm1::EulerGrade7},
        {"Action22", "ОГЭ: задание 3", 6, &TForm1::ShowOge3},
        {"Action23", "ОГЭ: задание 8", 7, &TForm1::ShowOge8},
        {"Action24", "ЕГЭ: задание 2", 8, &TForm1::ShowEge2},
        {"Action25", "ЕГЭ: задание 15", 9, &TForm1::ShowEge15},
    };
    // Every button bound to an action shows the action's picture.
    QPixmap pictures[10];
    // Each picture is made once and shared by the actions that use it, so valid picture numbers
    // are 0 to 9. A row with a higher number needs a larger array and loop bound.
    for (int i = 0; i < 10; ++i) pictures[i] = ActionPicture(i);
    for (const ActionRow &row : rows) {
        auto *action = new QAction(QString::fromUtf8(row.caption), this);
        action->setObjectName(QLatin1String(row.name));
        if (row.picture >= 0) action->setIcon(QIcon(pictures[row.picture]));
        // The handler is captured by value because rows is a local array, gone by the time an
        // action is triggered. The exchange reads the flag and clears it in one step, so a later
        // command that opens no page does not move the focus.
        connect(action, &QAction::triggered, this, [this, handler = row.handler] {
            (this->*handler)();
            // A menu or home choice leaves the keyboard where the pupil works.
            if (std::exchange(pageChosen_, false)) FocusPage();
        });
        actions_.insert(action->objectName(), action);
    }
}

void TForm1::CreateMenu() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->addAction(Action("Action16"));
    struct Grade {
        const char *caption;
        const char *name;
        const char *actions[3];
    };
    const Grade grades[] = {
        {"7 класс", "Grade7Menu", {"Action9", "Action21", "Action10"}},
        {"8 класс", "Grade8Menu", {"Action1", "Action4", "Action11"}},
        {"9 класс", "Grade9Menu", {"Action2", "Action5", "Action8"}},
        {"10-11", "Grade10Menu", {"Action3", "Action6", "Action19"}},
    };
    // Declared outside the loop because the code after it goes on adding to the last menu built,
    // that of grades 10-11. A new grade placed after that row would receive those items instead.
    QMenu *menu = nullptr;
    for (const Grade &grade : grades) {
        menu = bar->addMenu(QString::fromUtf8(grade.caption));
        menu->setObjectName(QLatin1String(grade.name));
        for (const char *name : grade.actions) menu->addAction(Action(name));
        // The state exam's practice closes grade 9's menu, apart from its topics.
        if (qstrcmp(grade.name, "Grade9Menu") == 0) {
            // Recognised by object name and not by position, so reordering the grades keeps these
            // items with grade 9.
            menu->addSeparator();
            menu->addAction(Action("Action22"));
            menu->addAction(Action("Action23"));
        }
    }
    // The last grade's menu ends with a task not written yet.
    QAction *task23 = new QAction(QStringLiteral("23 задача"), this);
    task23->setObjectName(QStringLiteral("Task23Item"));
    // No handler is connected to this item, and being disabled it cannot be triggered.
    task23->setEnabled(false);
    menu->addAction(task23);
    // The state exam's practice for grades 10-11 follows it.
    menu->addSeparator();
    menu->addAction(Action("Action24"));
    menu->addAction(Action("Action25"));
    bar->addAction(Action("Action7"));
    OpenFirstMenuOnF10(bar);
    ShowKeyboardItem(bar);
}

void TForm1::CreateTabs() {
    pageControl_ = new TPageControl(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setAccessibleName(QStringLiteral("Разделы"));
    // Whatever ScrollingPages returns becomes the central widget, and it is this widget that the
    // destructor takes out and deletes together with the pages.
    setCentralWidget(ScrollingPages(pageControl_));
    struct TabRow {
        const char *name;
        const char *caption;
        // A pointer to a data member, so that one loop can fill fourteen differently named fields.
        QWidget *TForm1::*tab;
    };
    const TabRow rows[] = {
        {"TabSheet1", "Тренировка", &TForm1::trainingTab_},
        {"TabSheet2", "Круги Эйлера", &TForm1::eulerTab_},
        {"TabSheet3", "Таблица секторов", &TForm1::sectorTableTab_},
        {"TabSheet4", "Высказывания", &TForm1::statementsTab_},
        {"TabSheet5", "О программе", &TForm1::aboutTab_},
        {"TabSheet6", "Спортсмены, программисты и танцоры", &TForm1::sportsTab_},
        {"TabSheet7", "Карты Карно", &TForm1::karnaughTab_},
        {"TabSheet8", "Главная форма", &TForm1::homeTab_},
        {"TabSheet9", "Таблица секторов", &TForm1::spareTableTab_},
        {"TabSheet10", "Список задач", &TForm1::sectorListTab_},
        {"TabSheet11", "ОГЭ: задание 3", &TForm1::oge3Tab_},
        {"TabSheet12", "ОГЭ: задание 8", &TForm1::oge8Tab_},
        {"TabSheet13", "ЕГЭ: задание 2", &TForm1::ege2Tab_},
        {"TabSheet14", "ЕГЭ: задание 15", &TForm1::ege15Tab_},
    };
    for (const TabRow &row : rows) {
        // Made without a parent; adding it to the page control gives it one.
        auto *tab = new QWidget;
        tab->setObjectName(QLatin1String(row.name));
        tab->setAccessibleName(QString::fromUtf8(row.caption));
        tab->setAutoFillBackground(true);  // the pages show the button face, not the pane's white
        pageControl_->addTab(tab, QString::fromUtf8(row.caption));
        // The member access binds tighter than the pointer-to-member operator, so this assigns to
        // the field that row.tab designates.
        this->*row.tab = tab;
    }
}

void TForm1::CreateHomeTab() {
    struct HomeButton {
        const char *name;
        int x, y, width;
        const char *action;
    };
    // Columns start at x 0, 248, 496 and 696 and rows are 96 apart. With a height of 89 and the
    // widths given, neighbours are 7 pixels apart both ways: 248 + 241 = 489, and the next column
    // starts at 496. In the first three rows a column is a grade; the fourth row begins with two
    // grade 9 tasks under the columns of grades 7 and 8.
    const HomeButton buttons[] = {
        {"SpeedButton5", 0, 8, 241, "Action9"},
        {"SpeedButton12", 0, 104, 241, "Action21"},
        {"SpeedButton3", 0, 200, 241, "Action10"},
        {"SpeedButton1", 248, 8, 241, "Action1"},
        {"SpeedButton2", 248, 104, 241, "Action4"},
        {"SpeedButton10", 248, 200, 241, "Action11"},
        {"SpeedButton4", 496, 8, 193, "Action2"},
        {"SpeedButton6", 496, 104, 193, "Action5"},
        {"SpeedButton7", 496, 200, 193, "Action8"},
        {"SpeedButton8", 696, 8, 201, "Action3"},
        {"SpeedButton9", 696, 104, 201, "Action6"},
        {"SpeedButton11", 696, 200, 201, "Action19"},
        // The state exam's practice starts a fourth row under the twelve.
        {"SpeedButton13", 0, 296, 241, "Action22"},
        {"SpeedButton14", 248, 296, 241, "Action23"},
        // and grades 10-11's under their columns.
        {"SpeedButton15", 496, 296, 193, "Action24"},
        {"SpeedButton16", 696, 296, 201, "Action25"},
    };
    for (const HomeButton &row : buttons) {
        // The buttons are placed by fixed coordinates with no layout, so they do not move or
        // stretch with the window.
        auto *button = new QToolButton(homeTab_);
        button->setObjectName(QLatin1String(row.name));
        button->setGeometry(row.x, row.y, row.width, 89);
        button->setIconSize(QSize(64, 64));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(false);
        QAction *action = Action(row.action);
        // Each action serves one grade, and the button takes its tooltip along
        // with the caption and the picture; menus show no tooltips.
        action->setToolTip(action->text() + QStringLiteral(" — ") + GradeOf(menuBar(), action));
        // Makes a click trigger the same action as the menu item. The tooltip has to be set on the
        // action first, as the button takes its texts from there.
        button->setDefaultAction(action);
        // Action1 is read out as "Тренировка, 8 класс" and Action3 as "Тренировка, 10-11 класс",
        // though both buttons show the same caption.
        button->setAccessibleName(action->text() + QStringLiteral(", ") +
                                  GradeOf(menuBar(), action));
        PressOnEnter(button);
    }
}

void TForm1::CreateAboutTab() {
    QWidget *about = aboutTab_;
    auto *layout = new QVBoxLayout(about);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Left without text here; FormCreate fills in the version.
    versionPanel_ = new QLabel(about);
    versionPanel_->setObjectName(QStringLiteral("Panel1"));
    versionPanel_->setFixedHeight(41);
    versionPanel_->setAlignment(Qt::AlignCenter);
    versionPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(versionPanel_);
    aboutBrowser_ = new TWebBrowser(about);
    aboutBrowser_->setObjectName(QStringLiteral("WebBrowser1"));
    aboutBrowser_->setAccessibleName(QStringLiteral("Страница о программе"));
    // The stretch factor gives the browser all the height left under the fixed panel. Its page is
    // requested only when ShowAbout runs.
    layout->addWidget(aboutBrowser_, 1);
}

void TForm1::CreateStatusLine() {
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    verdictLine_ = new TVerdictLine(bar);
    bar->addWidget(verdictLine_, 1);
    // The window grows by the status line; the pages keep their size.
    outerSize_ = OuterSize + QSize(0, bar->sizeHint().height());
    // Until the window has a frame this is simply its inner size; showEvent takes the frame off
    // later.
    resize(outerSize_);
}

// Walks Qt's circular focus chain from the tab bar until it comes round to the tab bar again, and
// stops at the first control that the Tab key could reach on the current page.
void TForm1::FocusPage() {
    QWidget *page = pageControl_->currentWidget();
    // Exit comes through here too, after every tab has been hidden, so there may be no current
    // page.
    if (page == nullptr) return;
    // The page's first control in the window's keyboard order.
    for (QWidget *w = pageControl_->tabBar()->nextInFocusChain(); w != pageControl_->tabBar();
         w = w->nextInFocusChain()) {
        // The chain runs through the whole window, so controls of other pages are sorted out
        // first. Visibility is judged relative to the page, which works even while the window
        // itself is not on screen. Controls that hand their focus to a proxy are passed over.
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr) {
            // The Tab reason makes widgets react as if reached by keyboard; a line edit, for
            // instance, selects its text.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // Reached when the page has no suitable control; the page itself then takes the focus.
    page->setFocus(Qt::OtherFocusReason);
}

// The common start of every command that opens a page, and of Exit. It leaves no tab visible, so a
// caller that wants a page must show it afterwards, not before.
void TForm1::ResetWindow() {
    // Tells the action's lambda, once the handler has returned, to move the focus to the new page.
    pageChosen_ = true;
    setWindowTitle(GeneralCaption);
    verdictLine_->Clear();
    for (int i = 0; i < pageControl_->count(); ++i) {
        pageControl_->SetTabVisible(pageControl_->widget(i), false);
    }
    // The training and sector models have no part in this reset; training gets its settings anew
    // from EnterMode.
    eulerModel_->ResetScore();
    statementModel_->ResetScore();
    sportsModel_->ResetScore();
    karnaughModel_->ResetScore();
    oge3Model_->ResetScore();
    oge8Model_->ResetScore();
    ege2Model_->ResetScore();
    ege15Model_->ResetScore();
}

void TForm1::ShowTab(QWidget *tab) { pageControl_->SetTabVisible(tab, true); }

// The menu's and the home tab's commands start anew: the window is reset, the
// series start from their first level, and one tab shows.
void TForm1::TrainingMode(int operands, int operators) {
    ResetWindow();
    ShowTab(trainingTab_);
    // Grades differ in the first two numbers only; the third is the same for all of them.
    training_->EnterMode(operands, operators, 3);
}

void TForm1::EulerMode(int circles, int operands, int operators) {
    ResetWindow();
    ShowTab(eulerTab_);
    eulerSeries_->EnterMode(circles, operands, operators);
}

void TForm1::SportsMode(int groups) {
    ResetWindow();
    ShowTab(sportsTab_);
    sports_->EnterMode(groups);
}

// Grade 9 raises the first number from 3 to 6, and grades 10-11 then raise the second from 2 to 4.
// The Euler commands for these grades repeat the same pairs.
void TForm1::TrainingGrade8() { TrainingMode(3, 2); }
void TForm1::TrainingGrade9() { TrainingMode(6, 2); }
void TForm1::TrainingGrade10() { TrainingMode(6, 4); }
// Only grade 7 works with two circles; the later grades have three.
void TForm1::EulerGrade7() { EulerMode(2, 2, 2); }
void TForm1::EulerGrade8() { EulerMode(3, 3, 2); }
void TForm1::EulerGrade9() { EulerMode(3, 6, 2); }
void TForm1::EulerGrade10() { EulerMode(3, 6, 4); }
// Both grades share one tab and one exercise, and the number passed is their only difference.
void TForm1::SportsGrade7() { SportsMode(9); }
void TForm1::SportsGrade8() { SportsMode(17); }

void TForm1::ShowAbout() {
    ResetWindow();
    ShowTab(aboutTab_);
    // The page is requested anew on each visit. The address is built from the version and the
    // server settled in the constructor, either the caller's or the build's default.
    aboutBrowser_->Navigate(AboutPageUrl(aboutServer_, VersionText));
}

// Shows only the list. The tab with the table itself is not shown by this class; TSectorTables was
// given both tabs, and the page control through the context.
void TForm1::ShowSectorList() {
    ResetWindow();
    ShowTab(sectorListTab_);
}

// This exercise is offered to one grade only, so there is no mode to enter and the score reset in
// ResetWindow is the whole preparation. The Karnaugh and exam commands below work the same way.
void TForm1::ShowStatements() {
    ResetWindow();
    ShowTab(statementsTab_);
}

void TForm1::ShowKarnaugh() {
    ResetWindow();
    ShowTab(karnaughTab_);
}

void TForm1::ShowOge3() {
    ResetWindow();
    ShowTab(oge3Tab_);
}

void TForm1::ShowOge8() {
    ResetWindow();
    ShowTab(oge8Tab_);
}

void TForm1::ShowEge2() {
    ResetWindow();
    ShowTab(ege2Tab_);
}

void TForm1::ShowEge15() {
    ResetWindow();
    ShowTab(ege15Tab_);
}

// Reached in three ways: by its action, from FormCreate at the start, and through the callback
// given to the teacher's desk.
void TForm1::ShowHome() {
    ResetWindow();
    ShowTab(homeTab_);
}

void TForm1::Exit() {
    ResetWindow();
    close();
}

// The tabs' own commands leave the window, the caption and the levels as they are.
void TForm1::ClearSports() { sports_->Clear(); }
void TForm1::ClearEuler() { eulerSeries_->Clear(); }
void TForm1::ClearKarnaugh() { karnaugh_->Clear(); }
// Like its neighbours, this skips ResetWindow, so pageChosen_ is not set and the keyboard focus is
// not moved by the action.
void TForm1::NewTrainingTask() { training_->NewTask(); }
void TForm1::CheckTraining() { training_->Check(); }
void TForm1::CheckEuler() { eulerSeries_->Check(); }

// May run many times, as each showing of the window brings it here. Without a frame the two sizes
// are equal, so the test is simply repeated at the next showing.
void TForm1::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // The outer size counts the frame; once a window manager has given the
    // window a frame, shrink the inside so that the whole stays 928 wide.
    if (!framed_ && frameGeometry().size() != size()) {
        // Set once, so that a size the user chose later is not undone when the window is shown
        // again.
        framed_ = true;
        // The difference is what the frame adds. For an outer size of 928 by 502 and a frame
        // adding 8 by 31, the inside becomes 920 by 471.
        resize(outerSize_ - (frameGeometry().size() - size()));
    }
    // Comes after the resize so that it works from the corrected size, and runs on every showing,
    // framed or not.
    KeepOnScreen(this);
}
