#pragma once

#include <QImage>
#include <QPoint>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "form1.h"
#include "paintbox.h"
#include "random.h"

class QAbstractButton;

// A main window driven by a scripted random source.
struct ScriptedForm {
    ScriptedRandom random;
    std::unique_ptr<TForm1> form;

    explicit ScriptedForm(const QString &aboutServer = QString());
    template <typename T>
    T *Find(const QString &name) const {
        return form->findChild<T *>(name);
    }
    TPaintBox *Surface(int number) const;
    QAction *Action(int number) const;
    void Trigger(int actionNumber) const;
    int Bar(int number) const;
    QString Caption() const { return form->windowTitle(); }
};

// The 4-connected area around start bounded by exact black, as a mask, worked
// out independently of the surface's own fill.
QImage Area(const QImage &image, QPoint start);

// A real press and release of a mouse button at a surface point.
void ClickSurface(TPaintBox *surface, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void ClickButton(QAbstractButton *button);
// ButtonN of the window.
QPushButton *Button(const ScriptedForm &f, int number);

// Clicks every Euler sector whose digit is "1" and that is not green yet (two
// circles share their areas between sectors).
void ColourSectors(TPaintBox *box, const QString &mask);
// "1" for each Euler sector whose area (bounded by black) holds a red pixel.
QString RedSectors(const TPaintBox *box);
// Clicks every Karnaugh cell whose reading differs from the target.
void ShadeCells(TPaintBox *surface, const QString &target);

// Answers every modal message box as it comes and keeps its text.
class MessageBoxAnswerer : public QObject {
    Q_OBJECT
public:
    MessageBoxAnswerer();
    QStringList texts;

private:
    QTimer timer_;
};
