// The soak's session: the real window with a seeded random source, the
// helpers its events share, and the invariants checked after each event.
#pragma once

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
#include <iterator>
#include <random>

#include "about/webbrowser.h"
#include "app/form1.h"
#include "exercises/sectortables.h"
#include "exercises/sports.h"
#include "logic/eulermodel.h"
#include "logic/karnaughmodel.h"
#include "logic/random.h"
#include "logic/regions.h"
#include "logic/sectormodel.h"
#include "logic/sportsmodel.h"
#include "logic/statementmodel.h"
#include "logic/trainingmodel.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "testsupport.h"

namespace soak {

// Used when SOAK_EVENTS is unset, not a number or negative.
constexpr int DefaultEvents = 20000;

// Menu entries and home buttons, "Выход" (Action16) aside.
constexpr int MenuActions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 21};
// The commands of the exercise tabs and the start-up action: fired here also
// while their tab is hidden.
constexpr int TabActions[] = {12, 13, 14, 15, 17, 18, 20};

// The anchors make the whole caption match, so a number outside its series fails: Euler №26
// passes, while №27 and №0 do not.
inline const QRegularExpression CaptionPattern(QStringLiteral(
    "^(МО Квазорск|Круги Эйлера, задание №([1-9]|1[0-9]|2[0-6])|"
    "Высказывания, задание №([1-9]|1[0-9]|20)|Карты Карно, задание №([1-9]|1[0-2]))$"));

// Characters a pupil's keyboard or input method may give: digits, blanks,
// Latin and Cyrillic letters, and some that no answer holds (Greek, CJK, an
// emoji, a combining accent, Arabic, a zero-width space, a no-break space).
inline const std::vector<char32_t> CharacterPool = {
    U'0', U'1', U'2', U'7',  U'9',  U' ', U'X',      U'x', U'Y', U'-',      U'+',      U'.',
    U'?', U'=', U'|', U'&',  U'(',  U')', U'Х',      U'х', U'н', U'е',      U'Ё',      U'я',
    U'Ж', U'λ', U'Ω', U'中', U'文', U'😀', U'\u0301', U'ا', U'١', U'\u200B', U'\u00A0', U'߀',
};

// An unset or unparsable SOAK_SEED leaves ok false and a random seed is drawn; a given 0 counts as
// a seed. Two 32-bit draws fill the high and low halves: 1 and 5 give 4294967301.
inline quint64 SeedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("SOAK_SEED").toULongLong(&ok);
    if (ok) return seed;
    return std::random_device{}() * 0x100000000ull + std::random_device{}();
}

// Zero is a valid count and is returned as it is; -5 or a word falls back to DefaultEvents.
inline int EventsFromEnvironment() {
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("SOAK_EVENTS", &ok);
    return ok && events >= 0 ? events : DefaultEvents;
}

// Both cases of a Latin letter give the same key, as U'x' and U'X' give Key_X, and U'7' gives
// Key_0 + 7. Cyrillic, signs and non-ASCII digits such as U'١' have no key here and give
// Key_unknown.
inline Qt::Key KeyOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return Qt::Key(Qt::Key_0 + int(c - U'0'));
    if (c >= U'A' && c <= U'Z') return Qt::Key(Qt::Key_A + int(c - U'A'));
    if (c >= U'a' && c <= U'z') return Qt::Key(Qt::Key_A + int(c - U'a'));
    if (c == U' ') return Qt::Key_Space;
    return Qt::Key_unknown;
}

// What the exercise that posed last expects, as another exercise's answer
// typed where it does not belong: the diagram or grid of an Euler series,
// Karnaugh or sector task, and the member counts of a sports or sector task.
struct LastPosed {
    QString expected;
    RegionCountArray counts{};
};

// One session: the real window with a seeded random source, driven by a second
// generator from the same seed.
class SessionBase {
public:
    // Both generators follow from the one seed; the XOR gives the driver a different starting
    // value from the program's. Widgets that are not found are kept as null pointers, so Ready
    // must be asked before the session is driven or checked.
    explicit SessionBase(quint64 seed)
        : programRandom_(seed),
          drive_(seed ^ 0x9E3779B97F4A7C15ull),
          // Nothing listens there: the about tab's request fails at once.
          form_(&programRandom_, QStringLiteral("http://127.0.0.1:9")) {
        pages_ = form_.Pages();
        // PaintBoxN lands at index N - 1, and a missing one still takes its place, so later
        // indexes do not shift. Broken turns the index back into the name with i + 1.
        for (int n = 1; n <= 9; ++n) surfaces_.push_back(Find<TPaintBox>("PaintBox%1", n));
        for (int n = 1; n <= 4; ++n) bars_.push_back(Find<QProgressBar>("ProgressBar%1", n));
        // The sizes the window gives its surfaces, and the ranges of the models
        // the bars show: neither may change in a session.
        for (const TPaintBox *surface : std::as_const(surfaces_)) {
            surfaceSizes_ << (surface ? surface->size() : QSize());
        }
        // The order must be that of ProgressBar1 to ProgressBar4, because Broken compares bars_[i]
        // with barRanges_[i].
        const TExerciseModel *series[] = {&form_.EulerModel(), &form_.StatementModel(),
                                          &form_.SportsModel(), &form_.KarnaughModel()};
        for (const TExerciseModel *model : series) {
            barRanges_ << std::pair{model->MinimumLevel(), model->MaximumLevel()};
        }
        // Only names made of one of these words and digits match, so "Button12" is taken, while
        // unnamed buttons that Qt puts inside its own widgets are left out.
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
        // One matching entry in any of the folders is enough to rule the about tab out.
        for (const QString &folder : TWebBrowser::PluginFolders()) {
            if (!QDir(folder).entryList({QStringLiteral("*trainer_browser*")}).isEmpty()) {
                aboutAllowed_ = false;
            }
        }
        // Tasks posed while the window was being constructed came before these connections, so
        // lastPosed_ does not hold them.
        FollowPoses();
        form_.show();
    }

