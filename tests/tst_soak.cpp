// A long random session of what a learner can do in the real window, in any
// order, with the window's invariants checked after every event. Every run
// prints its seed; SOAK_SEED=<seed> replays a run exactly, SOAK_EVENTS=<n>
// sets its length.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <deque>
#include <functional>
#include <iterator>
#include <random>

#include "euler.h"
#include "form1.h"
#include "karnaugh.h"
#include "paintbox.h"
#include "random.h"
#include "regions.h"
#include "sectortables.h"
#include "sports.h"
#include "testsupport.h"
#include "webbrowser.h"

namespace {

constexpr int DefaultEvents = 20000;

// Sizes of PaintBox1 .. PaintBox9.
constexpr std::array<QSize, 9> SurfaceSizes = {{{257, 217},
                                                {265, 233},
                                                {273, 233},
                                                {273, 233},
                                                {249, 225},
                                                {257, 217},
                                                {305, 273},
                                                {305, 273},
                                                {305, 273}}};

// Ranges of ProgressBar1 .. ProgressBar4.
constexpr std::array<std::pair<int, int>, 4> BarRanges = {{{0, 25}, {1, 20}, {2, 5}, {0, 11}}};

// Menu entries and home buttons, "Выход" (Action16) aside.
constexpr int MenuActions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 21};
// The commands of the exercise tabs and the start-up action: fired here also
// while their tab is hidden.
constexpr int TabActions[] = {12, 13, 14, 15, 17, 18, 20};

const QRegularExpression CaptionPattern(QStringLiteral(
    "^(МО Квазорск|Круги Эйлера, задание №([1-9]|1[0-9]|2[0-6])|"
    "Высказывания, задание №([1-9]|1[0-9]|20)|Карты Карно, задание №([1-9]|1[0-2]))$"));

// Characters a pupil's keyboard or input method may give: digits, blanks,
// Latin and Cyrillic letters, and some that no answer holds (Greek, CJK, an
// emoji, a combining accent, Arabic, a zero-width space, a no-break space).
const std::vector<char32_t> CharacterPool = {
    U'0', U'1', U'2', U'7',  U'9',  U' ', U'X',      U'x', U'Y', U'-',      U'+',      U'.',
    U'?', U'=', U'|', U'&',  U'(',  U')', U'Х',      U'х', U'н', U'е',      U'Ё',      U'я',
    U'Ж', U'λ', U'Ω', U'中', U'文', U'😀', U'\u0301', U'ا', U'١', U'\u200B', U'\u00A0', U'߀',
};

quint64 SeedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("SOAK_SEED").toULongLong(&ok);
    if (ok) return seed;
    return std::random_device{}() * 0x100000000ull + std::random_device{}();
}

int EventsFromEnvironment() {
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("SOAK_EVENTS", &ok);
    return ok && events >= 0 ? events : DefaultEvents;
}

Qt::Key KeyOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return Qt::Key(Qt::Key_0 + int(c - U'0'));
    if (c >= U'A' && c <= U'Z') return Qt::Key(Qt::Key_A + int(c - U'A'));
    if (c >= U'a' && c <= U'z') return Qt::Key(Qt::Key_A + int(c - U'a'));
    if (c == U' ') return Qt::Key_Space;
    return Qt::Key_unknown;
}

// The program's seeded source, counting its draws: an event that drew has
// posed a task on the tab it shows.
class CountingRandom : public ClockRandom {
public:
    using ClockRandom::ClockRandom;
    int RandomBelow(int n) override {
        ++draws;
        return ClockRandom::RandomBelow(n);
    }
    long long draws = 0;
};

// What each exercise's open task expects, as the shared state held it right
// after that exercise posed the task; another exercise may overwrite the
// shared copy in the meantime.
struct PosedTasks {
    QString eulerText;
    RegionString eulerExpected;
    bool training = false;
    int trainingFirst = 0, trainingOp = 0, trainingSecond = 0;
    QString karnaughText;
    std::array<RegionString, 3> karnaughExpected;
    QString sectorAnswer;
    RegionCountArray sportsCounts{};
    bool statementTruth = false;
};

