// The events of a soak session: what a pupil may do in the window at random.
#pragma once

#include <functional>

#include "window.h"

namespace soak {

// Turns random draws into the input a window would get from mouse, keyboard and input method, and
// steers the diagrams to a wanted answer. An event method first looks for something visible to act
// on and returns false, with nothing sent, when there is none, so that the caller can draw another
// event. Otherwise it logs its choice and then sends the events. The texts come from RandomText
// and reach a widget through SendText or ReplaceText. The widgets, the random draws and the log
// belong to the base class. Colour and its two wrappers work in a closed loop instead, reading the
// diagram again before each click.
class SessionEvents : public SessionBase {
public:
    using SessionBase::SessionBase;

protected:
    // --- what can be typed -------------------------------------------------

    QString RandomCharacters(int length) {
        QString text;
        for (int i = 0; i < length; ++i) {
            // Below(n) serves as an index here and further down, so its results must stay within 0
            // to n - 1. The length counts code points, and a character that needs a surrogate pair
            // makes the QString longer than the length asked for.
            const char32_t c = CharacterPool[size_t(Below(int(CharacterPool.size())))];
            text += QString::fromUcs4(&c, 1);
        }
        return text;
    }

    QString RandomText(bool cell) {
        // Half of the texts for a cell are a plain 0 or 1. The other half fall through to the ten
        // cases, whose default gives the same digits once more, so about 55 in 100 cell texts are
        // a single valid digit.
        if (cell && Chance(50)) return QString::number(Below(2));
        static const QStringList odd = {
            QStringLiteral("01"),  QStringLiteral("10"),        QStringLiteral(" 1"),
            QStringLiteral("1 "),  QStringLiteral("-1"),        QStringLiteral("+1"),
            QStringLiteral("1.0"), QStringLiteral("истина"),    QStringLiteral("ложь"),
            QStringLiteral("Х"),   QStringLiteral("Новый год"), QStringLiteral("ЗАДАНИЕ"),
        };
        switch (Below(10)) {
            case 0:
                // An empty text matters to TypeIntoCell, which then has no first character to open
                // an editor with and must open it by F2 or a double-click.
                return {};
            case 1:
                return QString(1 + Below(4), QLatin1Char(' '));
            case 2:  // leading zeros
                return QString(1 + Below(3), QLatin1Char('0')) + QString::number(Below(400));
            case 3:
                return QString::number(Below(1000));
            case 4:  // very long
                // Between 200 and 3199 characters, far over the limit of 40 in SendText, so these
                // texts arrive as one input method commit rather than as key presses.
                return RandomCharacters(200 + Below(3000));
            case 5:
                return RandomCharacters(1 + Below(20));
            case 6:
                return PickOf(odd);
            case 7:  // what another exercise expects
                return lastPosed_.expected;
            case 8:
                // A number made from the counts of the last posed task, but for an operand drawn
                // at random: it looks like an answer and is right only by chance.
                return SumRegionCounts(EulerMasks[size_t(Below(EulerOperandCount))],
                                       lastPosed_.counts);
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
        // The text is walked by code points, so a character outside the basic plane goes out as
        // one key press carrying both halves of its surrogate pair, not as two broken presses.
        for (char32_t c : text.toUcs4()) {
            const QString unit = QString::fromUcs4(&c, 1);
            QKeyEvent press(QEvent::KeyPress, KeyOf(c), Qt::NoModifier, unit);
            QCoreApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, KeyOf(c), Qt::NoModifier, unit);
            QCoreApplication::sendEvent(target, &release);
        }
    }

    // Clears the field with Ctrl+A and Backspace rather than setText, so that the edit passes
    // through the key handling and signals of real typing. With an empty text the field is simply
    // left empty.
    void ReplaceText(QLineEdit *edit, const QString &text) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        SendText(edit, text);
    }

    // --- events ------------------------------------------------------------

    bool TriggerMenuAction() {
        int n = MenuActions[Below(int(std::size(MenuActions)))];
        // Action 7 is held back unless aboutAllowed_ is set. Returning false before the log line
        // leaves no trace of the draw, and the caller picks another event.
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

    // Built afresh for each click, because an earlier event may have hidden or disabled a button
    // since the last one.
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
        // A box 20 pixels high is hit at (6, 10), near its left edge, where the indicator is; the
        // middle of a wide check box could fall past its label.
        QPoint at = box ? QPoint(6, button->height() / 2) : button->rect().center();
        // This replaces the aimed point, so on a check box or radio button the click may miss and
        // change nothing.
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
        // The count has to be taken before the click, since CheckMessages needs it to tell the
        // messages of this click from the earlier ones.
        const int before = MessageCount();
        Click(button, anywhere);
        CheckMessages(before);
        return true;
    }

