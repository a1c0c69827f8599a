#include "form1.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "eulerseries.h"
#include "karnaughseries.h"
#include "menukeys.h"
#include "paintbox.h"
#include "pictures.h"
#include "sectortables.h"
#include "sports.h"
#include "statements.h"
#include "surfaceaccessible.h"
#include "trainerconfig.h"
#include "teacherdesk.h"
#include "training.h"
#include "webbrowser.h"

const QString VersionText = QStringLiteral("v" TRAINER_VERSION);
const QString ApplicationTitle = QStringLiteral("МО Квазорск Школа 5");
const QString GeneralCaption = QStringLiteral("МО Квазорск");

namespace {

struct ActionRow {
    int tag;
    const char *caption;
    int picture;  // -1 for none
};

// Action1 .. Action21.
constexpr ActionRow ActionTable[] = {
    {2, "Тренировка", 1},
    {9, "Тренировка", 1},
    {10, "Тренировка", 1},
    {3, "Круги Эйлера", 0},
    {7, "Круги Эйлера", 0},
    {8, "Круги Эйлера", 0},
    {5, "О программе", -1},
    {4, "Запросы (массивы)", 2},
    {6, "Высказывания", 3},
    {11, "Задача на спортивные секции", 4},
    {12, "Задача на спортивные секции", 4},
    {101, "ОЧИСТИТЬ", -1},
    {102, "ОЧИСТИТЬ", -1},
    {201, "ЗАДАЧА", -1},
    {202, "ПРОВЕРИТЬ", -1},
    {1, "Выход", -1},
    {203, "ПРОВЕРИТЬ", -1},
    {103, "ОЧИСТИТЬ", -1},
    {13, "Карты Карно", 5},
    {14, "ГЛАВНАЯ", -1},
    {15, "Круги Эйлера", 0},
};

constexpr const char *TabCaptions[] = {
    "Тренировка",   "Круги Эйлера",  "Таблица секторов",
    "Высказывания", "О программе",   "Спортсмены, программисты и танцоры",
    "Карты Карно",  "Главная форма", "Таблица секторов",
    "Список задач",
};

struct HomeButton {
    int number;  // SpeedButtonN
    int x, y, width;
    int action;  // ActionN
};

constexpr HomeButton HomeButtons[] = {
    {5, 0, 8, 241, 9},     {12, 0, 104, 241, 21},   {3, 0, 200, 241, 10},  {1, 248, 8, 241, 1},
    {2, 248, 104, 241, 4}, {10, 248, 200, 241, 11}, {4, 496, 8, 193, 2},   {6, 496, 104, 193, 5},
    {7, 496, 200, 193, 8}, {8, 696, 8, 201, 3},     {9, 696, 104, 201, 6}, {11, 696, 200, 201, 19},
};

// The grade whose menu holds the action, said after a home button's caption
// so that a screen reader tells apart the buttons of one exercise.
QString GradeOf(const QMenuBar *bar, QAction *action) {
    for (const QAction *entry : bar->actions()) {
        const QMenu *menu = entry->menu();
        if (menu == nullptr || !menu->actions().contains(action)) continue;
        const QString grade = menu->title();
        return grade.endsWith(QStringLiteral("класс")) ? grade : grade + QStringLiteral(" класс");
    }
    return {};
}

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
    QPalette face = palette();
    face.setColor(QPalette::Window, QColor::fromRgb(Colors::ButtonFace));
    face.setColor(QPalette::Button, QColor::fromRgb(Colors::ButtonFace));
    setPalette(face);
    setAutoFillBackground(true);
    resize(OuterSize);
    move(OuterPosition);

    CreateActions();
    CreateMenu();
    CreateTabs();
    CreateHomeTab();
    CreateAboutTab();

    if (!random_) {
        ownRandom_ = std::make_unique<ClockRandom>();  // seeded from the clock
        random_ = ownRandom_.get();
    }
    // The teacher's menu; a numbered variant replaces the draws of every task.
    random_ = &(new TTeacherDesk(*this, *random_, [this] { Dispatch(14); }))->Random();
    context_.reset(new ExerciseContext{state_, *random_, *this, *pageControl_});
    auto action = [this](int number) { return actions_[number - 1]; };
    training_ = new TTrainingExercise(tabSheets_[0], *context_, action(14), action(15));
    eulerSeries_ = new TEulerSeries(tabSheets_[1], *context_, action(13), action(17));
    statements_ = new TStatementSeries(tabSheets_[3], *context_);
    sectorTables_ = new TSectorTables(tabSheets_[9], tabSheets_[2], *context_);
    sports_ = new TSportsTask(tabSheets_[5], *context_, action(12));
    karnaugh_ = new TKarnaughSeries(tabSheets_[6], *context_, action(18));

    FormCreate();
}

// The exercises live on the tabs and hold the state, the random source and the
// context: the tabs go first, while all three still stand.
TForm1::~TForm1() { delete takeCentralWidget(); }

void TForm1::FormCreate() {
    Action1Execute(actions_[19]);  // Action20: the home tab
    panel1_->setText(QStringLiteral("Текущая версия ") + VersionText +
                     QStringLiteral(" (Автор: Зорвальд)"));
}

void TForm1::CreateActions() {
    int number = 1;
    for (const ActionRow &row : ActionTable) {
        auto *action = new QAction(QString::fromUtf8(row.caption), this);
        action->setObjectName(QStringLiteral("Action%1").arg(number++));
        action->setData(row.tag);
        connect(action, &QAction::triggered, this, [this, action] { Action1Execute(action); });
        actions_.append(action);
    }
    QVector<QPixmap> pictures;
    for (int i = 0; i < 6; ++i) pictures.append(ActionPicture(i));
    // Every button bound to an action shows the action's picture.
    for (int i = 0; i < actions_.size(); ++i) {
        const int picture = ActionTable[i].picture;
        if (picture >= 0) actions_[i]->setIcon(QIcon(pictures[picture]));
    }
}

