// The surfaces from the keyboard: named regions, keys that move and toggle,
// and the focus marker. A key must do what a click at the region's point
// does, and nothing a mouse user sees may change.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "exercises/controls.h"
#include "surface/euler.h"
#include "surface/karnaugh.h"
#include "surface/paintbox.h"
#include "surfacesupport.h"

namespace {
// Every kind of diagram, with a row name.
const std::pair<const char *, Diagram> NamedDiagrams[3] = {{"three circles", Diagram::ThreeCircles},
                                                           {"two circles", Diagram::TwoCircles},
                                                           {"Karnaugh grid", Diagram::Karnaugh}};

// Shown, in an active window, with the keyboard's focus as Tab gives it.
bool FocusByTab(TPaintBox &surface) {
    surface.show();
    surface.activateWindow();
    // False comes back when the window does not become active in time, so callers wrap the call in
    // QVERIFY: without focus a marker test would compare two unmarked pictures.
    if (!QTest::qWaitForWindowActive(&surface)) return false;
    // An active window of its own gives it the focus already.
    surface.clearFocus();
    QTest::keyClick(&surface, Qt::Key_Shift);  // the keyboard moved last, as for Tab
    surface.setFocus(Qt::TabFocusReason);
    return surface.hasFocus();
}

// What the user sees, marker included, whereas Image() gives the picture alone. QImage equality
// also compares the pixel format, so the grab is brought to one fixed format before it is compared
// with Image().
QImage Screen(TPaintBox &surface) {
    return surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The match is exact, so a shade merely close to one of these four counts as foreign to the
// diagrams. focusMarker relies on this to tell marker pixels from the picture.
bool IsDiagramColour(QRgb c) {
    return c == Colors::Black || c == Colors::SelectionGreen || c == Colors::MarkingRed ||
           c == Colors::ButtonFace;
}

// A picture with every colour the diagrams use: some regions coloured, some
// marked wrong.
void ColourAndMark(TPaintBox &surface, Diagram diagram) {
    const int count = int(surface.Regions().size());
    // Toggles the even regions only, so coloured and uncoloured regions stand side by side: 0 and
    // 2 of four, or 0, 2, 4 and 6 of eight.
    for (int i = 0; i < count; i += 2) surface.ToggleRegion(i);
    const RegionString actual = Reading(surface, diagram);
    RegionString expected = actual;
    // Flips positions 0, 3, 6 and so on, so the expected string differs from the real reading in
    // both directions. With two circles, regions 0 and 2 read 10110100, and the flipped string is
    // 00100110: two positions coloured wrongly, one left out.
    for (int k = 0; k < expected.size(); k += 3) {
        expected[k] = expected[k] == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    }
    MarkDiagram(surface, diagram, expected);
}

// QFETCH looks a column up by the name of its variable, so test functions that use this column
// must call theirs "diagram".
void AddDiagramColumn() { QTest::addColumn<Diagram>("diagram"); }
}  // namespace

// The tests share no state: each one builds its own surface, so they can run alone or in any
// order. Qt Test calls a slot once per row of the slot with the same name plus "_data".
class SurfaceKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void regions_data() {
        AddDiagramColumn();
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("readings");  // the reading after toggling each region alone, joined by "|"
        // With three circles a region's index is also its position in the reading: toggling region
        // 4, the centre, sets the fifth character and no other.
        QTest::newRow("three circles") << Diagram::ThreeCircles
            << QStringList{"внутри X, вне Y и Z", "внутри X и Y, вне Z", "внутри Y, вне X и Z",
                           "внутри X и Z, вне Y", "внутри X, Y и Z", "внутри Y и Z, вне X",
                           "внутри Z, вне X и Y", "вне X, Y и Z"}
            << "10000000|01000000|00100000|00010000|00001000|00000100|00000010|00000001";
        // Two circles still read as eight positions. Z is not drawn, so a region stands for two
        // positions that differ only in Z: "inside X, outside Y" sets 0 and 3, which the three
        // circles name as X without Z and X with Z.
        QTest::newRow("two circles") << Diagram::TwoCircles
            << QStringList{"внутри X, вне Y", "внутри X и Y", "внутри Y, вне X", "вне X и Y"}
            << "10010000|01001000|00100100|00000011";
        QStringList cells, readings;
        // Gray code order: neighbouring entries differ in one digit, as a Karnaugh map needs.
        // Sorting them numerically would give the cells the wrong names.
        const char *values[4] = {"00", "01", "11", "10"};
        for (int k = 0; k < 16; ++k) {
            // Cells are numbered row by row: k / 4 picks X and Y, k % 4 picks Z and W. For k = 6
            // the row is "01" and the column "11", so X = 0, Y = 1, Z = 1, W = 1.
            const QString row = QString::fromLatin1(values[k / 4]);
            const QString column = QString::fromLatin1(values[k % 4]);
            cells << QStringLiteral("X = %1, Y = %2, Z = %3, W = %4")
                         .arg(row[0]).arg(row[1]).arg(column[0]).arg(column[1]);
            QString reading(16, QLatin1Char('0'));
            reading[k] = QLatin1Char('1');
            readings << reading;
        }
        QTest::newRow("Karnaugh grid") << Diagram::Karnaugh << cells << readings.join(QLatin1Char('|'));
    }
    // clang-format on