// One session: the real window with a seeded random source, driven by a second
// generator from the same seed.
class Session {
public:
    explicit Session(quint64 seed)
        : programRandom_(seed),
          drive_(seed ^ 0x9E3779B97F4A7C15ull),
          // Nothing listens there: the about tab's request fails at once.
          form_(&programRandom_, QStringLiteral("http://127.0.0.1:9")),
          state_(form_.State()) {
        pages_ = form_.PageControl1();
        for (int n = 1; n <= 9; ++n) surfaces_.push_back(Find<TPaintBox>("PaintBox%1", n));
        for (int n = 1; n <= 4; ++n) bars_.push_back(Find<QProgressBar>("ProgressBar%1", n));
        static const QRegularExpression buttonName(
            QStringLiteral("^(Button|SpeedButton|RadioButton|CheckBox)\\d+$"));
        for (QAbstractButton *button : form_.findChildren<QAbstractButton *>()) {
            if (buttonName.match(button->objectName()).hasMatch()) buttons_.push_back(button);
        }
        edit1_ = Find<QLineEdit>("Edit1");
        edit2_ = Find<QLineEdit>("Edit2");
        grid_ = Find<QTableWidget>("StringGrid1");
        list_ = Find<QListWidget>("ListBox1");
        checkBox1_ = Find<QCheckBox>("CheckBox1");
        label2_ = Find<QLabel>("Label2");
        label7_ = Find<QLabel>("Label7");
        label29_ = Find<QLabel>("Label29");
        // With the browser plugin beside the program the about tab would start a
        // whole browser engine; without it the plain view makes one request.
        aboutAllowed_ = true;
        for (const QString &folder : TWebBrowser::PluginFolders()) {
            if (!QDir(folder).entryList({QStringLiteral("*trainer_browser*")}).isEmpty()) {
                aboutAllowed_ = false;
            }
        }
        form_.show();
    }

    bool Ready() const {
        return pages_ && surfaces_.size() == 9 && !surfaces_.contains(nullptr) &&
               !bars_.contains(nullptr) && edit1_ && edit2_ && grid_ && list_ && checkBox1_ &&
               label2_ && label7_ && label29_ && buttons_.size() > 40;
    }
    bool AboutAllowed() const { return aboutAllowed_; }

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

    // How far the session got: the bars' highest positions and the right answers given.
    QString Reach() const {
        QStringList answers;
        for (auto it = rightAnswers_.begin(); it != rightAnswers_.end(); ++it) {
            answers << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        }
        return QStringLiteral("highest bars %1, %2, %3, %4; right answers: %5")
            .arg(highest_[0])
            .arg(highest_[1])
            .arg(highest_[2])
            .arg(highest_[3])
            .arg(answers.join(QStringLiteral(", ")));
    }

    // "Выход" closes the window.
    void Exit() {
        Log(QStringLiteral("Action16"));
        Action(16)->trigger();
        QCoreApplication::processEvents();
        Expect(!form_.isVisible(), QStringLiteral("the window is still open after Выход"));
    }

