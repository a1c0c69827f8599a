/*
 * Works out the truth table of a formula from its text and finds which orders of its letters fit a
 * table fragment with blanks. ReadEge2Formula runs a new Reader for every assignment of the
 * letters and stores the results. BruteFillable looks rows up in that table, and the two searches
 * at the end call it for each order from AllOrders. They all share one rule: bit i of an
 * assignment is the value of the letter at position i of letters.
 */
#include "ege2brute.h"

#include <algorithm>
#include <functional>

namespace {

// A recursive descent over the text with values of the letters given.
class Reader {
public:
    Reader(const QString &text, const QString &letters, unsigned values)
        : letters_(letters), values_(values) {
        for (const QChar c : text) {
            if (!c.isSpace()) tokens_ += c;
        }
    }
    bool Run(Ege2Formula *shape) {
        // Set before parsing starts, as the operator methods write their counts through this
        // pointer.
        shape_ = shape;
        const bool value = Equivalence().value;
        if (at_ != tokens_.size()) ok_ = false;
        result_ = value;
        return ok_;
    }
    bool Result() const { return result_; }

private:
    struct Part {
        bool value = false;
        bool arrow = false;  // has an → or ≡ within
    };
    QChar Peek() const { return at_ < tokens_.size() ? tokens_[at_] : QChar(); }
    // Marks the formula as nested if either side already has an arrow: a ∧ b → c is not nested,
    // but a → b → c is, as its right side is b → c.
    void Arrow(const Part &left, const Part &right) {
        ++shape_->binary;
        ++shape_->arrows;
        shape_->onlyAndOr = false;
        if (left.arrow || right.arrow) shape_->nested = true;
    }
    Part Equivalence() {
        Part left = Implication();
        while (ok_ && Peek() == u'≡') {
            ++at_;
            const Part right = Implication();
            Arrow(left, right);
            left = {left.value == right.value, true};
        }
        return left;
    }
    Part Implication() {
        const Part left = Disjunction();
        if (!ok_ || Peek() != u'→') return left;
        ++at_;
        // The right side is read even when the left one settles the value, because its tokens must
        // be consumed and its operators counted.
        const Part right = Implication();
        Arrow(left, right);
        return {!left.value || right.value, true};
    }
    Part Disjunction() {
        Part left = Conjunction();
        while (ok_ && Peek() == u'∨') {
            ++at_;
            const Part right = Conjunction();
            ++shape_->binary;
            left = {left.value || right.value, left.arrow || right.arrow};
        }
        return left;
    }
    Part Conjunction() {
        Part left = Negation();
        while (ok_ && Peek() == u'∧') {
            ++at_;
            const Part right = Negation();
            ++shape_->binary;
            left = {left.value && right.value, left.arrow || right.arrow};
        }
        return left;
    }
    Part Negation() {
        const QChar c = Peek();
        // This moves on even at the end of the text, so at_ may pass the size; Peek allows for
        // that by testing for less than the size.
        ++at_;
        if (c == u'¬') {
            const Part inner = Negation();
            return {!inner.value, inner.arrow};
        }
        if (c == u'(') {
            const Part inner = Equivalence();
            if (Peek() != u')') ok_ = false;
            ++at_;
            return inner;
        }
        const qsizetype i = letters_.indexOf(c);
        if (c.isNull() || i < 0) {
            ok_ = false;
            return {};
        }
        // With letters xyz and values 5, x and z are 1 and y is 0.
        return {bool((values_ >> i) & 1u), false};
    }

    QString tokens_;
    qsizetype at_ = 0;
    QString letters_;
    unsigned values_;
    bool ok_ = true;
    bool result_ = false;
    Ege2Formula *shape_ = nullptr;
};

}  // namespace

Ege2Formula ReadEge2Formula(const QString &text, const QString &letters) {
    Ege2Formula f;
    f.letters = letters;
    f.ok = true;
    // Entry a of the table is the value under the bits of a, so four letters give 16 entries and
    // 16 parses.
    for (unsigned a = 0; a < (1u << letters.size()); ++a) {
        Ege2Formula shape;
        Reader reader(text, letters, a);
        if (!reader.Run(&shape)) f.ok = false;
        f.table.push_back(reader.Result());
        // The path through the text does not depend on the values, so each pass writes the same
        // shape.
        f.binary = shape.binary;
        f.arrows = shape.arrows;
        f.nested = shape.nested;
        f.onlyAndOr = shape.onlyAndOr;
    }
    return f;
}

bool BruteFillable(const Ege2Formula &f, const QList<Ege2Row> &fragment, const QString &order,
                   const std::vector<int> &which) {
    // Every filling of all the chosen rows' blanks at once.
    std::vector<std::pair<int, int>> blanks;  // row, column
    for (const int r : which) {
        for (int c = 0; c < order.size(); ++c) {
            if (fragment[r].cells[c] == u' ') blanks.push_back({r, c});
        }
    }
    // Bit b of filling goes into blanks[b]. Without blanks the loop still runs once and checks the
    // rows as they stand; each further blank doubles the work.
    for (unsigned filling = 0; filling < (1u << blanks.size()); ++filling) {
        std::vector<unsigned> assignments;
        bool good = true;
        for (const int r : which) {
            unsigned a = 0;
            for (int c = 0; c < order.size(); ++c) {
                bool one = fragment[r].cells[c] == u'1';
                for (size_t b = 0; b < blanks.size(); ++b) {
                    if (blanks[b] == std::make_pair(r, c)) one = (filling >> b) & 1u;
                }
                // Columns follow order, but bits follow f.letters: with letters xyz, order zxy and
                // cells 110, z and x are 1, which gives 4 + 1 = 5.
                if (one) a |= 1u << f.letters.indexOf(order[c]);
            }
            if (f.table[a] != fragment[r].value) good = false;
            // Two chosen rows with equal values would be the same table row twice, so such a
            // filling is refused.
            if (std::find(assignments.begin(), assignments.end(), a) != assignments.end())
                good = false;
            assignments.push_back(a);
        }
        if (good) return true;
    }
    return false;
}

QStringList AllOrders(const QString &letters) {
    QString order = letters;
    // next_permutation stops after the last order in sorted sequence, so unsorted letters would
    // lose the earlier ones.
    std::sort(order.begin(), order.end());
    QStringList all;
    do {
        all << order;
    } while (std::next_permutation(order.begin(), order.end()));
    return all;
}

QStringList BruteFittingOrders(const Ege2Formula &f, const QList<Ege2Row> &fragment) {
    std::vector<int> every;
    for (int r = 0; r < fragment.size(); ++r) every.push_back(r);
    QStringList fitting;
    for (const QString &order : AllOrders(f.letters)) {
        if (BruteFillable(f, fragment, order, every)) fitting << order;
    }
    return fitting;
}

// Tests each row alone, so two rows may rely on the same assignment. An order found by
// BruteFittingOrders is therefore found here too, but not always the reverse.
QStringList BruteRowWiseOrders(const Ege2Formula &f, const QList<Ege2Row> &fragment) {
    QStringList fitting;
    for (const QString &order : AllOrders(f.letters)) {
        bool all = true;
        for (int r = 0; r < fragment.size(); ++r)
            all = all && BruteFillable(f, fragment, order, {r});
        if (all) fitting << order;
    }
    return fitting;
}