    // Each region is named in the tasks' words, and toggling it colours exactly
    // the positions of the region string that the name says.
    void regions() {
        QFETCH(Diagram, diagram);
        QFETCH(QStringList, names);
        QFETCH(QString, readings);
        auto surface = MakeDiagram(diagram);
        const QList<SurfaceRegion> regions = surface->Regions();
        // A failed QCOMPARE returns from the test, so a differing count stops here before the loop
        // can index past the end of names.
        QCOMPARE(regions.size(), names.size());
        const QStringList expected = readings.split(QLatin1Char('|'));
        const QString blank = Reading(*surface, diagram);
        for (int i = 0; i < int(regions.size()); ++i) {
            QCOMPARE(regions[i].name, names[i]);
            surface->ToggleRegion(i);
            QCOMPARE(Reading(*surface, diagram), expected[i]);
            QVERIFY(surface->RegionChecked(i));
            // The second toggle has to undo the first completely. Otherwise the next region would
            // start from a coloured picture, and its expected reading, made for one region alone,
            // would not fit.
            surface->ToggleRegion(i);
            QCOMPARE(Reading(*surface, diagram), blank);
        }
    }

    void noRegionsBeforeADiagram() {
        TPaintBox surface(nullptr, QStringLiteral("PaintBox"), QRect(0, 0, 100, 80));
        QCOMPARE(surface.Regions().size(), 0);
        // With no regions there is nothing to be current, which is reported as -1 and not as index
        // 0.
        QCOMPARE(surface.CurrentRegion(), -1);
        const QImage before = surface.Image();
        QSignalSpy spy(&surface, &TPaintBox::MouseUp);
        // Two keys that move and two that toggle: with no current region neither kind may paint or
        // emit MouseUp.
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return}) {
            QTest::keyClick(&surface, key);
        }
        QCOMPARE(surface.Image(), before);
        QCOMPARE(spy.size(), 0);
    }

    void surfacesAreTabStopsOnly() {
        auto surface = MakeDiagram(Diagram::ThreeCircles);
        // Compared for equality, so a policy that also took focus on a click or from the wheel
        // would fail.
        QCOMPARE(surface->focusPolicy(), Qt::TabFocus);
    }

    void rightAndLeftVisitEveryRegionAndWrap_data() {
        AddDiagramColumn();
        QTest::newRow("three circles") << Diagram::ThreeCircles;
        QTest::newRow("two circles") << Diagram::TwoCircles;
        QTest::newRow("Karnaugh grid") << Diagram::Karnaugh;
    }

    void rightAndLeftVisitEveryRegionAndWrap() {
        QFETCH(Diagram, diagram);
        auto surface = MakeDiagram(diagram);
        const int count = int(surface->Regions().size());
        QCOMPARE(surface->CurrentRegion(), 0);
        for (int press = 1; press <= count; ++press) {
            QTest::keyClick(surface.get(), Qt::Key_Right);
            // With eight regions, presses 1 to 7 land on 1 to 7 and the eighth returns to 0. The
            // second loop depends on that, since it counts back from region 0.
            QCOMPARE(surface->CurrentRegion(), press % count);
        }
        for (int press = 1; press <= count; ++press) {
            QTest::keyClick(surface.get(), Qt::Key_Left);
            // Going back from 0, the first of eight presses gives (8 - 1) % 8 = 7, and the last
            // gives 0 % 8 = 0.
            QCOMPARE(surface->CurrentRegion(), (count - press) % count);
        }
    }

    // clang-format off
    void otherKeysMove_data() {
        AddDiagramColumn();
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("to");
        // The grid: Up and Down keep the column and stop at the edge.
        QTest::newRow("grid, up") << Diagram::Karnaugh << 5 << Qt::Key_Up << 1;
        // A row holds four cells, so Down adds 4 and Up subtracts 4: from 5 to 9, or from 5 to 1.
        QTest::newRow("grid, down") << Diagram::Karnaugh << 5 << Qt::Key_Down << 9;
        QTest::newRow("grid, up from the last row") << Diagram::Karnaugh << 15 << Qt::Key_Up << 11;
        // Subtracting 4 from 2 would leave the grid, so the current cell stays where it is; Up and
        // Down do not wrap as Right and Left do.
        QTest::newRow("grid, up at the top") << Diagram::Karnaugh << 2 << Qt::Key_Up << 2;
        QTest::newRow("grid, down at the bottom") << Diagram::Karnaugh << 12 << Qt::Key_Down << 12;
        // Right follows the numbering and not the row: cell 7 ends the second row, and 8 begins
        // the third.
        QTest::newRow("grid, right at a row's end") << Diagram::Karnaugh << 7 << Qt::Key_Right << 8;
        QTest::newRow("grid, home") << Diagram::Karnaugh << 9 << Qt::Key_Home << 0;
        QTest::newRow("grid, end") << Diagram::Karnaugh << 9 << Qt::Key_End << 15;
        // Three circles: the nearest sector above or below.
        QTest::newRow("centre, up") << Diagram::ThreeCircles << 4 << Qt::Key_Up << 1;
        QTest::newRow("centre, down") << Diagram::ThreeCircles << 4 << Qt::Key_Down << 6;
        QTest::newRow("X only, down") << Diagram::ThreeCircles << 0 << Qt::Key_Down << 3;
        QTest::newRow("X and Z, down") << Diagram::ThreeCircles << 3 << Qt::Key_Down << 6;
        QTest::newRow("Y only, down") << Diagram::ThreeCircles << 2 << Qt::Key_Down << 5;
        QTest::newRow("Z only, up") << Diagram::ThreeCircles << 6 << Qt::Key_Up << 4;
        // No region lies below this one, so the key changes nothing. Unlike Right from the last
        // region, it does not wrap.
        QTest::newRow("Z only, down") << Diagram::ThreeCircles << 6 << Qt::Key_Down << 6;
        // The outside counts as lying above the circles, so Down enters them at region 0; the next
        // row checks the way back.
        QTest::newRow("outside, down") << Diagram::ThreeCircles << 7 << Qt::Key_Down << 0;
        QTest::newRow("X only, up") << Diagram::ThreeCircles << 0 << Qt::Key_Up << 7;
        // Two circles: the outside lies above the circles' left edge.
        QTest::newRow("two, outside, down") << Diagram::TwoCircles << 3 << Qt::Key_Down << 0;
        QTest::newRow("two, X only, up") << Diagram::TwoCircles << 0 << Qt::Key_Up << 3;
        QTest::newRow("two, lens, down") << Diagram::TwoCircles << 1 << Qt::Key_Down << 2;
        QTest::newRow("two, end") << Diagram::TwoCircles << 0 << Qt::Key_End << 3;
    }
    // clang-format on

    void otherKeysMove() {
        QFETCH(Diagram, diagram);
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        QFETCH(int, to);
        auto surface = MakeDiagram(diagram);
        surface->SetCurrentRegion(from);
        QCOMPARE(surface->CurrentRegion(), from);
        // Taken after SetCurrentRegion, so the last comparison covers the key press alone: moving
        // must leave the stored picture untouched.
        const QImage before = surface->Image();
        QTest::keyClick(surface.get(), key);
        QCOMPARE(surface->CurrentRegion(), to);
        QCOMPARE(surface->Image(), before);
    }

    void toggleKeyEqualsClick_data() {
        AddDiagramColumn();
        QTest::addColumn<int>("region");
        QTest::addColumn<Qt::Key>("key");
        const Qt::Key keys[3] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
        for (const auto &[name, diagram] : NamedDiagrams) {
            const int count = int(MakeDiagram(diagram)->Regions().size());
            for (int r = 0; r < count; ++r) {
                // The three keys take turns over the regions, which covers them all without
                // tripling the rows: four regions get Space, Return, Enter and Space again.
                const Qt::Key key = keys[r % 3];
                QTest::addRow("%s, region %d, %s", name, r,
                              key == Qt::Key_Space    ? "Space"
                              : key == Qt::Key_Return ? "Return"
                                                      : "Enter")
                    << diagram << r << key;
            }
        }
    }

    // The key goes through the shared toggle and MouseUp exactly as a click
    // at the region's point: same pixels, same signal, same arguments.
    void toggleKeyEqualsClick() {
        QFETCH(Diagram, diagram);
        QFETCH(int, region);
        QFETCH(Qt::Key, key);
        auto byKey = MakeDiagram(diagram), byClick = MakeDiagram(diagram);
        ColourAndMark(*byKey, diagram);
        ColourAndMark(*byClick, diagram);
        const QImage before = byKey->Image();
        // Both surfaces must start out equal, or the comparison after the key and the click would
        // say nothing about the two inputs.
        QCOMPARE(byClick->Image(), before);
        const QPoint point = byKey->Regions()[region].point;
        QList<QRgb> seenOnSignal;
        // The lambda runs while MouseUp is being emitted, so it records the pixel a listener sees
        // at that moment. Were the signal sent before the toggle, this would be the old colour,
        // and the check against the final picture would fail.
        connect(byKey.get(), &TPaintBox::MouseUp, this,
                [&](int x, int y) { seenOnSignal << byKey->Pixel(x, y); });
        QSignalSpy keySpy(byKey.get(), &TPaintBox::MouseUp);
        QSignalSpy clickSpy(byClick.get(), &TPaintBox::MouseUp);

        byKey->SetCurrentRegion(region);
        QTest::keyClick(byKey.get(), key);
        ClickSurface(byClick.get(), point);
        QCOMPARE(byKey->Image(), byClick->Image());
        // Without this check the test would also pass if neither the key nor the click did
        // anything.
        QVERIFY(byKey->Image() != before);
        QCOMPARE(keySpy.size(), 1);
        QCOMPARE(keySpy.at(0), clickSpy.at(0));
        QCOMPARE(keySpy.at(0), (QList<QVariant>{point.x(), point.y()}));
        // The echo reads the toggled picture.
        QCOMPARE(seenOnSignal, QList<QRgb>{byKey->Pixel(point.x(), point.y())});
        QCOMPARE(Reading(*byKey, diagram), Reading(*byClick, diagram));
    }

    void heldKeyTogglesOnce() {
        auto surface = MakeDiagram(Diagram::ThreeCircles);
        QSignalSpy spy(surface.get(), &TPaintBox::MouseUp);
        surface->SetCurrentRegion(4);
        // The flag marks auto-repeat: one real press, then three repeats as from a held key. The
        // events are built by hand because QTest::keyClick sends a plain press and release.
        for (bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                            repeat);
            QApplication::sendEvent(surface.get(), &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(surface.get(), &release);
        QCOMPARE(spy.size(), 1);
        // The count of signals alone would not show which region was hit; region 4 is the fifth
        // character.
        QCOMPARE(ReadEulerSectors(*surface), QStringLiteral("00001000"));
    }

    // Keys with Ctrl, Alt or Shift belong to the window (shortcuts, Shift+Tab).
    void modifiedKeysPassOn_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Ctrl+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+Right") << Qt::Key_Right << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Shift+Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier);
        // This row has no modifier: a key the surface has no use for must be passed on just the
        // same.
        QTest::newRow("a letter") << Qt::Key_X << Qt::KeyboardModifiers();
    }

    void modifiedKeysPassOn() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        auto surface = MakeDiagram(Diagram::Karnaugh);
        surface->SetCurrentRegion(5);
        const QImage before = surface->Image();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(surface.get(), &press);
        // A key event starts out accepted, so this holds only if the surface ignored it. Qt offers
        // an ignored key to the parent widget, which is how a window gets to see it.
        QVERIFY(!press.isAccepted());
        QCOMPARE(surface->Image(), before);
        QCOMPARE(surface->CurrentRegion(), 5);
    }

    void tabLeavesTheSurface() {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The window owns the surface, the button and the layout as its children and deletes them
        // when it goes out of scope, so the raw pointers need no delete.
        auto *surface = new TPaintBox(&window, QStringLiteral("PaintBox"), QRect(0, 0, 257, 217));
        surface->setFont(WindowFont());
        DrawEulerCircles(*surface, 3);
        auto *button = new QPushButton(QStringLiteral("Дальше"), &window);
        layout->addWidget(surface);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        surface->setFocus(Qt::TabFocusReason);
        QVERIFY(surface->hasFocus());
        QTest::keyClick(surface, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
        QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(surface->hasFocus());
        // A click gives no focus: the mouse user's picture stays as it was.
        button->setFocus(Qt::TabFocusReason);
        ClickSurface(surface, SectorPoints[4]);
        QVERIFY(button->hasFocus());
    }

    void focusMarker_data() {
        AddDiagramColumn();
        QTest::addColumn<int>("region");
        for (const auto &[name, diagram] : NamedDiagrams) {
            // The row count depends on the diagram, so a temporary surface is built just to ask
            // how many regions it has.
            const int count = int(MakeDiagram(diagram)->Regions().size());
            for (int r = 0; r < count; ++r) {
                QTest::addRow("%s, region %d", name, r) << diagram << r;
            }
        }
    }

    // The marker is on screen only, in no diagram colour, inside the current
    // region along its walls, and never on or right around any region's point.
    void focusMarker() {
        QFETCH(Diagram, diagram);
        QFETCH(int, region);
        auto surface = MakeDiagram(diagram);
        ColourAndMark(*surface, diagram);
        surface->SetCurrentRegion(region);
        const QImage image = surface->Image();
        const QImage unfocused = Screen(*surface);
        // Shows that the screen equals the image while there is no focus, so a pixel that differs
        // later can only come from the marker.
        QCOMPARE(unfocused, image);

        QVERIFY(FocusByTab(*surface));
        const QImage focused = Screen(*surface);
        QCOMPARE(surface->Image(), image);
        // Serves as a mask for the region around this point: a pixel whose grey value is not 0
        // counts as inside. It is needed besides the box, because a sector does not fill its
        // bounding rectangle.
        const QImage area = Area(image, surface->Regions()[region].point);
        const QRect box = surface->RegionRect(region);
        int changed = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (focused.pixel(x, y) == image.pixel(x, y)) continue;
                ++changed;
                QVERIFY2(qGray(area.pixel(x, y)) != 0 && box.contains(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                QVERIFY(!IsDiagramColour(focused.pixel(x, y)));
            }
        }
        // The checks in the loop run only for changed pixels, so a marker that was not drawn would
        // pass them all; this minimum rules that out.
        QVERIFY(changed >= 40);
        for (const SurfaceRegion &r : surface->Regions()) {
            QCOMPARE(surface->Pixel(r.point.x(), r.point.y()), image.pixel(r.point));
            // Covers the 5 by 5 pixels centred on the point. The loop reads them without a bounds
            // check, so a region's point must lie at least two pixels from the image's edge.
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const QPoint p = r.point + QPoint(dx, dy);
                    QCOMPARE(focused.pixel(p), image.pixel(p));
                }
            }
        }
        // Reads and checks see the image, not the screen.
        const RegionString reading = Reading(*surface, diagram);
        surface->clearFocus();
        QCOMPARE(Reading(*surface, diagram), reading);
        // Losing the focus must remove the marker without a trace, leaving the screen equal to the
        // image again.
        QCOMPARE(Screen(*surface), image);
    }

    void markerFollowsTheKeys() {
        auto surface = MakeDiagram(Diagram::Karnaugh);
        QVERIFY(FocusByTab(*surface));
        const QImage image = surface->Image();
        // From the starting cell 0, Down leads to 4 and Right to 5, so the marker has to move
        // twice and leave nothing behind in the cells it passed.
        QTest::keyClick(surface.get(), Qt::Key_Down);
        QTest::keyClick(surface.get(), Qt::Key_Right);
        QCOMPARE(surface->CurrentRegion(), 5);
        const QImage shown = Screen(*surface);
        // Inside cell 5 only (between the grid lines at x = 100 and 150 and at
        // y = 100 and 149), along its four walls.
        const QRect cell(QPoint(101, 101), QPoint(149, 148));
        QCOMPARE(surface->RegionRect(5), cell);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!cell.contains(x, y)) QCOMPARE(shown.pixel(x, y), image.pixel(x, y));
            }
        }
        // Two opposite corners are enough to touch all four walls: the first lies on the top and
        // left ones, the second on the bottom and right ones.
        for (const QPoint corner : {cell.topLeft(), cell.bottomRight()}) {
            QVERIFY(shown.pixel(corner) != image.pixel(corner));
        }
        // The marker is an outline and not a fill, so the middle of the cell keeps its colour.
        QCOMPARE(shown.pixel(cell.center()), image.pixel(cell.center()));
    }

    // Focus that did not come from the keyboard shows no marker until a key
    // of the surface's own is pressed.
    void noMarkerWithoutTheKeyboard() {
        auto surface = MakeDiagram(Diagram::ThreeCircles);
        surface->show();
        surface->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(surface.get()));
        // The active window may already have given the surface the focus, and setFocus on a widget
        // that has it changes nothing. Clearing it first makes the mouse reason arrive with a new
        // focus event.
        surface->clearFocus();
        surface->setFocus(Qt::MouseFocusReason);
        QVERIFY(surface->hasFocus());
        const QImage image = surface->Image();
        QCOMPARE(Screen(*surface), image);
        QTest::keyClick(surface.get(), Qt::Key_Right);
        // Right is one of the surface's own keys, so the marker appears with this press, while the
        // next check shows that the stored image still does not contain it.
        QVERIFY(Screen(*surface) != image);
        QCOMPARE(surface->Image(), image);
    }
};

// Supplies main() with the application object and runs the slots. The class with Q_OBJECT is
// defined in this .cpp, so moc's output has to be included below it.
QTEST_MAIN(SurfaceKeyboardTest)
#include "tst_surface_keyboard.moc"
