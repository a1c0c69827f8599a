#include "eulertask.h"

EulerTask BuildEulerTask(int level, const EulerPicks &picks) {
    const auto &a = picks.args;
    const QString n[] = {OperandNames[size_t(a[0])], OperandNames[size_t(a[1])],
                         OperandNames[size_t(a[2])], OperandNames[size_t(a[3])]};
    const RegionString m[] = {EulerMasks[size_t(a[0])], EulerMasks[size_t(a[1])],
                              EulerMasks[size_t(a[2])], EulerMasks[size_t(a[3])]};
    const int op1 = picks.ops[0], op2 = picks.ops[1], op3 = picks.ops[2];
    const QString t1 = OperatorTexts[size_t(op1)], t2 = OperatorTexts[size_t(op2)],
                  t3 = OperatorTexts[size_t(op3)];
    const QString open = QStringLiteral("("), close = QStringLiteral(")");
    EulerTask t;
    switch (level) {
        case 1:
            t.text = n[0] + t1 + n[1];
            t.expected = CombineRegions(m[0], m[1], op1);
            break;
        case 2:
            t.text = open + n[0] + t1 + n[1] + close + t2 + n[2];
            t.expected = CombineRegions(CombineRegions(m[0], m[1], op1), m[2], op2);
            break;
        case 3:
            t.text = open + n[0] + t1 + n[1] + close + t2 + open + n[2] + t3 + n[3] + close;
            t.expected = CombineRegions(CombineRegions(m[0], m[1], op1),
                                        CombineRegions(m[2], m[3], op3), op2);
            break;
        case 4:
            // Unbracketed: only a middle AND binds first; anything else runs left to right.
            t.text = n[0] + t1 + n[1] + t2 + n[2];
            if (op2 == OpAnd) {
                t.expected = CombineRegions(m[0], CombineRegions(m[1], m[2], OpAnd), op1);
            } else {
                t.expected = CombineRegions(CombineRegions(m[0], m[1], op1), m[2], op2);
            }
            break;
        default:
            // Unbracketed: a middle AND binds first, and then a last AND too; any
            // other middle operator splits the expression into two pairs.
            t.text = n[0] + t1 + n[1] + t2 + n[2] + t3 + n[3];
            if (op2 == OpAnd && op3 == OpAnd) {
                t.expected = CombineRegions(
                    m[0], CombineRegions(m[1], CombineRegions(m[2], m[3], OpAnd), OpAnd), op1);
            } else if (op2 == OpAnd) {
                t.expected = CombineRegions(
                    CombineRegions(m[0], CombineRegions(m[1], m[2], OpAnd), op1), m[3], op3);
            } else {
                t.expected = CombineRegions(CombineRegions(m[0], m[1], op1),
                                            CombineRegions(m[2], m[3], op3), op2);
            }
            break;
    }
    return t;
}