    QString Failure() const { return failure_; }
    int MessageCount() const { return int(answerer_.texts.size()); }
    QString History() const {
        QStringList lines;
        for (const QString &line : history_) lines << line;
        return lines.join(QLatin1Char('\n'));
    }

private:
    template <typename T>
    T *Find(const char *pattern, int n) const {
        return form_.findChild<T *>(QString::fromLatin1(pattern).arg(n));
    }
    template <typename T>
    T *Find(const char *name) const {
        return form_.findChild<T *>(QLatin1String(name));
    }
    QAction *Action(int n) const { return Find<QAction>("Action%1", n); }
    QWidget *Tab(int n) const { return pages_->widget(n - 1); }
    bool Shows(int tab) const { return pages_->currentIndex() == tab - 1; }
    QPushButton *Button(int n) const {
        QPushButton *&button = pushButtons_[n];
        if (!button) button = Find<QPushButton>("Button%1", n);
        return button;
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(drive_); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T>
    T PickOf(const QList<T> &items) {
        return items[Below(int(items.size()))];
    }

    void Log(const QString &what) {
        history_.push_back(QStringLiteral("#%1 [%2] %3")
                               .arg(number_)
                               .arg(pages_->currentWidget()->objectName(), what));
        if (history_.size() > 40) history_.pop_front();
    }

    void Expect(bool condition, const QString &what) {
        if (!condition && failure_.isEmpty()) failure_ = what;
    }

    // --- what can be typed -------------------------------------------------

    QString RandomCharacters(int length) {
        QString text;
        for (int i = 0; i < length; ++i) {
            const char32_t c = CharacterPool[size_t(Below(int(CharacterPool.size())))];
            text += QString::fromUcs4(&c, 1);
        }
        return text;
    }

    QString RandomText(bool cell) {
        if (cell && Chance(50)) return QString::number(Below(2));
        static const QStringList odd = {
            QStringLiteral("01"),  QStringLiteral("10"),        QStringLiteral(" 1"),
            QStringLiteral("1 "),  QStringLiteral("-1"),        QStringLiteral("+1"),
            QStringLiteral("1.0"), QStringLiteral("истина"),    QStringLiteral("ложь"),
            QStringLiteral("Х"),   QStringLiteral("Новый год"), QStringLiteral("ЗАДАНИЕ"),
        };
        switch (Below(10)) {
            case 0:
                return {};
            case 1:
                return QString(1 + Below(4), QLatin1Char(' '));
            case 2:  // leading zeros
                return QString(1 + Below(3), QLatin1Char('0')) + QString::number(Below(400));
            case 3:
                return QString::number(Below(1000));
            case 4:  // very long
                return RandomCharacters(200 + Below(3000));
            case 5:
                return RandomCharacters(1 + Below(20));
            case 6:
                return PickOf(odd);
            case 7:  // what another exercise expects
                return state_.Expected1;
            case 8:
                return SumRegionCounts(EulerMasks[size_t(Below(EulerOperandCount))],
                                       state_.RegionCounts);
            default:
                return QString::number(Below(2));
        }
    }

    // Key presses, one per character, or for long texts one commit of an
    // input method.
    void SendText(QWidget *target, const QString &text) {
        if (text.size() > 40) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(target, &commit);
            return;
        }
        for (char32_t c : text.toUcs4()) {
            const QString unit = QString::fromUcs4(&c, 1);
            QKeyEvent press(QEvent::KeyPress, KeyOf(c), Qt::NoModifier, unit);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, KeyOf(c), Qt::NoModifier, unit);
            QCoreApplication::sendEvent(target, &release);
        }
    }

    void ReplaceText(QLineEdit *edit, const QString &text) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        SendText(edit, text);
    }

    // --- events ------------------------------------------------------------

    bool TriggerMenuAction() {
        int n = MenuActions[Below(int(std::size(MenuActions)))];
        if (n == 7 && !aboutAllowed_) return false;
        Log(QStringLiteral("Action%1").arg(n));
        Action(n)->trigger();
        return true;
    }

    bool TriggerTabAction() {
        const int n = TabActions[Below(int(std::size(TabActions)))];
        Log(QStringLiteral("Action%1 (tab hidden or not)").arg(n));
        Action(n)->trigger();
        return true;
    }

    QList<QAbstractButton *> Clickable() const {
        QList<QAbstractButton *> list;
        for (QAbstractButton *button : buttons_) {
            if (button->isVisible() && button->isEnabled()) list << button;
        }
        return list;
    }

    void Click(QAbstractButton *button, bool anywhere) {
        // Check boxes and radio buttons answer on their box; the others anywhere.
        const bool box = qobject_cast<QCheckBox *>(button) || button->inherits("QRadioButton");
        QPoint at = box ? QPoint(6, button->height() / 2) : button->rect().center();
        if (anywhere) at = QPoint(Below(button->width()), Below(button->height()));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }

    bool ClickAnyButton() {
        const QList<QAbstractButton *> list = Clickable();
        if (list.isEmpty()) return false;
        QAbstractButton *button = PickOf(list);
        const bool anywhere = Chance(20);
        Log(QStringLiteral("click %1%2")
                .arg(button->objectName(), anywhere ? QStringLiteral(" anywhere") : QString()));
        const int before = MessageCount();
        Click(button, anywhere);
        CheckMessages(before);
        return true;
    }

    Qt::MouseButton AnyMouseButton() {
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                           Qt::MiddleButton};
        return buttons[Below(4)];
    }

    QList<TPaintBox *> VisibleSurfaces() const {
        QList<TPaintBox *> list;
        for (TPaintBox *surface : surfaces_) {
            if (surface->isVisible()) list << surface;
        }
        return list;
    }

    // A point of the surface, or now and then one just outside it.
    QPoint SurfacePoint(TPaintBox *surface, bool inside) {
        if (inside) return {Below(surface->width()), Below(surface->height())};
        const int side = Below(4);
        const int along = side < 2 ? Below(surface->height()) : Below(surface->width());
        switch (side) {
            case 0:
                return {-1 - Below(6), along};
            case 1:
                return {surface->width() + Below(6), along};
            case 2:
                return {along, -1 - Below(6)};
            default:
                return {along, surface->height() + Below(6)};
        }
    }

    // Clicks where a pupil would: on whatever the tab shows at that point.
    bool ClickSurface(bool releaseOutside) {
        const QList<TPaintBox *> list = VisibleSurfaces();
        if (list.isEmpty()) return false;
        TPaintBox *surface = PickOf(list);
        QWidget *tab = surface->parentWidget();
        const QPoint press = SurfacePoint(surface, releaseOutside || Chance(90));
        const QPoint onTab = surface->mapTo(tab, press);
        QWidget *target = tab->childAt(onTab);
        if (!target) target = tab;
        const QPoint at = target->mapFrom(tab, onTab);
        const Qt::MouseButton button = AnyMouseButton();
        if (releaseOutside) {
            const QPoint release =
                target->mapFrom(tab, surface->mapTo(tab, SurfacePoint(surface, false)));
            Log(QStringLiteral("press %1 at %2,%3, release at %4,%5")
                    .arg(target->objectName())
                    .arg(at.x())
                    .arg(at.y())
                    .arg(release.x())
                    .arg(release.y()));
            QTest::mousePress(target, button, Qt::NoModifier, at);
            QTest::mouseRelease(target, button, Qt::NoModifier, release);
            return true;
        }
        const bool twice = Chance(5);
        Log(QStringLiteral("%1 %2 at %3,%4 (%5)")
                .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"),
                     target->objectName())
                .arg(at.x())
                .arg(at.y())
                .arg(int(button)));
        if (twice) {
            QTest::mouseDClick(target, button, Qt::NoModifier, at);
        } else {
            QTest::mouseClick(target, button, Qt::NoModifier, at);
        }
        return true;
    }

    bool TypeIntoEdit() {
        QList<QLineEdit *> list;
        for (QLineEdit *edit : {edit1_, edit2_}) {
            if (edit->isVisible()) list << edit;
        }
        if (list.isEmpty()) return false;
        QLineEdit *edit = PickOf(list);
        const QString text = RandomText(false);
        // Appending to a long text would let it grow to the box's limit.
        const bool append = Chance(25) && edit->text().size() < 100;
        Log(QStringLiteral("%1 %2 %3 characters: %4")
                .arg(edit->objectName(), append ? QStringLiteral("append") : QStringLiteral("type"))
                .arg(text.size())
                .arg(text.left(24)));
        if (append) {
            SendText(edit, text);
        } else {
            ReplaceText(edit, text);
        }
        return true;
    }

    QRect CellRect(int row, int column) const {
        return grid_->visualRect(grid_->model()->index(row, column));
    }

    bool PickCell(int &row, int &column) {
        if (!grid_->isVisible() || grid_->rowCount() == 0) return false;
        row = Below(grid_->rowCount());
        column = Below(grid_->columnCount());
        return !grid_->isColumnHidden(column) && CellRect(row, column).isValid();
    }

    QLineEdit *OpenEditor() const {
        for (auto *editor : grid_->viewport()->findChildren<QLineEdit *>()) {
            if (!editor->isHidden()) return editor;
        }
        return nullptr;
    }

    bool ClickCell() {
        int row = 0, column = 0;
        if (!PickCell(row, column)) return false;
        Log(QStringLiteral("click cell %1,%2").arg(row).arg(column));
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellRect(row, column).center());
        return true;
    }

    // Opens a cell's editor the ways a pupil does, types, and ends the edit
    // with Return or Escape, or leaves it open for whatever comes next.
    bool TypeIntoCell() {
        int row = 0, column = 0;
        if (!PickCell(row, column)) return false;
        const QString text = RandomText(true);
        const int ending = Below(10);
        Log(QStringLiteral("cell %1,%2 type %3 characters: %4 (%5)")
                .arg(row)
                .arg(column)
                .arg(text.size())
                .arg(text.left(24), ending < 7   ? QStringLiteral("Return")
                                    : ending < 8 ? QStringLiteral("Escape")
                                                 : QStringLiteral("left open")));
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellRect(row, column).center());
        QLineEdit *editor = nullptr;
        if (text.isEmpty() || Chance(30)) {
            if (Chance(50)) {
                QTest::keyClick(grid_, Qt::Key_F2);
            } else {
                QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   CellRect(row, column).center());
            }
            editor = OpenEditor();
            if (!editor) return true;  // a header cell
            ReplaceText(editor, text);
        } else {
            SendText(grid_, text.left(1));
            editor = OpenEditor();
            if (!editor) return true;
            SendText(editor, text.mid(1));
        }
        if (ending < 7) {
            QTest::keyClick(editor, Qt::Key_Return);
        } else if (ending < 8) {
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        QCoreApplication::processEvents();
        return true;
    }

    bool UseTaskList() {
        if (!list_->isVisible()) return false;
        const int item = Below(list_->count());
        const QPoint onItem = list_->visualItemRect(list_->item(item)).center();
        const QPoint below(60, list_->viewport()->height() - 10);
        switch (Below(5)) {
            case 0:
                Log(QStringLiteral("select item %1").arg(item));
                QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
                break;
            case 1:
                Log(QStringLiteral("ctrl-click item %1").arg(item));
                QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::ControlModifier, onItem);
                break;
            case 2:
                Log(QStringLiteral("double-click below the items"));
                QTest::mouseDClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, below);
                break;
            default:
                Log(QStringLiteral("double-click item %1").arg(item));
                QTest::mouseDClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
                break;
        }
        return true;
    }

    // --- right answers, so that the series climb and the happy paths run ------

    // Clicks sample points until the reading is the target; false when it
    // cannot get there (a picture that does not fit the answer).
    bool Colour(TPaintBox *surface, const RegionString &target,
                const std::function<RegionString(const TPaintBox &)> &read,
                const std::function<QPoint(int)> &point) {
        for (int attempt = 0; attempt < 2 * target.size(); ++attempt) {
            const RegionString now = read(*surface);
            if (now == target) return true;
            int k = 0;
            while (now[k] == target[k]) ++k;
            ClickAt(surface, point(k), AnyMouseButton());
        }
        return read(*surface) == target;
    }
    bool ColourEuler(TPaintBox *surface, const RegionString &target) {
        return Colour(surface, target, ReadEulerSectors,
                      [](int k) { return SectorPoints[size_t(k)]; });
    }
    bool ColourKarnaugh(TPaintBox *surface, const RegionString &target) {
        return Colour(surface, target, ReadKarnaughCells, KarnaughPoint);
    }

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
        if (t < 1 || t > TSectorTables::TaskCapacity) return false;
        const SectorTask &task = TSectorTables::SectorTasks[size_t(t - 1)];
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

    void ClickAt(TPaintBox *surface, QPoint at, Qt::MouseButton button) {
        QTest::mouseClick(surface, button, Qt::NoModifier, at);
    }

    void CheckMessages(int before) {
        for (int i = before; i < MessageCount(); ++i) {
            const QString &text = answerer_.texts[i];
            Expect(text == QStringLiteral("Верно") || text == QStringLiteral("Ответ другой"),
                   QStringLiteral("unexpected message: %1").arg(text));
        }
    }

    // --- invariants ----------------------------------------------------------

    QString Broken() const {
        if (!form_.isVisible()) return QStringLiteral("the window closed");
        if (QApplication::activeModalWidget()) return QStringLiteral("a modal box stayed open");
        int visible = 0, shown = -1;
        for (int i = 0; i < pages_->count(); ++i) {
            if (pages_->isTabVisible(i)) {
                ++visible;
                shown = i;
            }
        }
        if (visible != 1) return QStringLiteral("%1 tabs visible").arg(visible);
        if (pages_->currentIndex() != shown) {
            return QStringLiteral("the visible tab %1 is not the active one").arg(shown + 1);
        }
        for (int i = 0; i < 4; ++i) {
            const QProgressBar *bar = bars_[i];
            const auto [minimum, maximum] = BarRanges[size_t(i)];
            if (bar->minimum() != minimum || bar->maximum() != maximum || bar->value() < minimum ||
                bar->value() > maximum) {
                return QStringLiteral("ProgressBar%1 at %2 in %3..%4")
                    .arg(i + 1)
                    .arg(bar->value())
                    .arg(bar->minimum())
                    .arg(bar->maximum());
            }
        }
        if (!CaptionPattern.match(form_.windowTitle()).hasMatch()) {
            return QStringLiteral("caption \"%1\"").arg(form_.windowTitle());
        }
        for (int i = 0; i < 9; ++i) {
            const TPaintBox *surface = surfaces_[i];
            if (surface->size() != SurfaceSizes[size_t(i)] ||
                surface->Image().size() != SurfaceSizes[size_t(i)]) {
                return QStringLiteral("PaintBox%1 is %2x%3, its image %4x%5")
                    .arg(i + 1)
                    .arg(surface->width())
                    .arg(surface->height())
                    .arg(surface->Image().width())
                    .arg(surface->Image().height());
            }
        }
        auto enabled = [this](int n) { return Button(n)->isEnabled(); };
        if (enabled(5) == enabled(10)) return QStringLiteral("Button5 and Button10 alike");
        if (!enabled(3) && !enabled(4)) return QStringLiteral("Button3 and Button4 both off");
        if (!enabled(19) && !enabled(20)) return QStringLiteral("Button19 and Button20 both off");
        if (checkBox1_->text() !=
            (checkBox1_->isChecked() ? QStringLiteral("истина") : QStringLiteral("ложь"))) {
            return QStringLiteral("CheckBox1 reads %1").arg(checkBox1_->text());
        }
        const int t = state_.CurrentTask;
        if (t != -1 && (t < 1 || t > 7)) return QStringLiteral("CurrentTask %1").arg(t);
        if (t != -1 &&
            grid_->rowCount() != TSectorTables::SectorTasks[size_t(t - 1)].QuestionCount +
                                     TSectorTables::FixedRowCount) {
            return QStringLiteral("task %1 shows %2 rows").arg(t).arg(grid_->rowCount());
        }
        if (Shows(3) && t == -1) return QStringLiteral("the sector table shows no task");
        if (state_.SelectedRow < 1 || state_.SelectedRow > 10) {
            return QStringLiteral("SelectedRow %1").arg(state_.SelectedRow);
        }
        return {};
    }

    CountingRandom programRandom_;
    long long drawsSeen_ = 0;
    PosedTasks posed_;
    std::mt19937_64 drive_;
    MessageBoxAnswerer answerer_;
    TForm1 form_;
    ExerciseState &state_;
    TPageControl *pages_ = nullptr;
    QList<TPaintBox *> surfaces_;
    QList<QProgressBar *> bars_;
    QList<QAbstractButton *> buttons_;
    mutable QHash<int, QPushButton *> pushButtons_;
    QLineEdit *edit1_ = nullptr;
    QLineEdit *edit2_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QListWidget *list_ = nullptr;
    QCheckBox *checkBox1_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label7_ = nullptr;
    QLabel *label29_ = nullptr;
    bool aboutAllowed_ = false;
    int number_ = 0;
    int streak_ = 0;                   // events left in a run of right answers
    std::array<int, 4> highest_{};     // highest position each bar reached
    QMap<QString, int> rightAnswers_;  // by exercise
    std::deque<QString> history_;
    QString failure_;
};

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