    // Broken, Log and the tab helpers use these pointers without testing them, so they may run
    // only when this is true. Of the numbered buttons only the total is checked; Button looks each
    // one up when it is needed.
    bool Ready() const {
        return pages_ && surfaces_.size() == 9 && !surfaces_.contains(nullptr) &&
               !bars_.contains(nullptr) && edit1_ && edit2_ && grid_ && list_ && checkBox1_ &&
               label2_ && label7_ && label29_ && buttons_.size() > 40;
    }
    bool AboutAllowed() const { return aboutAllowed_; }

    // How far the session got: the bars' highest positions and the right answers given.
    QString Reach() const {
        QStringList answers;
        // QMap iterates in key order, so the exercises come out sorted by name whatever order they
        // were answered in.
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
        // Lets events still queued by the action run before the window's visibility is tested.
        // After this, Broken would report the closed window as a failure.
        QCoreApplication::processEvents();
        Expect(!form_.isVisible(), QStringLiteral("the window is still open after Выход"));
    }

    QString Failure() const { return failure_; }
    int MessageCount() const { return int(answerer_.texts.size()); }
    // Oldest event first, and no more than the 40 lines that Log keeps.
    QString History() const {
        QStringList lines;
        for (const QString &line : history_) lines << line;
        return lines.join(QLatin1Char('\n'));
    }

protected:
    // Puts n in place of %1 and searches all descendants by type and name: "Button%1" with 5 finds
    // a child named Button5. The result is null if the name is absent or belongs to another type.
    template <typename T>
    T *Find(const char *pattern, int n) const {
        return form_.findChild<T *>(QString::fromLatin1(pattern).arg(n));
    }
    template <typename T>
    T *Find(const char *name) const {
        return form_.findChild<T *>(QLatin1String(name));
    }
    QAction *Action(int n) const { return Find<QAction>("Action%1", n); }
    // Tab numbers start at 1 and page indexes at 0, so tab 3 is page 2; Shows converts the same
    // way.
    QWidget *Tab(int n) const { return pages_->widget(n - 1); }
    bool Shows(int tab) const { return pages_->currentIndex() == tab - 1; }
    QPushButton *Button(int n) const {
        // A reference into the cache, so the assignment below stores what was found. A null result
        // is not final: the next call searches again.
        QPushButton *&button = pushButtons_[n];
        if (!button) button = Find<QPushButton>("Button%1", n);
        return button;
    }

    // Both bounds are inclusive, so n = 4 gives 0 to 3, and n must be at least 1. Each call draws
    // from drive_, so an added or dropped call changes the events that follow for the same seed.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(drive_); }
    // 30 holds for the draws 0 to 29; 0 never holds and 100 always does.
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty, since Below needs at least 1.
    template <typename T>
    T PickOf(const QList<T> &items) {
        return items[Below(int(items.size()))];
    }

    void Log(const QString &what) {
        // The page name and the text go into one arg call, so a percent sign with digits inside
        // them is not taken for a placeholder.
        history_.push_back(QStringLiteral("#%1 [%2] %3")
                               .arg(number_)
                               .arg(pages_->currentWidget()->objectName(), what));
        if (history_.size() > 40) history_.pop_front();
    }

    // Keeps the first failure only, as later ones may just follow from it. Nothing is thrown: the
    // caller runs on, and the result is read through Failure.
    void Expect(bool condition, const QString &what) {
        if (!condition && failure_.isEmpty()) failure_ = what;
    }

    // QTest takes a null point to mean the widget's centre, so (0, 0) does not click the corner.
    void ClickAt(TPaintBox *surface, QPoint at, Qt::MouseButton button) {
        QTest::mouseClick(surface, button, Qt::NoModifier, at);
    }

    // The caller takes MessageCount before an event and passes it here, so only the boxes that the
    // event raised are judged. Either verdict on an answer is accepted.
    void CheckMessages(int before) {
        for (int i = before; i < MessageCount(); ++i) {
            const QString &text = answerer_.texts[i];
            Expect(text == QStringLiteral("Верно") || text == QStringLiteral("Ответ другой"),
                   QStringLiteral("unexpected message: %1").arg(text));
        }
    }