void TForm1::CreateMenu() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    auto action = [this](int number) { return actions_[number - 1]; };
    bar->addAction(action(16));
    struct Grade {
        const char *caption;
        const char *name;
        std::initializer_list<int> actions;
    };
    const Grade grades[] = {
        {"7 класс", "Grade7Menu", {9, 21, 10}},
        {"8 класс", "Grade8Menu", {1, 4, 11}},
        {"9 класс", "Grade9Menu", {2, 5, 8}},
        {"10-11", "Grade10Menu", {3, 6, 19}},
    };
    for (const Grade &grade : grades) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(grade.caption));
        menu->setObjectName(QLatin1String(grade.name));
        for (int number : grade.actions) menu->addAction(action(number));
    }
    QAction *task23 = new QAction(QStringLiteral("23 задача"), this);
    task23->setObjectName(QStringLiteral("Task23Item"));
    task23->setEnabled(false);
    findChild<QMenu *>(QStringLiteral("Grade10Menu"))->addAction(task23);
    bar->addAction(action(7));
    OpenFirstMenuOnF10(bar);
}

void TForm1::CreateTabs() {
    pageControl_ = new TPageControl(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setAccessibleName(QStringLiteral("Разделы"));
    setCentralWidget(pageControl_);
    int number = 1;
    for (const char *caption : TabCaptions) {
        auto *tab = new QWidget;
        tab->setObjectName(QStringLiteral("TabSheet%1").arg(number++));
        tab->setAccessibleName(QString::fromUtf8(caption));
        tab->setAutoFillBackground(true);  // the pages show the button face, not the pane's white
        pageControl_->addTab(tab, QString::fromUtf8(caption));
        tabSheets_.append(tab);
    }
}

void TForm1::CreateHomeTab() {
    QWidget *home = tabSheets_[7];
    for (const HomeButton &row : HomeButtons) {
        auto *button = new QToolButton(home);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(row.number));
        button->setGeometry(row.x, row.y, row.width, 89);
        button->setIconSize(QSize(64, 64));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(false);
        QAction *action = actions_[row.action - 1];
        button->setDefaultAction(action);  // caption and picture
        button->setAccessibleName(action->text() + QStringLiteral(", ") +
                                  GradeOf(menuBar(), action));
        PressOnEnter(button);
    }
}

void TForm1::CreateAboutTab() {
    QWidget *about = tabSheets_[4];
    auto *layout = new QVBoxLayout(about);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel1_ = new QLabel(about);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFixedHeight(41);
    panel1_->setAlignment(Qt::AlignCenter);
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(panel1_);
    webBrowser1_ = new TWebBrowser(about);
    webBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    webBrowser1_->setAccessibleName(QStringLiteral("Страница о программе"));
    layout->addWidget(webBrowser1_, 1);
}

void TForm1::ResetWindow() {
    setWindowTitle(GeneralCaption);
    for (QWidget *tab : tabSheets_) pageControl_->SetTabVisible(tab, false);
    eulerSeries_->ResetScore();
    statements_->ResetScore();
    sports_->ResetScore();
    karnaugh_->ResetScore();
}

void TForm1::ShowTab(QWidget *tab) { pageControl_->SetTabVisible(tab, true); }

void TForm1::Action1Execute(QAction *action) {
    if (action) Dispatch(action->data().toInt());
}

void TForm1::Dispatch(int tag) {
    if (tag < 100) ResetWindow();
    auto tab = [this](int number) { return tabSheets_[number - 1]; };
    auto trainingMode = [&](int operands, int operators) {
        ShowTab(tab(1));
        training_->EnterMode(operands, operators, 3);
    };
    auto eulerMode = [&](int circles, int operands, int operators) {
        ShowTab(tab(2));
        eulerSeries_->EnterMode(circles, operands, operators);
    };
    auto sportsMode = [&](int groups) {
        ShowTab(tab(6));
        sports_->EnterMode(groups);
    };
    switch (tag) {
        case 1:
            close();
            break;
        case 2:
            trainingMode(3, 2);
            break;
        case 3:
            eulerMode(3, 3, 2);
            break;
        case 4:
            ShowTab(tab(10));
            break;
        case 5:
            ShowTab(tab(5));
            webBrowser1_->Navigate(AboutPageUrl(aboutServer_, VersionText));
            break;
        case 6:
            ShowTab(tab(4));
            break;
        case 7:
            eulerMode(3, 6, 2);
            break;
        case 8:
            eulerMode(3, 6, 4);
            break;
        case 9:
            trainingMode(6, 2);
            break;
        case 10:
            trainingMode(6, 4);
            break;
        case 11:
            sportsMode(9);
            break;
        case 12:
            sportsMode(17);
            break;
        case 13:
            ShowTab(tab(7));
            break;
        case 14:
            ShowTab(tab(8));
            break;
        case 15:
            eulerMode(2, 2, 2);
            break;
        case 101:
            sports_->Clear();
            break;
        case 102:
            eulerSeries_->Clear();
            break;
        case 103:
            karnaugh_->Clear();
            break;
        case 201:
            training_->NewTask();
            break;
        case 202:
            training_->Check();
            break;
        case 203:
            eulerSeries_->Check();
            break;
        default:
            break;
    }
}

void TForm1::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // The outer size counts the frame; once a window manager has given the
    // window a frame, shrink the inside so that the whole stays 928 by 480.
    if (!framed_ && frameGeometry().size() != size()) {
        framed_ = true;
        resize(OuterSize - (frameGeometry().size() - size()));
    }
}