    Qt::MouseButton AnyMouseButton() {
        // The left button is listed twice, which gives it half of the draws and the right and
        // middle buttons a quarter each.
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
        // Sides 0 and 1 are left and right, where the free coordinate is a y; sides 2 and 3 are
        // top and bottom, where it is an x. The distance is 1 to 6 pixels: on a surface 200 wide,
        // x runs from -6 to -1 on the left and from 200 to 205 on the right, 200 being the first
        // column outside.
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
        // A press that is to be released outside must start inside, so only plain clicks take the
        // one chance in ten of a point beyond the edge.
        const QPoint press = SurfacePoint(surface, releaseOutside || Chance(90));
        const QPoint onTab = surface->mapTo(tab, press);
        // Another widget may lie over the surface, or the point may be beside it, so the tab is
        // asked which child is there. Null means bare tab, and the tab itself then takes the
        // click. childAt wants tab coordinates and the event wants those of the target, hence the
        // two mappings.
        QWidget *target = tab->childAt(onTab);
        if (!target) target = tab;
        const QPoint at = target->mapFrom(tab, onTab);
        const Qt::MouseButton button = AnyMouseButton();
        if (releaseOutside) {
            // The release goes to the widget that took the press, as Qt's mouse grab would send
            // it, so its point is given in that widget's coordinates and may be negative or past
            // its size.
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
        // The full length is logged but only the first 24 characters, which keeps a text of
        // thousands from flooding the log.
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
        // visualRect answers in viewport coordinates, so clicks at this rectangle must be sent to
        // grid_->viewport() and not to the grid itself.
        return grid_->visualRect(grid_->model()->index(row, column));
    }

    // Makes one draw and does not search on: a hidden column or a cell without a valid rectangle
    // gives false. Row and column may have been overwritten by then, so use them only after true.
    bool PickCell(int &row, int &column) {
        if (!grid_->isVisible() || grid_->rowCount() == 0) return false;
        row = Below(grid_->rowCount());
        column = Below(grid_->columnCount());
        return !grid_->isColumnHidden(column) && CellRect(row, column).isValid();
    }

    QLineEdit *OpenEditor() const {
        for (auto *editor : grid_->viewport()->findChildren<QLineEdit *>()) {
            // A closed editor is hidden at once but deleted later, so it can still be found among
            // the viewport's children; taking it would send the keys to a dead edit.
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
        // Draws 0 to 6 end with Return, 7 with Escape, and 8 and 9 leave the editor open.
        const int ending = Below(10);
        Log(QStringLiteral("cell %1,%2 type %3 characters: %4 (%5)")
                .arg(row)
                .arg(column)
                .arg(text.size())
                .arg(text.left(24), ending < 7   ? QStringLiteral("Return")
                                    : ending < 8 ? QStringLiteral("Escape")
                                                 : QStringLiteral("left open")));
        // The click makes the cell current; F2 and the first typed character go to the grid, which
        // opens the editor of its current cell.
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
            // The first character goes to the grid, which opens the editor and passes the key on
            // to it. The rest must go to the editor, so it has to be looked up between the two
            // sends.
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
        // Qt's standard delegates commit on Return through a queued call, so the events run here
        // for the cell to take its text before the next step.
        QCoreApplication::processEvents();
        return true;
    }

    bool UseTaskList() {
        if (!list_->isVisible()) return false;
        const int item = Below(list_->count());
        const QPoint onItem = list_->visualItemRect(list_->item(item)).center();
        // This point is 10 pixels above the bottom of the viewport and is below the items only
        // while they leave that strip free.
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
        // Each round clicks the first region that differs: if reading and target part at index 2,
        // point(2) is clicked and the picture read again. Twice the target's length bounds the
        // rounds, 16 for eight sectors and 32 for sixteen cells, so a picture that never fits
        // cannot hang the run. The inner search has no bound of its own and relies on both strings
        // having the same length.
        for (int attempt = 0; attempt < 2 * target.size(); ++attempt) {
            const RegionString now = read(*surface);
            if (now == target) return true;
            int k = 0;
            while (now[k] == target[k]) ++k;
            ClickAt(surface, point(k), AnyMouseButton());
        }
        // The last round ends with a click, so its result still has to be read.
        return read(*surface) == target;
    }
    bool ColourEuler(TPaintBox *surface, const RegionString &target) {
        return Colour(surface, target, ReadEulerSectors,
                      [](int k) { return SectorPoints[size_t(k)]; });
    }
    bool ColourKarnaugh(TPaintBox *surface, const RegionString &target) {
        return Colour(surface, target, ReadKarnaughCells, KarnaughPoint);
    }
};

}  // namespace soak