public:
    // QtTest ends a test function after five minutes; a long session needs
    // more, about 20 ms an event at most.
    static void initMain() {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
            qputenv("QTEST_FUNCTION_TIMEOUT",
                    QByteArray::number(std::max(300000LL, 20LL * EventsFromEnvironment() + 60000)));
        }
    }

private slots:
    void randomSession() {
        const quint64 seed = SeedFromEnvironment();
        const int events = EventsFromEnvironment();
        qInfo("soak: seed %llu, %d events; replay with SOAK_SEED=%llu SOAK_EVENTS=%d", seed, events,
              seed, events);
        Session session(seed);
        QVERIFY(session.Ready());
        if (!session.AboutAllowed())
            qInfo("soak: browser plugin present, the about tab is left out");
        for (int i = 0; i < events; ++i) {
            session.Step(i);
            if ((i + 1) % 100000 == 0) qInfo("soak: %d events done", i + 1);
            if (!session.Failure().isEmpty()) {
                qInfo("soak: the last events:\n%s", qPrintable(session.History()));
                QFAIL(qPrintable(QStringLiteral("seed %1, event %2: %3")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(session.Failure())));
            }
        }
        session.Exit();
        QVERIFY2(session.Failure().isEmpty(), qPrintable(session.Failure()));
        qInfo("soak: %d events, %d messages answered; %s", events, session.MessageCount(),
              qPrintable(session.Reach()));
    }
};

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