    // Each exercise overwrites only the part it has: Euler and Karnaugh the text, sports the
    // counts, sectors both. The text of an Euler task therefore stays after a sports task is
    // posed. With form_ as context, the connections end with the window.
    void FollowPoses() {
        const TEulerModel &euler = form_.EulerModel();
        QObject::connect(&euler, &TExerciseModel::TaskPosed, &form_, [this, &euler] {
            // A task posed again at the series' end has no answer of its own.
            if (euler.PosedAnew()) lastPosed_.expected = euler.Task().expected;
        });
        const TKarnaughModel &karnaugh = form_.KarnaughModel();
        // A task may hold several expected answers; the first stands for them.
        QObject::connect(&karnaugh, &TExerciseModel::TaskPosed, &form_,
                         [this, &karnaugh] { lastPosed_.expected = karnaugh.Task().expected[0]; });
        const TSectorModel &sectors = form_.SectorModel();
        QObject::connect(&sectors, &TExerciseModel::TaskPosed, &form_, [this, &sectors] {
            lastPosed_.expected = sectors.ExpectedNumber();
            lastPosed_.counts = sectors.Counts();
        });
        const TSportsModel &sports = form_.SportsModel();
        QObject::connect(&sports, &TExerciseModel::TaskPosed, &form_,
                         [this, &sports] { lastPosed_.counts = sports.Task().counts; });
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
        // Past this line exactly one tab is visible, so shown is its index and not just the last
        // one found.
        if (visible != 1) return QStringLiteral("%1 tabs visible").arg(visible);
        if (pages_->currentIndex() != shown) {
            return QStringLiteral("the visible tab %1 is not the active one").arg(shown + 1);
        }
        for (int i = 0; i < 4; ++i) {
            const QProgressBar *bar = bars_[i];
            const auto [minimum, maximum] = barRanges_[i];
            // The range must still be the one recorded from the model at the start, and the
            // position must lie within it, ends included.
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
            // The widget and the image it draws from are compared separately, as either could
            // change size without the other.
            if (surface->size() != surfaceSizes_[i] ||
                surface->Image().size() != surfaceSizes_[i]) {
                return QStringLiteral("PaintBox%1 is %2x%3, its image %4x%5")
                    .arg(i + 1)
                    .arg(surface->width())
                    .arg(surface->height())
                    .arg(surface->Image().width())
                    .arg(surface->Image().height());
            }
        }
        auto enabled = [this](int n) { return Button(n)->isEnabled(); };
        // Exactly one of these two must be enabled. For the pairs below, both may be enabled but
        // not neither.
        if (enabled(5) == enabled(10)) return QStringLiteral("Button5 and Button10 alike");
        if (!enabled(3) && !enabled(4)) return QStringLiteral("Button3 and Button4 both off");
        if (!enabled(19) && !enabled(20)) return QStringLiteral("Button19 and Button20 both off");
        if (checkBox1_->text() !=
            (checkBox1_->isChecked() ? QStringLiteral("истина") : QStringLiteral("ложь"))) {
            return QStringLiteral("CheckBox1 reads %1").arg(checkBox1_->text());
        }
        const TSectorModel &sectors = form_.SectorModel();
        const int t = sectors.CurrentTask();
        // -1 stands for no task. The range has to be checked before t - 1 indexes SectorTasks:
        // task 7 reads entry 6, while 0 would wrap round to a huge index.
        if (t != -1 && (t < 1 || t > 7)) return QStringLiteral("CurrentTask %1").arg(t);
        if (t != -1 && grid_->rowCount() != SectorTasks[size_t(t - 1)].QuestionCount +
                                                TSectorTables::FixedRowCount) {
            return QStringLiteral("task %1 shows %2 rows").arg(t).arg(grid_->rowCount());
        }
        // No task is allowed while another tab is shown, but not on the sector table's own tab.
        if (Shows(3) && t == -1) return QStringLiteral("the sector table shows no task");
        // Checked whatever tab is shown, and even with no task.
        if (sectors.SelectedRow() < 1 || sectors.SelectedRow() > 10) {
            return QStringLiteral("SelectedRow %1").arg(sectors.SelectedRow());
        }
        return {};
    }

    // Declaration order matters: form_ takes a pointer to this generator, so the generator must be
    // built before the window and destroyed after it. The same order keeps lastPosed_, which the
    // window's signals write to, alive as long as the window.
    ClockRandom programRandom_;
    LastPosed lastPosed_;
    std::mt19937_64 drive_;
    MessageBoxAnswerer answerer_;
    TForm1 form_;
    TPageControl *pages_ = nullptr;
    QList<TPaintBox *> surfaces_;
    QList<QProgressBar *> bars_;
    QList<QSize> surfaceSizes_;
    QList<std::pair<int, int>> barRanges_;
    QList<QAbstractButton *> buttons_;
    // Mutable because Broken is const and reaches the buttons through Button, which fills this
    // cache.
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

}  // namespace soak
