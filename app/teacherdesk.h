#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "checklog.h"
#include "variantrandom.h"

class QMainWindow;

// The teacher's side of the main window: numbered variants and the results
// log. It owns the source every task draws from, so that a variant can
// replace the window's own draws.
class TTeacherDesk : public QObject {
    Q_OBJECT
public:
    // `restartSeries` brings the window back to where a menu choice leaves
    // it, every series restarted.
    TTeacherDesk(QMainWindow &window, RandomSource &random, std::function<void()> restartSeries);

    static TTeacherDesk *Of(QObject &window);

    // The source the window's exercises draw from.
    RandomSource &Random() { return random_; }

    // The start of a run: the variant and the results file given on the command line.
    void StartRun(std::optional<int> variant, const QString &resultsFile);
    // Every series restarts and every later task comes from the variant.
    void StartVariant(int variant);
    std::optional<int> Variant() const { return random_.Variant(); }

    // The file every check is appended to in this run; empty for none.
    void SetResultsFile(const QString &path) { resultsFile_ = path; }
    QString ResultsFile() const { return resultsFile_; }

private:
    void Record(const CheckRecord &record) const;

    QMainWindow &window_;
    VariantRandom random_;
    std::function<void()> restartSeries_;
    QString resultsFile_;
};
