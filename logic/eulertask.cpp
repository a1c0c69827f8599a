#include "logic/eulertask.h"

#include <algorithm>

#include "logic/random.h"

namespace {

// How tightly pupils are taught each operator binds: не, then &&, |, ->, ==,
// each read from left to right.
int Binding(int op) {
    switch (op) {
        case OpAnd:
            return 4;
        case OpOr:
            return 3;
        case OpImplies:
            return 2;
        default:
            return 1;
    }
}

bool Associative(int op) { return op != OpImplies; }

// An expression as the check groups it, written with the brackets a pupil
// needs to read that grouping by the school's order. A chain of one
// associative operator means the same however it is grouped, and stays bare.
struct Term {
    QString text;
    RegionString mask;
    int op = -1;  // the outermost operator, -1 for an operand
};

Term Operand(const QString &name, const RegionString &mask) { return {name, mask, -1}; }

QString Grouped(const Term &term, int parent, bool right) {
    if (term.op < 0) return term.text;
    const bool sameChain = term.op == parent && Associative(parent);
    const bool readAsIs = Binding(term.op) > Binding(parent) ||
                          (Binding(term.op) == Binding(parent) && (!right || sameChain));
    return readAsIs ? term.text : QStringLiteral("(") + term.text + QStringLiteral(")");
}

Term Join(const Term &left, int op, const Term &right) {
    return {Grouped(left, op, false) + OperatorTexts[size_t(op)] + Grouped(right, op, true),
            CombineRegions(left.mask, right.mask, op), op};
}

}  // namespace

EulerTask BuildEulerTask(int level, const EulerPicks &picks) {
    Term n[4];
    for (size_t i = 0; i < 4; ++i) {
        const auto a = size_t(picks.args[i]);
        n[i] = Operand(OperandNames[a], EulerMasks[a]);
    }
    const int op1 = picks.ops[0], op2 = picks.ops[1], op3 = picks.ops[2];
    const QString open = QStringLiteral("("), close = QStringLiteral(")");
    EulerTask t;
    switch (level) {
        case 1:
            t.text = n[0].text + OperatorTexts[size_t(op1)] + n[1].text;
            t.expected = CombineRegions(n[0].mask, n[1].mask, op1);
            return t;
        case 2:
            t.text = open + n[0].text + OperatorTexts[size_t(op1)] + n[1].text + close +
                     OperatorTexts[size_t(op2)] + n[2].text;
            t.expected = CombineRegions(CombineRegions(n[0].mask, n[1].mask, op1), n[2].mask, op2);
            return t;
        case 3:
            t.text = open + n[0].text + OperatorTexts[size_t(op1)] + n[1].text + close +
                     OperatorTexts[size_t(op2)] + open + n[2].text + OperatorTexts[size_t(op3)] +
                     n[3].text + close;
            t.expected = CombineRegions(CombineRegions(n[0].mask, n[1].mask, op1),
                                        CombineRegions(n[2].mask, n[3].mask, op3), op2);
            return t;
        default:
            break;
    }
    // The series' own grouping of levels 4 and 5: a middle AND binds first,
    // and then a last AND too; any other middle operator runs left to right at
    // level 4 and splits level 5 into two pairs.
    Term whole;
    if (level == 4) {
        whole = op2 == OpAnd ? Join(n[0], op1, Join(n[1], OpAnd, n[2]))
                             : Join(Join(n[0], op1, n[1]), op2, n[2]);
    } else if (op2 == OpAnd && op3 == OpAnd) {
        whole = Join(n[0], op1, Join(n[1], OpAnd, Join(n[2], OpAnd, n[3])));
    } else if (op2 == OpAnd) {
        whole = Join(Join(n[0], op1, Join(n[1], OpAnd, n[2])), op3, n[3]);
    } else {
        whole = Join(Join(n[0], op1, n[1]), op2, Join(n[2], op3, n[3]));
    }
    t.text = whole.text;
    t.expected = whole.mask;
    return t;
}

EulerPicks DrawEulerPicks(RandomSource &random, int operands, int operators) {
    EulerPicks picks;
    for (int &a : picks.args) a = random.RandomBelow(std::min(operands, EulerOperandCount));
    for (int &o : picks.ops) o = random.RandomBelow(std::min(operators, OperatorTableSize));
    return picks;
}
